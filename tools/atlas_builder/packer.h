#pragma once
// Packs frames into the smallest power-of-two atlas that holds them, each frame with a
// border of padding pixels of its own.
#include <vector>

#include "tools/atlas_builder/pixmap.h"

namespace atlas_builder
{

struct Place {
    int x = 0, y = 0, width = 0, height = 0; // the frame's pixels in the atlas, rows from the top
};

struct Atlas {
    Pixmap picture;
    std::vector<Place> places; // one per frame, in the frames' order
};

constexpr int kPadding = 1;
constexpr int kLargestAtlas = 4096;

// Frames are placed in shelves, tallest first; every frame's padding repeats its edge and
// its clear pixels carry the colour of their neighbours. False when the frames don't fit
// the largest atlas.
bool PackAtlas(std::vector<Pixmap> frames, Atlas& atlas);

} // namespace atlas_builder
