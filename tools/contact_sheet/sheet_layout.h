#pragma once
// The pieces of the contact sheet: a tile per sprite sheet (its frames side by side) or per
// stand-alone texture (the whole picture), laid out in rows under their names.
#include <cairo.h>

#include <string>
#include <vector>

namespace contact_sheet
{

struct FrameRect {
    double x, y, w, h; // pixels of the texture, rows from the top
    double hotX, hotY; // the hotspot in the frame's pixels, rows from the top
    bool hasHotspot;
};

struct Tile {
    std::string title, subtitle;
    cairo_surface_t* texture = nullptr; // shared by the tiles of one texture; the first owns it
    bool ownsTexture = false;
    std::vector<FrameRect> frames;
};

// The tiles of one PNG: one per sprite sheet its side script defines, or the picture whole.
// False (adding nothing) with a warning when the PNG or its side script can't be read.
bool AddTiles(const std::string& pngPath, const std::string& name, std::vector<Tile>& tiles,
              std::string& warning);

// The whole sheet; the caller destroys the surface.
cairo_surface_t* DrawSheet(const std::vector<Tile>& tiles);

void ReleaseTiles(std::vector<Tile>& tiles);

} // namespace contact_sheet
