#pragma once
// Packs a rasterised font into one power-of-two texture and writes the two files the game
// loads: the texture as PNG and the Lua script, run when the texture is loaded, that makes
// the font and registers every glyph with its rectangle in the texture.
#include <string>
#include <vector>

#include "tools/atlas_builder/pixmap.h"
#include "tools/font_builder/font_raster.h"
#include "tools/font_builder/font_table.h"

namespace font_builder
{

struct CellPlace {
    int x = 0, y = 0; // the cell's top-left pixel in the texture
};

struct FontAtlas {
    int width = 0, height = 0;
    std::vector<CellPlace> places; // one per cell of the font
    atlas_builder::Pixmap picture; // rows from the top
};

// Cells in rows with one clear pixel between neighbours, in the smallest power-of-two
// texture (at most 2048 a side) that holds them; false when none does.
bool PackFont(const RasterFont& font, FontAtlas& atlas);

std::string MakeFontScript(const FontSpec& spec, const RasterFont& font, const FontAtlas& atlas);

} // namespace font_builder
