/*
 * Reads a tag by hand, splitting it at the first semicolon: the left part goes to ReadDecimal and
 * the right part to ReadInteger, and both take the sign off first with ReadSign. No text is an
 * error; a part without digits reads as 0.
 */
#include "units/enemies/camp_tag.h"

#include <cfloat>
#include <cmath>
#include <string_view>

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The sign after the blanks; the view starts at the first digit.
double ReadSign(std::string_view& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    double sign = 1.0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1.0 : 1.0;
        ++i;
    }
    text.remove_prefix(i);
    return sign;
}

float ReadDecimal(std::string_view text)
{
    // For "-2.5" the sign is -1, the first loop gives 2, the second adds 5 * 0.1, and the result
    // is -2.5.
    const double sign = ReadSign(text);
    double value = 0.0;
    size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = value * 10.0 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && IsDigit(text[i]); ++i, scale *= 0.1)
            value += (text[i] - '0') * scale;
    }
    // Narrowing a double beyond the float range is undefined, so it is caught here.
    if (value > static_cast<double>(FLT_MAX))
        return static_cast<float>(sign) * HUGE_VALF;
    return static_cast<float>(sign * value);
}

int32_t ReadInteger(std::string_view text)
{
    const double sign = ReadSign(text);
    int64_t value = 0;
    for (size_t i = 0; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Testing after each digit keeps the 64-bit value from overflowing, however long the text
        // is.
        if (value > INT32_MAX)
            return sign < 0.0 ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(sign < 0.0 ? -value : value);
}

} // namespace

CampTag CampTag::Parse(const std::string& tag)
{
    CampTag result;
    const size_t split = tag.find(';');
    if (split == std::string::npos)
        return result;
    const std::string_view text(tag);
    result.period = ReadDecimal(text.substr(0, split));
    // A semicolon at the very end leaves an empty view, which reads as 0. In "8;3;5" the second
    // semicolon ends the number, so the limit is 3.
    const int32_t limit = ReadInteger(text.substr(split + 1));
    result.limit = limit < 0 ? 0 : limit;
    return result;
}
