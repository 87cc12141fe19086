/*
 * Pins down the output of a printf-like formatter whose arguments carry their own type, so the
 * value often decides the result more than the conversion letter does. Rows of a format, two
 * arguments and the expected text run through one parameterised test. Longer argument lists,
 * appending, damaged UTF-8 and size limits have tests of their own. Several expected texts differ
 * from what C's printf gives, so it cannot serve as the reference when the formatter changes.
 */
#include "engine/text/format.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using kiln::Format;
using kiln::FormatArg;
using kiln::kNoArg;

// One table row; kNoArg fills an argument place that is not used.
struct Case {
    const char* format;
    FormatArg a1, a2;
    std::string expected;
};

// GoogleTest finds this through argument-dependent lookup and uses it to show a row; without it
// the struct would appear as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << '"' << c.format << "\" -> \"" << c.expected << '"';
}

class FormatCases : public ::testing::TestWithParam<Case> {};

TEST_P(FormatCases, Prints)
{
    const Case& c = GetParam();
    EXPECT_EQ(Format(c.format, c.a1, c.a2), c.expected) << "format: " << c.format;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Width counts sign and prefix: 255 with %#06x gives 0x00ff, six characters. Precision adds no
// zeros (%5.3i of 7 is two spaces and a 7), a plus flag prints no sign, and an integer stays an
// integer under %s or %f.
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatCases,
    ::testing::Values(Case{"%03i", 7, kNoArg, "007"}, Case{"%02i:%02i", 5, 9, "05:09"},
                      Case{"0x%08X", static_cast<int>(0x88760868u), kNoArg, "0x88760868"},
                      Case{"%#x", 255, kNoArg, "0xff"}, Case{"%#06x", 255, kNoArg, "0x00ff"},
                      Case{"%#X", 255, kNoArg, "0XFF"}, Case{"%#o", 8, kNoArg, "010"},
                      Case{"%#u", 8, kNoArg, "8"}, Case{"%u", -1, kNoArg, "4294967295"},
                      Case{"%x", -1, kNoArg, "ffffffff"}, Case{"%5i", -42, kNoArg, "  -42"},
                      Case{"%-5i", 42, kNoArg, "42   "}, Case{"%-#6x", 255, kNoArg, "0xff  "},
                      Case{"%05i", -42, kNoArg, "-0042"}, Case{"%i", INT_MIN, kNoArg, "-2147483648"},
                      Case{"%5.3i", 7, kNoArg, "  7"}, Case{"%+i", 7, kNoArg, "7"},
                      Case{"%s", 42, kNoArg, "42"}, Case{"%f", 3, kNoArg, "3"}));

// Digits beyond the precision are cut, not rounded: 1.999 with %.2f gives 1.99. A precision of 0
// acts as if none were given, the exponent has at least three digits, and negative zero loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Doubles, FormatCases,
    ::testing::Values(Case{"%.2f", 1234.5678, kNoArg, "1234.56"}, Case{"%f", 0.5, kNoArg, "0.500000"},
                      Case{"%f", -2.25, kNoArg, "-2.250000"}, Case{"%08.2f", -1.5, kNoArg, "-0001.50"},
                      Case{"%8.2f", -1.5, kNoArg, "   -1.50"}, Case{"%-8.2f|", -1.5, kNoArg, "-1.50   |"},
                      Case{"%6.1f", 2.5, kNoArg, "   2.5"}, Case{"%.2f", 1.999, kNoArg, "1.99"},
                      Case{"%.0f", 2.5, kNoArg, "2.500000"}, Case{"%e", 1500.0, kNoArg, "1.500000e+003"},
                      Case{"%.2E", 0.00123, kNoArg, "1.23E-003"}, Case{"%e", 0.0, kNoArg, "0.000000e+000"},
                      Case{"%.2f", -0.0, kNoArg, "0.00"}, Case{"%f", kNaN, kNoArg, "NaN"},
                      Case{"%f", kInf, kNoArg, "+INF"}, Case{"%f", -kInf, kNoArg, "-INF"},
                      Case{"%d", 1.5f, kNoArg, "1.500000"}));

