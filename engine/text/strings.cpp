/*
 * Reads numbers, pieces, colour codes and code points out of text, keeping no state between calls.
 * The number readers stop at the first character they don't take and return what they have so far.
 * The UTF-8 and UTF-16 functions rest on the utf8 library, which throws on damaged input; the
 * colour code reader is the one place that catches this, since it runs over text being drawn. Both
 * UTF-16 overloads look for the closing 0 and hand the range before it to one shared converter.
 */
#include "engine/text/strings.h"

#include <climits>
#include <cstring>
#include <iterator>

#include <utf8.h>

namespace kiln
{

int StringToInt(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // The magnitude stops growing once it is past the int32 range, so long digit runs
    // saturate instead of overflowing.
    constexpr int64_t kLimit = static_cast<int64_t>(INT_MAX) + 1;
    // Held in 64 bits: after the clamp it is at most 2147483648, so ten times that plus a digit
    // still fits.
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kLimit)
            magnitude = kLimit;
    }
    // The limit is one above INT_MAX so that "-2147483648" keeps its full magnitude; without a
    // minus the same digits are cut to 2147483647 below.
    if (negative)
        return static_cast<int>(-magnitude);
    return static_cast<int>(magnitude > INT_MAX ? INT_MAX : magnitude);
}

float StringToFloat(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n')
        ++p;
    float sign = 1.0f;
    // Only a minus is skipped here, so "+5" stops at once and gives 0.
    if (*p == '-') {
        sign = -1.0f;
        ++p;
    }
    float whole = 0.0f;
    for (; *p >= '0' && *p <= '9'; ++p)
        whole = whole * 10.0f + static_cast<float>(*p - '0');
    float value = whole * sign;
    if (*p == '.') {
        // The scale carries the sign, so the fraction moves away from zero: "-1.25" goes from -1
        // to about -1.2 and then -1.25.
        float scale = sign;
        for (++p; *p >= '0' && *p <= '9'; ++p) {
            scale *= 0.1f;
            value += static_cast<float>(*p - '0') * scale;
        }
    }
    return value;
}

std::pair<std::string, std::string> SplitPair(const std::string& text, const std::string& separator)
{
    if (separator.empty())
        return {text, std::string()};
    // Just the first character of the separator is looked for, which is why one character is
    // skipped after the match. "a=b=c" split at "=" gives "a" and "b=c".
    const size_t at = text.find(separator[0]);
    if (at == std::string::npos)
        return {text, std::string()};
    return {text.substr(0, at), text.substr(at + 1)};
}

