#pragma once
// An RGBA picture with straight (not premultiplied) alpha, rows from the top, and the edits
// the atlas needs: copying a frame in, repeating its edge into the padding around it, and
// giving clear pixels the colour of their visible neighbours.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace atlas_builder
{

struct Pixmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Pixmap() = default;
    Pixmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Copies `from` whole into `to` with its top-left pixel at (x, y); the caller keeps it inside.
void Blit(const Pixmap& from, Pixmap& to, int x, int y);

// Repeats the outermost pixels of the rectangle (x, y, w, h) of `to` into the `pad` pixels
// around it, corners included, so filtering at a frame's edge only ever sees the frame.
void ExtrudeEdges(Pixmap& to, int x, int y, int w, int h, int pad);

// Fully clear pixels take the mean colour of their partly visible neighbours (alpha stays
// 0), a few rings deep, so bilinear filtering at a shape's rim never blends in black.
void BleedColour(Pixmap& picture);

} // namespace atlas_builder
