/*
 * Pixel edits on RGBA buffers, working directly on the bytes. Copying and extruding work on a
 * rectangle of a larger picture and move whole four-byte pixels. Bleeding works on a picture of
 * its own, growing colour outwards one ring at a time with a mask of the pixels that already have
 * a usable colour.
 */
#include "tools/atlas_builder/pixmap.h"

#include <algorithm>
#include <cstring>

namespace atlas_builder
{

void Blit(const Pixmap& from, Pixmap& to, int x, int y)
{
    const size_t rowBytes = static_cast<size_t>(from.width) * 4;
    for (int row = 0; row < from.height && rowBytes > 0; ++row)
        std::memcpy(to.At(x, y + row), from.At(0, row), rowBytes);
}

void ExtrudeEdges(Pixmap& to, int x, int y, int w, int h, int pad)
{
    // An empty rectangle has no edge to repeat, and its clamp range would be reversed.
    if (w <= 0 || h <= 0)
        return;
    for (int py = y - pad; py < y + h + pad; ++py)
        for (int px = x - pad; px < x + w + pad; ++px) {
            if (px >= x && px < x + w && py >= y && py < y + h)
                continue;
            if (px < 0 || py < 0 || px >= to.width || py >= to.height)
                continue;
            // The nearest pixel inside the rectangle: with x = 1 and w = 6, column 0 copies column
            // 1 and column 7 copies column 6.
            const int sx = std::clamp(px, x, x + w - 1), sy = std::clamp(py, y, y + h - 1);
            std::memcpy(to.At(px, py), to.At(sx, sy), 4);
        }
}

namespace
{

// One ring: every clear pixel next to a coloured one takes the mean of those neighbours.
// Returns whether any pixel changed.
bool BleedOnce(Pixmap& picture, std::vector<uint8_t>& coloured)
{
    // New pixels are marked in a copy, so they don't serve as sources in the same pass and the
    // scan order has no effect.
    std::vector<uint8_t> next = coloured;
    bool changed = false;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const size_t i = static_cast<size_t>(y) * picture.width + x;
            if (coloured[i])
                continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height)
                        continue;
                    if (!coloured[static_cast<size_t>(ny) * picture.width + nx])
                        continue;
                    const uint8_t* p = picture.At(nx, ny);
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
                    ++count;
                }
            if (count == 0)
                continue;
            uint8_t* p = picture.At(x, y);
            // Adding half the count rounds to nearest: a sum of 11 over 2 neighbours gives 6.
            // Alpha is left alone.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
            next[i] = 1;
            changed = true;
        }
    coloured.swap(next);
    return changed;
}

} // namespace

void BleedColour(Pixmap& picture)
{
    constexpr int kRings = 4;
    std::vector<uint8_t> coloured(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < coloured.size(); ++i)
        coloured[i] = picture.rgba[i * 4 + 3] != 0;
    // Stops early once a pass changes nothing, as when the picture is wholly clear or has no clear
    // pixel left.
    for (int ring = 0; ring < kRings && BleedOnce(picture, coloured); ++ring) {
    }
}

} // namespace atlas_builder
