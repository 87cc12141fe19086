#pragma once
// Rasterises the glyphs of one TrueType face at one pixel size into cells one line high,
// ready to pack into a texture: white glyphs whose alpha is the coverage, and the four
// resource icons in colour.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/font_builder/font_table.h"

namespace font_builder
{

// One glyph image: `width` × the font's line height RGBA pixels, rows from the top, the
// baseline `ascent` rows below the top edge.
struct GlyphCell {
    uint32_t code = 0;
    int width = 0;
    int bearing = 0; // pen offset before the image
    int advance = 0; // pen movement from the pen before the bearing to the next glyph
    std::vector<uint8_t> rgba;
};

struct RasterFont {
    std::string family;
    int lineHeight = 0;
    int ascent = 0;
    std::vector<GlyphCell> cells; // in code point order
};

// The code points every font carries (the resource icons among them).
std::vector<uint32_t> FontCodePoints();

// False with a message when the face can't be opened or sized.
bool RasteriseFont(const FontSpec& spec, const std::string& facePath, RasterFont& font, std::string& error);

// The resource icon for U+00BD wood, U+00BC food, U+00BE money or U+2030 mana; false for
// any other code point.
bool MakeResourceIcon(uint32_t code, int lineHeight, int ascent, int pixels, GlyphCell& cell);

} // namespace font_builder
