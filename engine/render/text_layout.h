#pragma once
// Measuring texts in a bitmap font and breaking them into lines no wider than a limit, by
// word or between any two characters. Both read the "^" colour markup and give it no room,
// and neither ever cuts a colour code or a UTF-8 sequence apart.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kiln
{

class cFont;

// The next code point of UTF-8 text, moving p past it. A byte that starts no valid
// sequence counts as U+FFFD and moves p one byte, so damaged text still lays out (as the
// render batch draws it).
uint32_t ReadCodePoint(const char*& p, const char* end);
// After a "^": moves p past a valid colour code and gives true; p stays otherwise.
bool SkipColorCode(const char*& p, const char* end);

// x is the first glyph's bearing, width runs to the right edge of the last glyph, height is
// the line height. Code points beyond U+FFFF take no room; with the markup flag neither do
// the "^" colour codes. All zero without a font.
Rect MeasureText(const std::string& text, const cFont* font, bool markup);

// Both empty the two lists first and fill them with the lines and their measured
// rectangles; the result is (0, 0, widest line, lines × line height). A line feed always
// ends a line.
Rect WrapTextByChar(const std::string& text, const cFont* font, float maxWidth,
                    std::vector<std::string>& lines, std::vector<Rect>& lineRects);
// Breaks at spaces only (the spaces broken at are dropped); a word wider than the limit
// stands alone on a line of its own.
Rect WrapTextByWord(const std::string& text, const cFont* font, float maxWidth,
                    std::vector<std::string>& lines, std::vector<Rect>& lineRects);
// By character while the application runs a locale written without spaces between words
// (the application object's CJK flag), by word otherwise.
Rect WrapText(const std::string& text, const cFont* font, float maxWidth, std::vector<std::string>& lines,
              std::vector<Rect>& lineRects);

} // namespace kiln
