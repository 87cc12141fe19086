/*
 * Turns a face into one cell per character through FreeType. RasteriseFont opens and sizes the
 * face, derives the line metrics, then walks the code points in order; each becomes a drawn icon,
 * a rendered glyph copied by FillCell, or nothing. The line height and ascent must be known first,
 * since they fix each cell's size and baseline.
 */
#include "tools/font_builder/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

namespace font_builder
{

namespace
{

// Owns the FreeType handles, so every early return frees whatever was opened. The face goes first
// because closing the library destroys its faces too.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeLibrary()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// FreeType gives sizes in 64ths of a pixel: 14.25 pixels is 912, and (912 + 63) >> 6 is 15, while
// a whole 14 stays 14.
int CeilPixels(FT_Pos value)
{
    return static_cast<int>((value + 63) >> 6);
}

// Copies the rendered coverage into a cell, white with the coverage as alpha; rows that
// fall outside the line are cut off. Clear pixels are white too, so filtering at a glyph's
// edge never blends in black.
void FillCell(const FT_GlyphSlot slot, int lineHeight, int ascent, GlyphCell& cell)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    cell.width = static_cast<int>(bitmap.width);
    cell.bearing = slot->bitmap_left;
    // Rounds to the nearest pixel, unlike CeilPixels: 7.5 pixels is 480, and (480 + 32) >> 6 is 8.
    cell.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    cell.rgba.assign(static_cast<size_t>(cell.width) * lineHeight * 4, 255);
    for (size_t i = 3; i < cell.rgba.size(); i += 4)
        cell.rgba[i] = 0;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // With an ascent of 15 and a bitmap whose top is 11 rows above the baseline, the first row
        // goes to y = 4.
        const int y = ascent - slot->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= lineHeight)
            continue;
        // Rows are stepped by the pitch, as they may be padded beyond the bitmap's width.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            uint8_t* p = &cell.rgba[(static_cast<size_t>(y) * cell.width + x) * 4];
            p[3] = source[x];
        }
    }
}

} // namespace

// The ranges and the list ascend without duplicates, and RasteriseFont takes its cell order from
// them.
std::vector<uint32_t> FontCodePoints()
{
    std::vector<uint32_t> codes;
    auto range = [&](uint32_t first, uint32_t last) {
        for (uint32_t c = first; c <= last; ++c)
            codes.push_back(c);
    };
    range(0x20, 0x7E);   // ASCII
    range(0xA0, 0x17F);  // Latin-1 and Latin Extended-A (U+00BC to U+00BE are resource icons)
    range(0x400, 0x45F); // Cyrillic
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du, 0x201Eu, 0x2022u,
                       0x2026u, 0x2030u, 0x20ACu, 0x2116u, 0x2122u})
        codes.push_back(c);
    return codes;
}

// Appends to font.cells without clearing them, so the caller passes an empty font.
bool RasteriseFont(const FontSpec& spec, const std::string& facePath, RasterFont& font, std::string& error)
{
    FreeTypeLibrary ft;
    if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, facePath.c_str(), 0, &ft.face) != 0) {
        error = "can't open the face " + facePath;
        return false;
    }
    if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(spec.pixels)) != 0) {
        error = "can't size the face " + facePath;
        return false;
    }
    if (spec.slant != 0.0f) {
        // The matrix is 16.16 fixed point, where 0x10000 is 1: a slant of 0.25 becomes 16384.
        // Points move sideways by their height above the baseline, so the baseline itself stays
        // put.
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(spec.slant * 0x10000)), 0, 0x10000};
        FT_Set_Transform(ft.face, &shear, nullptr);
    }
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    font.family = ft.face->family_name ? ft.face->family_name : spec.faceFile;
    font.ascent = CeilPixels(metrics.ascender);
    // FreeType's descender is negative below the baseline; negating it before rounding makes room
    // for a partly used bottom row.
    font.lineHeight = font.ascent + CeilPixels(-metrics.descender);
    for (uint32_t code : FontCodePoints()) {
        GlyphCell cell;
        cell.code = code;
        // Asked before the face, so the icons replace any glyphs it has for these codes and exist
        // even when it has none.
        if (MakeResourceIcon(code, font.lineHeight, font.ascent, spec.pixels, cell)) {
            font.cells.push_back(std::move(cell));
            continue;
        }
        // Without this test FreeType would load glyph 0, the face's missing-character glyph.
        if (FT_Get_Char_Index(ft.face, code) == 0)
            continue; // the face has no such character: the font leaves it out
        if (FT_Load_Char(ft.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            continue;
        FillCell(ft.face->glyph, font.lineHeight, font.ascent, cell);
        font.cells.push_back(std::move(cell));
    }
    return true;
}

} // namespace font_builder
