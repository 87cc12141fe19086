/*
 * Tries atlas sizes in order of area and keeps the first one where shelf packing succeeds. Frames
 * are sorted through an index list, so the places stay in the caller's order. Only after a size
 * fits is the picture made and each frame bled, copied and extruded.
 */
#include "tools/atlas_builder/packer.h"

#include <algorithm>
#include <numeric>

namespace atlas_builder
{

namespace
{

struct Size {
    int width, height;
};

// Shelf packing of the padded cells in a width × height area; false when they don't fit.
bool PlaceShelves(const std::vector<Pixmap>& frames, const std::vector<size_t>& order, Size area,
                  std::vector<Place>& places)
{
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const int w = frames[i].width + 2 * kPadding, h = frames[i].height + 2 * kPadding;
        // A full shelf is closed and the next starts below its tallest cell. Two 6 × 6 frames make
        // 8 × 8 cells that fill a 16-wide shelf; a third goes to y = 8.
        if (x + w > area.width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Tested after the wrap, since a new shelf can't help a cell wider than the area.
        if (w > area.width || y + h > area.height)
            return false;
        places[i] = Place{x + kPadding, y + kPadding, frames[i].width, frames[i].height};
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

// Power-of-two sizes from small to large area; between equal areas the squarer one first.
std::vector<Size> CandidateSizes()
{
    std::vector<Size> sizes;
    for (int w = 16; w <= kLargestAtlas; w *= 2)
        for (int h = 16; h <= kLargestAtlas; h *= 2)
            sizes.push_back({w, h});
    std::stable_sort(sizes.begin(), sizes.end(), [](Size a, Size b) {
        const long areaA = long(a.width) * a.height, areaB = long(b.width) * b.height;
        if (areaA != areaB)
            return areaA < areaB;
        // 64 × 64 comes before 32 × 128, both 4096 pixels in area.
        return std::max(a.width, a.height) < std::max(b.width, b.height);
    });
    return sizes;
}

} // namespace

bool PackAtlas(std::vector<Pixmap> frames, Atlas& atlas)
{
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].height > frames[b].height; });
    std::vector<Place> places(frames.size());
    for (Size size : CandidateSizes()) {
        // A failed try may leave some places filled in; the next try overwrites them.
        if (!PlaceShelves(frames, order, size, places))
            continue;
        atlas.picture = Pixmap(size.width, size.height);
        atlas.places = places;
        for (size_t i = 0; i < frames.size(); ++i) {
            // The order matters: the bleed must precede the copy to reach the atlas, and the
            // extrusion reads its edge pixels from the atlas itself.
            BleedColour(frames[i]);
            Blit(frames[i], atlas.picture, places[i].x, places[i].y);
            ExtrudeEdges(atlas.picture, places[i].x, places[i].y, places[i].width, places[i].height,
                         kPadding);
        }
        return true;
    }
    return false;
}

} // namespace atlas_builder
