/*
 * Builds text from a printf-like format and up to six typed arguments. FormatAppend scans the
 * format, collects each conversion after its "%" in a small buffer and hands it with the next
 * argument to PrintCell. There the argument's own tag picks the printer, while the conversion
 * letter only chooses a style, so an integer under "%s" comes out in decimal. Format and
 * FormatString wrap this for a fresh string.
 */
#include "engine/text/format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <utf8.h>

#include "engine/text/strings.h"

namespace kiln
{

const FormatArg kNoArg;

namespace
{

// A conversion (from "%" to its letter) longer than this is printed as it stands; a number's text is
// built in a work area of the same size.
constexpr size_t kMaxSpec = 31;
// 31 characters and the terminator; the longest digits written, a 64-bit value in decimal, take
// 20.
constexpr size_t kWorkArea = 32;

bool IsFlagChar(char ch)
{
    return ch == '#' || ch == '+' || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9');
}

// strchr also matches the terminator of its list, so '\0' has to be excluded.
bool IsConversionLetter(char ch)
{
    return std::strchr("ACEGPSXacdefginosux", ch) != nullptr && ch != '\0';
}

void AppendPadding(std::string& out, char fill, int count)
{
    // Callers pass width minus length unchecked; a text wider than its field gives a negative
    // count and no padding.
    if (count > 0)
        out.append(static_cast<size_t>(count), fill);
}

// Width read from a conversion's flags: the number after an optional leading "-".
int SpecWidth(const char* spec)
{
    return StringToInt(spec[0] == '-' ? spec + 1 : spec);
}

// Counts code points; every byte that does not start a valid sequence counts as one
// character, so damaged text is measured without failing.
size_t LenientLength(const char* begin, const char* end)
{
    // Mirrors AppendLenient, which prints one U+FFFD for each bad byte, so the measured length is
    // the printed one: "a", a stray FF and "b" count 3.
    size_t count = 0;
    while (begin < end) {
        const char* bad = utf8::find_invalid(begin, end);
        count += utf8::unchecked::distance(begin, bad);
        if (bad == end)
            break;
        ++count;
        begin = bad + 1;
    }
    return count;
}

// Appends text; each byte that does not start a valid sequence becomes U+FFFD, so a
// log line with a damaged name stays printable everywhere downstream.
void AppendLenient(std::string& out, const char* begin, const char* end)
{
    while (begin < end) {
        const char* bad = utf8::find_invalid(begin, end);
        out.append(begin, bad);
        if (bad == end)
            break;
        out += "\xEF\xBF\xBD";
        begin = bad + 1;
    }
}

void PrintChar(std::string& out, const char* spec, char value)
{
    const bool left = spec[0] == '-';
    const int pad = SpecWidth(spec) - 1;
    if (!left)
        AppendPadding(out, ' ', pad);
    out += value;
    if (left)
        AppendPadding(out, ' ', pad);
}

void PrintText(std::string& out, const char* spec, const char* text)
{
    const char* end = text + std::strlen(text);
    const bool left = spec[0] == '-';
    // The width counts characters, not bytes: "%5s" with a lone "é" pads 4 spaces although the
    // text has 2 bytes.
    const int64_t pad =
        static_cast<int64_t>(SpecWidth(spec)) - static_cast<int64_t>(LenientLength(text, end));
    if (!left)
        AppendPadding(out, ' ', static_cast<int>(pad > 0 ? pad : 0));
    AppendLenient(out, text, end);
    if (left)
        AppendPadding(out, ' ', static_cast<int>(pad > 0 ? pad : 0));
}

// Accumulates a decimal number of the conversion, saturating far above any sane width.
int ReadSpecNumber(const char*& p)
{
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        // Below this limit one more digit gives at most 999,999,999, which fits an int; further
        // digits are read but ignored.
        if (value < 100000000)
            value = value * 10 + (*p - '0');
        ++p;
    }
    // Back to the last digit, because the caller's loop advances p itself.
    --p;
    return static_cast<int>(value);
}

// Writes the digits of value in the given base, most significant first; returns the count.
int UnsignedDigits(char* work, uint64_t value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char rev[kWorkArea];
    int n = 0;
    // Runs at least once, so 0 gives "0"; digits come out lowest first and are reversed below.
    do {
        rev[n++] = digits[value % base];
        value /= base;
    } while (value != 0);
    for (int i = 0; i < n; ++i)
        work[i] = rev[n - 1 - i];
    work[n] = '\0';
    return n;
}

void PrintInt(std::string& out, const char* spec, int32_t value)
{
    bool alternate = false, left = false, zeroFill = false;
    char style = 'd';
    int width = 0;
    // ReadSpecNumber swallows the zeros inside a width, so in "%10d" the 0 is no fill flag, while
    // in "%010d" the first one is.
    for (const char* p = spec; *p; ++p) {
        const char ch = *p;
        if (ch == '#')
            alternate = true;
        else if (ch == '-')
            left = true;
        else if (ch == '0')
            zeroFill = true;
        else if (ch >= '1' && ch <= '9')
            width = ReadSpecNumber(p);
        else if (ch == 'd' || ch == 'i' || ch == 'o' || ch == 'u' || ch == 'x' || ch == 'X')
            style = ch;
    }

    char digits[kWorkArea];
    const char* prefix = "";
    int count;
    if (style == 'd' || style == 'i') {
        // The magnitude in 64 bits, so the most negative value prints its digits too.
        const int64_t wide = value;
        count = UnsignedDigits(digits, static_cast<uint64_t>(wide < 0 ? -wide : wide), 10, false);
        if (value < 0)
            prefix = "-";
    } else {
        // The other styles show the 32-bit pattern, so -1 prints as ffffffff under "%x".
        const uint32_t bits = static_cast<uint32_t>(value);
        const unsigned base = style == 'o' ? 8 : style == 'u' ? 10 : 16;
        count = UnsignedDigits(digits, bits, base, style == 'X');
        if (alternate)
            prefix = style == 'o' ? "0" : style == 'x' ? "0x" : style == 'X' ? "0X" : "";
    }

    const int prefixLen = static_cast<int>(std::strlen(prefix));
    if (left) {
        out += prefix;
        out.append(digits, count);
        // Zero fill is ignored here, as zeros after the digits would change the number. "%-6d"
        // with -42: 6 - 1 - 2 gives three spaces after "-42".
        AppendPadding(out, ' ', std::max(width - prefixLen, 0) - count);
    } else if (zeroFill) {
        out += prefix;
        // The prefix goes before the zeros: "%06d" with -42 gives "-00042".
        AppendPadding(out, '0', width - prefixLen - count);
        out.append(digits, count);
    } else {
        AppendPadding(out, ' ', width - prefixLen - count);
        out += prefix;
        out.append(digits, count);
    }
}

// What a conversion asks of a double. Letters other than e, E and f keep the default style, so
// "%g" prints like "%f".
struct DoubleSpec {
    bool left = false;
    bool zeroFill = false;
    int width = 0;
    int precision = 6;
    char style = 'f';
};

DoubleSpec ReadDoubleSpec(const char* spec)
{
    DoubleSpec ds;
    bool afterDot = false;
    for (const char* p = spec; *p; ++p) {
        const char ch = *p;
        if (ch == '-')
            ds.left = true;
        else if (ch == '.')
            afterDot = true;
        else if (ch == '0')
            ds.zeroFill = true;
        else if (ch >= '1' && ch <= '9')
            (afterDot ? ds.precision : ds.width) = ReadSpecNumber(p);
        else if (ch == 'e' || ch == 'E' || ch == 'f')
            ds.style = ch;
    }
    return ds;
}

// Integer part, ".", then the fraction digits cut off (never rounded).
void FixedDigits(std::string& num, double m, int precision)
{
    // Callers keep m below 2^63; the clamp only keeps the conversion defined.
    const double whole = std::min(std::floor(m), 9223372036854775807.0);
    char work[kWorkArea];
    const int n = UnsignedDigits(work, static_cast<uint64_t>(whole), 10, false);
    num.append(work, n);
    num += '.';
    double frac = m - whole;
    // Each round moves the next digit in front of the point: 2.75 with precision 1 gives 7.5, so
    // "7" is written and "2.7" results. The clamp keeps the character a digit.
    for (int i = 0; i < precision; ++i) {
        frac *= 10.0;
        int digit = static_cast<int>(frac);
        digit = digit < 0 ? 0 : digit > 9 ? 9 : digit;
        num += static_cast<char>('0' + digit);
        frac -= digit;
    }
}

// Needs a finite m above 0, since log10 has no usable result for others; DoubleText handles those
// first.
void ExponentDigits(std::string& num, double m, int precision, char letter)
{
    const int k = static_cast<int>(std::floor(std::log10(m)));
    double mantissa = m * PowInt(0.1, k);
    // 0.1^k underflows for the smallest magnitudes; scaling in two halves stays finite.
    if (!std::isfinite(mantissa))
        mantissa = m * PowInt(0.1, k / 2) * PowInt(0.1, k - k / 2);
    // Half a unit of the last place turns the cutting in FixedDigits into rounding: 12678 with
    // precision 2 has k = 4 and mantissa 1.2678, plus 0.005 is 1.2728, which prints as
    // "1.27e+004".
    mantissa += 0.5 * PowInt(0.1, precision);
    FixedDigits(num, mantissa, precision);
    num += letter;
    num += k < 0 ? '-' : '+';
    const int a = k < 0 ? -k : k;
    // Three exponent digits are enough: a double's exponent lies between -324 and 308.
    const int hundreds = a / 100 > 9 ? 9 : a / 100;
    num += static_cast<char>('0' + hundreds);
    num += static_cast<char>('0' + (a / 10) % 10);
    num += static_cast<char>('0' + a % 10);
}

// The number's text without its sign, kept within the work area: a precision that would
// not fit is lowered, and a magnitude too large for the fixed style prints in style "e".
std::string DoubleText(double value, const DoubleSpec& ds)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+INF" : "-INF";
    const bool exponent = ds.style == 'e' || ds.style == 'E';
    const char letter = ds.style == 'E' ? 'E' : 'e';
    std::string num;
    // Negative zero equals 0.0 too and prints without a sign, as PrintDouble's value < 0.0 is
    // false for it.
    if (value == 0.0) {
        const int precision = std::min(ds.precision, static_cast<int>(kMaxSpec) - 2 - (exponent ? 5 : 0));
        num = "0.";
        num.append(static_cast<size_t>(precision), '0');
        if (exponent)
            num += ds.style == 'E' ? "E+000" : "e+000";
        return num;
    }
    const double m = std::fabs(value);
    if (exponent || m >= 9223372036854775808.0) {
        ExponentDigits(num, m, std::min(ds.precision, static_cast<int>(kMaxSpec) - 7), letter);
        return num;
    }
    char work[kWorkArea];
    const int intDigits = UnsignedDigits(work, static_cast<uint64_t>(m), 10, false);
    // For 123.5 the limit is 31 - 1 - 3 = 27 fraction digits, which with "123." fill the 31
    // characters.
    FixedDigits(num, m, std::min(ds.precision, static_cast<int>(kMaxSpec) - 1 - intDigits));
    return num;
}