std::vector<std::string> SplitString(const std::string& separator, const std::string& text)
{
    std::vector<std::string> pieces;
    // An empty separator would match without moving forward and the loop below would never end, so
    // the text comes back whole.
    if (separator.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    size_t from = 0;
    while (from <= text.size()) {
        size_t at = text.find(separator, from);
        if (at == std::string::npos)
            at = text.size();
        // Neighbouring separators leave no empty piece: "a,,b" gives "a" and "b".
        if (at > from)
            pieces.push_back(text.substr(from, at - from));
        // After the last piece this lands beyond the end of the text, which ends the loop.
        from = at + separator.size();
    }
    return pieces;
}

namespace
{

// Takes a whole code point, so U+FFFD from a damaged byte gives -1 like any other character that
// is no hex digit.
int HexValue(uint32_t ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<int>(ch - '0');
    if (ch >= 'A' && ch <= 'F')
        return static_cast<int>(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f')
        return static_cast<int>(ch - 'a' + 10);
    return -1;
}

// Bit 4 is red, bit 2 green and bit 1 blue, with alpha always full: 6 gives 0xFFFFFF00, yellow.
uint32_t PaletteColour(int digit)
{
    uint32_t colour = 0xFF000000u;
    if (digit & 4)
        colour |= 0x00FF0000u;
    if (digit & 2)
        colour |= 0x0000FF00u;
    if (digit & 1)
        colour |= 0x000000FFu;
    return colour;
}

} // namespace

namespace
{
// One character of drawn text; a damaged byte reads as U+FFFD and is passed over alone, so
// markup followed by broken text is no colour code rather than an error while drawing.
uint32_t NextMarkupCharacter(const char*& p, const char* end)
{
    const char* start = p;
    try {
        return utf8::next(p, end);
    } catch (const utf8::exception&) {
        p = start + 1;
        return 0xFFFD;
    }
}
} // namespace

// On success the cursor moves past the code. On failure it stands after the last character read,
// except that with nothing left to read it stays where it was. A null colour skips the code
// without storing it.
bool ParseColorCode(uint32_t* colour, const char** cursor, const char* end, uint32_t resetColour)
{
    const char* p = *cursor;
    if (p >= end)
        return false;
    const char* firstAfter = nullptr;
    uint32_t ch = NextMarkupCharacter(p, end);
    if (ch == '^') {
        *cursor = p;
        if (colour)
            *colour = resetColour;
        return true;
    }
    const uint32_t first = ch;
    // Remembered because the loop reads ahead for eight digits, while a palette code uses up just
    // one.
    firstAfter = p;
    uint32_t value = 0;
    int digits = 0;
    for (;;) {
        const int hex = HexValue(ch);
        if (hex < 0)
            break;
        value = value * 16 + static_cast<uint32_t>(hex);
        if (++digits == 8 || p >= end)
            break;
        ch = NextMarkupCharacter(p, end);
    }
    if (digits == 8) {
        *cursor = p;
        // Moves alpha from the lowest byte to the highest: 11223344 becomes 0x44112233.
        if (colour)
            *colour = (value << 24) | (value >> 8);
        return true;
    }
    // With fewer than eight hex digits just the first one counts: "3abc" followed by a blank gives
    // palette colour 3, and "abc" remains as text.
    if (digits > 0 && first >= '0' && first <= '7') {
        *cursor = firstAfter;
        if (colour)
            *colour = PaletteColour(static_cast<int>(first - '0'));
        return true;
    }
    *cursor = p;
    return false;
}

std::vector<wchar_t> Utf8ToUtf16(const std::string& text)
{
    std::vector<wchar_t> units;
    // UTF-8 never needs fewer bytes than UTF-16 needs units, so the byte count plus the closing 0
    // is enough room.
    units.reserve(text.size() + 1);
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    units.push_back(0);
    return units;
}

namespace
{

std::string UnitsToUtf8(const wchar_t* begin, const wchar_t* end)
{
    // A wchar_t holds 32 bits here; anything above 16 bits is not a UTF-16 unit, and the
    // library would silently drop the high bits.
    for (const wchar_t* p = begin; p != end; ++p)
        if (static_cast<uint32_t>(*p) > 0xFFFFu)
            throw utf8::invalid_utf16(static_cast<uint16_t>(*p));
    std::string out;
    // A unit takes at most three bytes in UTF-8, so this leaves more than enough room.
    out.reserve(static_cast<size_t>(end - begin) * 6 + 1);
    utf8::utf16to8(begin, end, std::back_inserter(out));
    return out;
}

} // namespace

std::string Utf16ToUtf8(const std::vector<wchar_t>& units)
{
    const wchar_t* begin = units.data();
    const wchar_t* end = begin + units.size();
    const wchar_t* stop = begin;
    // The end is tested before the unit is read, so an empty vector or one without a 0 is not read
    // past its end.
    while (stop != end && *stop != 0)
        ++stop;
    return UnitsToUtf8(begin, stop);
}

std::string Utf16ToUtf8(const wchar_t* units)
{
    if (!units)
        return std::string();
    // There is no length to stop at here, so the units must end in a 0.
    const wchar_t* stop = units;
    while (*stop != 0)
        ++stop;
    return UnitsToUtf8(units, stop);
}

size_t Utf8Length(const std::string& text)
{
    return static_cast<size_t>(utf8::distance(text.begin(), text.end()));
}

std::string Utf8Erase(const std::string& text, unsigned first, unsigned count)
{
    // The whole text is walked, so invalid text is refused wherever it stands.
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = begin;
    // Byte offsets of the cut. Starting at the end of the text, they make a range past the last
    // code point remove nothing, or just what is there.
    size_t cutFrom = text.size(), cutTo = text.size();
    // Summed in 64 bits so that a huge count cannot wrap. For "abcd", first 1 and count 2 give
    // last 3, which leaves "ad".
    const uint64_t last = static_cast<uint64_t>(first) + count;
    for (uint64_t index = 0; p != end; ++index) {
        if (index == first)
            cutFrom = static_cast<size_t>(p - begin);
        if (index == last)
            cutTo = static_cast<size_t>(p - begin);
        utf8::next(p, end);
    }
    if (cutTo < cutFrom)
        cutTo = cutFrom;
    std::string out = text.substr(0, cutFrom);
    out.append(text, cutTo, std::string::npos);
    return out;
}

size_t AppendUtf8(std::string& out, const char* text)
{
    if (!text)
        return 0;
    const char* end = text + std::strlen(text);
    // Counting comes before appending, so invalid text throws while the output is still unchanged.
    const size_t count = static_cast<size_t>(utf8::distance(text, end));
    out.append(text, end);
    return count;
}

double PowInt(double x, int n)
{
    // Negated as an unsigned 64-bit value, so even the lowest int has a proper magnitude.
    unsigned long long e = n < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    double result = 1.0;
    double base = x;
    while (e) {
        // Each set bit of the exponent multiplies in the matching power: for n = 5 the result is x
        // times x^4. With n = 0 it stays 1.
        if (e & 1)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}

// Dots, slashes and blanks are refused, so a name cannot bring a path or an extension of its own
// into the file name.
bool IsValidLocaleName(const std::string& name)
{
    if (name.empty() || name.size() > 16)
        return false;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        ch == '_' || ch == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace kiln
