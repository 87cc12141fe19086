#pragma once
// Small text utilities shared by the whole system: number parsing, splitting, the colour
// code reader of the "^" markup and the UTF-8 / UTF-16 conversions. The conversions
// validate their input and throw utf8::exception on invalid UTF-8 or UTF-16; callers catch
// it where they meet outside text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiln {

// Decimal integer after optional blanks and sign; saturates to the int32 range.
int StringToInt(const char* text);
// Decimal number after optional blanks and "-", in single precision, without exponent.
float StringToFloat(const std::string& text);

// Splits at the first occurrence of the one-character separator: {before, after}.
std::pair<std::string, std::string> SplitPair(const std::string& text, const std::string& separator);
// The non-empty pieces between occurrences of the separator, in order.
std::vector<std::string> SplitString(const std::string& separator, const std::string& text);

// Reads the colour code after a "^" at *cursor (up to end). "^" gives the reset colour,
// eight hex digits RRGGBBAA an ARGB colour, a digit 0 to 7 a palette colour.
bool ParseColorCode(uint32_t* colour, const char** cursor, const char* end, uint32_t resetColour);

// UTF-16 units held in wchar_t (one unit per element), ending in a 0 element.
std::vector<wchar_t> Utf8ToUtf16(const std::string& text);
// Converts the units up to the first 0 element (or the end of the vector).
std::string Utf16ToUtf8(const std::vector<wchar_t>& units);
std::string Utf16ToUtf8(const wchar_t* units);

// Number of code points.
size_t Utf8Length(const std::string& text);
// A copy without the code points first .. first + count - 1.
std::string Utf8Erase(const std::string& text, unsigned first, unsigned count);
// Appends the text; returns the number of code points appended.
size_t AppendUtf8(std::string& out, const char* text);

// x to the integer power n by repeated squaring; a negative n gives 1 / x^|n|.
double PowInt(double x, int n);

// A locale name that may be put into a file name: 1 to 16 characters, each a letter, a
// digit, "_" or "-".
bool IsValidLocaleName(const std::string& name);

} // namespace kiln
