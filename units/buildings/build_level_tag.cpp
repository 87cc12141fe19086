/*
 * Splits a level tag at its first semicolon, parses both parts strictly and clamps the top level
 * before the starting level, since the first bounds the second.
 */
#include "units/buildings/build_level_tag.h"

#include <algorithm>
#include <cstdint>

namespace
{

// An optional sign and at least one digit, nothing else; huge numbers saturate.
bool ParseDecimal(const std::string& text, int& out)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // Capping after each digit keeps value * 10 far inside int64_t however long the text is,
        // and the capped value fits an int with either sign.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
    }
    out = static_cast<int>(negative ? -value : value);
    return true;
}

int Hold(int value, int low, int high, bool& faulty)
{
    const int held = std::clamp(value, low, high);
    faulty = faulty || held != value;
    return held;
}

} // namespace

LevelTag BuildLevelTag(const std::string& tag, int topLevel)
{
    LevelTag result;
    if (tag.empty())
        return result;
    const size_t split = tag.find(';');
    int maxLevel = 0;
    int level = -1;
    const bool wellFormed = split == std::string::npos ? ParseDecimal(tag, maxLevel)
                                                       : ParseDecimal(tag.substr(0, split), maxLevel) &&
                                                             ParseDecimal(tag.substr(split + 1), level);
    if (!wellFormed) {
        result.faulty = true;
        return result;
    }
    result.maxLevel = Hold(maxLevel, 0, std::max(0, topLevel), result.faulty);
    // With "3;5" and topLevel 2, M is held to 2 and L then to 2, and faulty is set. Without a
    // semicolon L stays -1.
    if (split != std::string::npos)
        result.level = Hold(level, -1, result.maxLevel, result.faulty);
    return result;
}
