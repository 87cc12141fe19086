/*
 * Reads the font table line by line, dropping comments and blank lines, and stops at the first
 * malformed one; fonts read before it stay in the vector.
 */
#include "tools/font_builder/font_table.h"

#include <sstream>

namespace font_builder
{

namespace
{

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

} // namespace

bool ParseFontTable(const std::string& text, std::vector<FontSpec>& fonts, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before any line is skipped, so the message gives the line's place in the file.
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        if (IsBlank(line))
            continue;
        std::istringstream fields(line);
        FontSpec spec;
        std::string rest;
        // A fifth word is refused, as is a size outside 4 to 128.
        if (!(fields >> spec.name >> spec.faceFile >> spec.pixels >> spec.slant) || (fields >> rest) ||
            spec.pixels < 4 || spec.pixels > 128) {
            error = "line " + std::to_string(number) + ": expected \"name face-file pixels slant\"";
            return false;
        }
        fonts.push_back(spec);
    }
    return true;
}

} // namespace font_builder