void PrintDouble(std::string& out, const char* spec, double value)
{
    const DoubleSpec ds = ReadDoubleSpec(spec);
    const std::string num = DoubleText(value, ds);
    // Infinity is left out because its text already has its sign.
    const bool negative = !std::isnan(value) && !std::isinf(value) && value < 0.0;
    const int len = static_cast<int>(num.size());
    // The minus sign takes one column: "%08.2f" with -3.5 has "3.50", so 8 - 1 - 4 = 3 zeros make
    // "-0003.50".
    const int pad = (negative ? ds.width - 1 : ds.width) - len;
    if (ds.left) {
        if (negative)
            out += '-';
        out += num;
        AppendPadding(out, ' ', pad);
    } else if (ds.zeroFill) {
        if (negative)
            out += '-';
        AppendPadding(out, '0', pad);
        out += num;
    } else {
        AppendPadding(out, ' ', pad);
        if (negative)
            out += '-';
        out += num;
    }
}

void PrintCell(std::string& out, const char* spec, const FormatArg& cell)
{
    switch (cell.tag) {
    case FormatArg::Char:
        PrintChar(out, spec, cell.c);
        break;
    case FormatArg::Int:
        PrintInt(out, spec, cell.i);
        break;
    case FormatArg::Double:
        PrintDouble(out, spec, cell.d);
        break;
    case FormatArg::Text:
        // A null text prints nothing, not even its padding.
        if (cell.s)
            PrintText(out, spec, cell.s);
        break;
    default:
        break;
    }
}

} // namespace

