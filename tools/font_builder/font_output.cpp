/*
 * Lays the glyph cells of a font out in a texture and describes the result as a Lua script.
 * PackFont tries each power-of-two width, keeps the best layout and only then copies the pixels.
 * MakeFontScript must come after it with the same font, because the places and the cells are
 * matched by index.
 */
#include "tools/font_builder/font_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace font_builder
{

namespace
{

// Kept at the texture's borders as well as between cells, so that filtering at a glyph's edge
// doesn't pick up its neighbour.
constexpr int kGap = 1;

// Places the cells row by row in a texture `width` wide; the height used, or -1 when a
// cell is wider than the texture.
int PlaceRows(const RasterFont& font, int width, std::vector<CellPlace>& places)
{
    places.clear();
    int x = kGap, y = kGap;
    for (const GlyphCell& cell : font.cells) {
        // Past this check a cell is sure to fit on a fresh row, so one wrap is enough below. A 31
        // pixel cell needs 33 and rules out width 32.
        if (cell.width + 2 * kGap > width)
            return -1;
        // At width 32, cells 10 wide go to x = 1 and 12; the third would need 23 + 10 + 1 = 34 and
        // wraps. With a line height of 20 it lands at y = 22, and the height used is 43.
        if (x + cell.width + kGap > width) {
            x = kGap;
            y += font.lineHeight + kGap;
        }
        places.push_back({x, y});
        x += cell.width + kGap;
    }
    return y + font.lineHeight + kGap;
}

// Turns 43 into 64 and leaves 64 as it is. PackFont passes at most 2048, so the doubling can't
// overflow.
int PowerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

void CopyCells(const RasterFont& font, FontAtlas& atlas)
{
    atlas.picture = atlas_builder::Pixmap(atlas.width, atlas.height);
    for (size_t i = 0; i < font.cells.size(); ++i) {
        const GlyphCell& cell = font.cells[i];
        const size_t rowBytes = static_cast<size_t>(cell.width) * 4;
        // A cell of width 0 has no pixels at all, so the rowBytes test also keeps the code from
        // indexing an empty vector.
        for (int row = 0; row < font.lineHeight && rowBytes > 0; ++row) {
            uint8_t* to = atlas.picture.At(atlas.places[i].x, atlas.places[i].y + row);
            std::memcpy(to, &cell.rgba[row * rowBytes], rowBytes);
        }
    }
}

// Both escaped characters are themselves glyphs of the font, so the glyph table depends on this as
// much as the names do.
void AppendLuaString(std::ostringstream& out, const std::string& text)
{
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out << '\\';
        out << c;
    }
    out << '"';
}

// Handles code points up to U+FFFF, which covers the list in FontCodePoints. U+20AC becomes the
// bytes E2 82 AC.
std::string EncodeUtf8(uint32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

} // namespace

bool PackFont(const RasterFont& font, FontAtlas& atlas)
{
    int bestArea = 0;
    std::vector<CellPlace> places;
    for (int width = 32; width <= 2048; width *= 2) {
        const int used = PlaceRows(font, width, places);
        // A failed width doesn't end the search, since a wider texture may still hold the cells.
        if (used < 0 || used > 2048)
            continue;
        const int height = PowerOfTwoAtLeast(used);
        // The smallest area; between equal areas the squarer texture.
        if (bestArea == 0 || width * height < bestArea ||
            (width * height == bestArea && std::max(width, height) < std::max(atlas.width, atlas.height))) {
            // With equal areas, 128 x 256 replaces 64 x 512, but 256 x 128 doesn't replace 128 x
            // 256: the longer side must shrink, so the narrower one stays.
            bestArea = width * height;
            atlas.width = width;
            atlas.height = height;
            atlas.places = places;
        }
    }
    // On failure the atlas is left as the caller passed it.
    if (bestArea == 0)
        return false;
    CopyCells(font, atlas);
    return true;
}

std::string MakeFontScript(const FontSpec& spec, const RasterFont& font, const FontAtlas& atlas)
{
    std::ostringstream out;
    out << "-- The bitmap font " << spec.name << ": " << font.family << " at " << spec.pixels
        << " pixels, made by the font builder.\n"
        << "-- Each glyph: its character, quad width, rectangle in the texture in pixels (left, top,\n"
        << "-- width, height), bearing and advance.\n";
    out << "local font = createFont(";
    AppendLuaString(out, spec.name);
    out << ")\ninitFont(font, ";
    AppendLuaString(out, spec.name);
    out << ", ";
    AppendLuaString(out, font.family);
    out << ", " << spec.pixels << ", " << font.lineHeight << ")\n";
    out << "setFontTexture(font, ";
    AppendLuaString(out, spec.name);
    out << ", " << atlas.width << ", " << atlas.height << ")\n";
    out << "setFontTransform(font, 0, 1, 1)\n";
    out << "fillFont(font, {\n";
    // Every cell is a full line high, so cv is the line height and only the width differs from
    // glyph to glyph.
    for (size_t i = 0; i < font.cells.size(); ++i) {
        const GlyphCell& cell = font.cells[i];
        out << "  { ch = ";
        AppendLuaString(out, EncodeUtf8(cell.code));
        out << ", fWidth = " << cell.width << ", u = " << atlas.places[i].x << ", v = " << atlas.places[i].y
            << ", cu = " << cell.width << ", cv = " << font.lineHeight << ", fBearingX = " << cell.bearing
            << ", dx = " << cell.advance << " },\n";
    }
    out << "})\n";
    return out.str();
}

} // namespace font_builder
