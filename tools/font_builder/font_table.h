#pragma once
// The table of fonts to build: one font a line as "name face-file pixels slant", "#" starts
// a comment.
#include <string>
#include <vector>

namespace font_builder
{

struct FontSpec {
    std::string name;
    std::string faceFile;
    int pixels = 0;
    float slant = 0.0f; // horizontal shear per unit of height, for a synthetic italic
};

// The fonts of the table; false with a message naming the line when a line is malformed.
bool ParseFontTable(const std::string& text, std::vector<FontSpec>& fonts, std::string& error);

} // namespace font_builder