void FormatAppend(std::string& out, const char* format, const FormatArg& a1, const FormatArg& a2,
                  const FormatArg& a3, const FormatArg& a4, const FormatArg& a5, const FormatArg& a6)
{
    if (!format)
        return;
    const FormatArg* cells[6] = {&a1, &a2, &a3, &a4, &a5, &a6};
    size_t next = 0;
    char spec[kMaxSpec + 1];
    size_t specLen = 0;
    bool inConversion = false;

    for (const char* p = format; *p; ++p) {
        const char ch = *p;
        if (!inConversion) {
            // Copy the run up to the next "%" in one go.
            const char* run = p;
            while (*p && *p != '%')
                ++p;
            out.append(run, p);
            // Stop here: the loop's own ++p would step past the terminator.
            if (!*p)
                break;
            inConversion = true;
            specLen = 0;
            continue;
        }
        spec[specLen++] = ch;
        spec[specLen] = '\0';
        if (ch == '%') {
            out += '%';
            inConversion = false;
        } else if (IsConversionLetter(ch)) {
            // A seventh conversion and later ones print nothing.
            if (next < 6)
                PrintCell(out, spec, *cells[next]);
            ++next;
            inConversion = false;
        } else if (!IsFlagChar(ch) || specLen >= kMaxSpec) {
            // Gives back what was collected, then copies on: in "%ld" the l ends the conversion,
            // "%l" is printed and the d follows as plain text.
            out += '%';
            out.append(spec, specLen);
            inConversion = false;
        }
    }
}

std::string Format(const char* format, const FormatArg& a1, const FormatArg& a2, const FormatArg& a3,
                   const FormatArg& a4, const FormatArg& a5, const FormatArg& a6)
{
    std::string out;
    FormatAppend(out, format, a1, a2, a3, a4, a5, a6);
    return out;
}

std::string FormatString(const std::string& format, const FormatArg& a1, const FormatArg& a2,
                         const FormatArg& a3, const FormatArg& a4, const FormatArg& a5, const FormatArg& a6)
{
    std::string out;
    // c_str() ends at the first zero byte, so a format holding one is cut there.
    FormatAppend(out, format.c_str(), a1, a2, a3, a4, a5, a6);
    return out;
}

} // namespace kiln