// Width counts characters, not bytes: four two-byte letters under %10s get six spaces. Precision
// does not shorten text.
INSTANTIATE_TEST_SUITE_P(
    TextsAndChars, FormatCases,
    ::testing::Values(Case{"%-40s|", "abc", kNoArg, "abc" + std::string(37, ' ') + "|"},
                      Case{"%10s", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", kNoArg,
                           "      \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
                      Case{"%.3s", "abcdef", kNoArg, "abcdef"}, Case{"%d", "x", kNoArg, "x"},
                      Case{"%5c", 'x', kNoArg, "    x"}, Case{"%-3c|", 'x', kNoArg, "x  |"},
                      Case{"%1c", 'x', kNoArg, "x"}, Case{"%s %s", "a", kNoArg, "a "}));

// An unknown conversion such as %ld is printed as it stands and uses up no argument, so the 5 goes
// to the %i after it. A specification cut off by the end of the text is dropped, while an empty
// argument still takes its turn.
INSTANTIATE_TEST_SUITE_P(
    Conversions, FormatCases,
    ::testing::Values(Case{"%%", kNoArg, kNoArg, "%"}, Case{"100%%", 5, kNoArg, "100%"},
                      Case{"%5%", kNoArg, kNoArg, "%"}, Case{"%ld", 5, kNoArg, "%ld"},
                      Case{"%ld %i", 5, kNoArg, "%ld 5"}, Case{"abc%5", 5, kNoArg, "abc"},
                      Case{"%s", kNoArg, kNoArg, ""}, Case{"%i|%i", kNoArg, 4, "|4"}));

TEST(Format, ConversionsAfterTheSixCellsPrintNothing)
{
    EXPECT_EQ(Format("%i%i%i%i%i%i%i%i", 1, 2, 3, 4, 5, 6), "123456");
}

TEST(Format, AppendsToTheGivenString)
{
    std::string out = "[";
    kiln::FormatAppend(out, "%s:%i]", "x", 3);
    EXPECT_EQ(out, "[x:3]");
    EXPECT_EQ(kiln::FormatString(std::string("%i-%i"), 1, 2), "1-2");
}

TEST(Format, DamagedTextStillPrints)
{
    std::string out;
    EXPECT_NO_THROW(out = Format("file %s!", "a\xFF" "b"));
    // The byte FF becomes U+FFFD, encoded as EF BF BD. The literals are split so that the b is not
    // read as part of the hex escape.
    EXPECT_EQ(out, "file a\xEF\xBF\xBD" "b!");
    // The width counts each bad byte as one character.
    EXPECT_NO_THROW(out = Format("%4s", "\xC3"));
    EXPECT_EQ(out, "   \xEF\xBF\xBD");
    EXPECT_NO_THROW(out = Format("%-3s|", "\xE2\x82"));
    // E2 82 is an unfinished three-byte sequence, so it gives two replacement characters and one
    // space to reach the width of 3.
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD |");
}

TEST(Format, NumbersStayWithinTheWorkArea)
{
    EXPECT_LE(Format("%.40f", 1.0).size(), 31u);
    EXPECT_LE(Format("%.40e", 1.0).size(), 31u);
    // Too large for the fixed style: printed with an exponent rather than garbage.
    EXPECT_EQ(Format("%f", 1e30), "1.000000e+030");
    // The smallest double is about 4.94e-324, which is cut to 4.9.
    EXPECT_EQ(Format("%.1e", 5e-324).substr(0, 3), "4.9");
    EXPECT_EQ(Format("%e", 1e300), "1.000000e+300");
}

TEST(Format, OverlongSpecificationPrintsItself)
{
    // The specification is 42 characters long; the first 31 must come out unchanged, and the total
    // stays bounded.
    const std::string spec = "%" + std::string(40, '1') + "i";
    const std::string out = Format(spec.c_str(), 5);
    EXPECT_EQ(out.substr(0, 31), spec.substr(0, 31));
    EXPECT_LT(out.size(), 60u);
}

} // namespace
