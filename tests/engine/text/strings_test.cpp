/*
 * Runs the engine's text helpers over fixed inputs, mostly at the edges: empty, null, damaged and
 * out-of-range text. The helpers treat bad input in different ways, and callers depend on which
 * one applies. Number parsing falls back to 0 or to what was read so far, ParseColorCode returns
 * false but may still move the cursor, and the UTF functions throw. The tests share no state, so
 * they can run in any order.
 */
#include "engine/text/strings.h"

#include <climits>
#include <gtest/gtest.h>
#include <utf8.h>

namespace
{

using namespace kiln;

TEST(StringToInt, ParsesAndSaturates)
{
    // Leading white space is skipped and reading ends at the first character that is no digit.
    // 2147483648 is one more than INT_MAX and saturates, while -2147483648 is exactly INT_MIN.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"  -12ab", -12},
        {"+7", 7},
        {"\t5", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12 3", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(StringToInt(nullptr), 0);
}

TEST(StringToFloat, Parses)
{
    // Unlike StringToInt, a leading plus is not accepted and gives 0. Exponents are not read
    // either: 1e5 stops at the e and gives 1.
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {" -2.5", -2.5f}, {"+1", 0.0f}, {"", 0.0f},        {" \t\n", 0.0f}, {"\n 3.25x", 3.25f},
        {"1e5", 1.0f},    {".5", 0.5f}, {"-0.75", -0.75f}, {"12", 12.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(StringToFloat(c.text), c.expected) << '"' << c.text << '"';
}

// Later separators stay in the second part. Without a separator the whole text is the first part
// and the second is empty.
TEST(SplitPair, SplitsAtTheFirstSeparator)
{
    EXPECT_EQ(SplitPair("title=A=B", "="), std::make_pair(std::string("title"), std::string("A=B")));
    EXPECT_EQ(SplitPair("exit", "="), std::make_pair(std::string("exit"), std::string()));
    EXPECT_EQ(SplitPair("=x", "="), std::make_pair(std::string(), std::string("x")));
}

TEST(SplitString, SkipsEmptyPieces)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitString(";", "a;;b;"), (V{"a", "b"}));
    EXPECT_EQ(SplitString(", ", "x, y, , z"), (V{"x", "y", "z"}));
    EXPECT_EQ(SplitString(";", ""), V{});
    EXPECT_EQ(SplitString(";", "abc"), V{"abc"});
    // An empty separator leaves the text in one piece.
    EXPECT_EQ(SplitString("", "abc"), V{"abc"});
}

TEST(ParseColorCode, ReadsEachForm)
{
    // Eight hex digits are read as red, green, blue, alpha and returned with alpha on top, so
    // 0000FF80 becomes 0x800000FF. With fewer, the first digit alone picks a palette colour: 12G
    // uses the 1 and consumes one character. A caret yields the colour passed as the last
    // argument. A failure consumes what was read, including the character that ended it, so 89x
    // moves the cursor by 3.
    const struct {
        std::string text;
        bool ok;
        uint32_t colour;
        size_t consumed;
    } cases[] = {
        {"FF0000FFq", true, 0xFFFF0000u, 8},
        {"0000FF80", true, 0x800000FFu, 8},
        {"4text", true, 0xFFFF0000u, 1},
        {"0", true, 0xFF000000u, 1},
        {"1", true, 0xFF0000FFu, 1},
        {"2x", true, 0xFF00FF00u, 1},
        {"7", true, 0xFFFFFFFFu, 1},
        {"12G", true, 0xFF0000FFu, 1},
        {"^rest", true, 0x12345678u, 1},
        {"G", false, 0, 1},
        {"89x", false, 0, 3},
        {"ab", false, 0, 2},
    };
    for (const auto& c : cases) {
        const char* cursor = c.text.c_str();
        uint32_t colour = 0;
        EXPECT_EQ(ParseColorCode(&colour, &cursor, c.text.c_str() + c.text.size(), 0x12345678u), c.ok)
            << c.text;
        if (c.ok) {
            EXPECT_EQ(colour, c.colour) << c.text;
        }
        EXPECT_EQ(static_cast<size_t>(cursor - c.text.c_str()), c.consumed) << c.text;
    }
}

TEST(ParseColorCode, DamagedTextAfterTheCaretIsNoCode)
{
    for (const std::string& text :
         {std::string("\xC3"), std::string("\xFF") + "12", std::string("AB\xE2\x82")}) {
        const char* cursor = text.c_str();
        // The 7 is a marker: a failed parse must leave the caller's colour as it was.
        uint32_t colour = 7;
        EXPECT_FALSE(ParseColorCode(&colour, &cursor, text.c_str() + text.size(), 0)) << text;
        EXPECT_EQ(colour, 7u);
        // Only the upper bound is checked, as the exact stopping place in damaged text is left
        // open.
        EXPECT_LE(cursor, text.c_str() + text.size());
    }
}

TEST(ParseColorCode, StopsAtTheEndAndWorksWithoutAColour)
{
    const std::string text = "FF00";
    const char* cursor = text.c_str();
    // The cursor is also passed as the end, so the range is empty and nothing is consumed,
    // although text follows.
    EXPECT_FALSE(ParseColorCode(nullptr, &cursor, cursor, 0));
    EXPECT_EQ(cursor, text.c_str());
    // Only two digits before the end: "F" is not a palette digit.
    EXPECT_FALSE(ParseColorCode(nullptr, &cursor, text.c_str() + 2, 0));
    EXPECT_EQ(cursor, text.c_str() + 2);
}

TEST(Utf, ConvertsBothWays)
{
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e \xF0\x9D\x84\x9E"; // "Grüße " + U+1D11E
    const std::vector<wchar_t> units = Utf8ToUtf16(text);
    // U+1D11E needs a surrogate pair: less 0x10000 it is 0xD11E, whose upper bits give 0xD834 and
    // lower ten bits 0xDD1E. The closing zero is part of the vector.
    const std::vector<wchar_t> expected = {L'G', L'r', 0xFC, 0xDF, L'e', L' ', 0xD834, 0xDD1E, 0};
    EXPECT_EQ(units, expected);
    EXPECT_EQ(Utf16ToUtf8(units), text);
    EXPECT_EQ(Utf16ToUtf8(units.data()), text);
    // The closing zero is optional on the way back, and is not copied into the result when
    // present.
    EXPECT_EQ(Utf16ToUtf8(std::vector<wchar_t>{L'a', L'b'}), "ab");
    EXPECT_EQ(Utf16ToUtf8(static_cast<const wchar_t*>(nullptr)), "");
    EXPECT_EQ(Utf8ToUtf16(""), std::vector<wchar_t>{0});
}

TEST(Utf, CountsErasesAndAppends)
{
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e";
    // Five characters in seven bytes; the positions and counts given to Utf8Erase are in
    // characters too.
    EXPECT_EQ(Utf8Length(text), 5u);
    EXPECT_EQ(Utf8Erase(text, 2, 2), "Gre");
    EXPECT_EQ(Utf8Erase(text, 0, 1), "r\xC3\xBC\xC3\x9F"
                                     "e");
    // A count past the end is trimmed, and a start past the end, as in the next case, removes
    // nothing.
    EXPECT_EQ(Utf8Erase(text, 4, 10), "Gr\xC3\xBC\xC3\x9F");
    EXPECT_EQ(Utf8Erase(text, 9, 1), text);
    EXPECT_EQ(Utf8Erase(text, 1, 0), text);
    std::string out = "x";
    // The result counts the characters appended, here 2 for three bytes.
    EXPECT_EQ(AppendUtf8(out, "\xC3\xBC"
                              "b"),
              2u);
    EXPECT_EQ(out, "x\xC3\xBC"
                   "b");
    EXPECT_EQ(AppendUtf8(out, nullptr), 0u);
}

TEST(Utf, InvalidInputThrowsTheLibraryError)
{
    std::string out;
    EXPECT_THROW(Utf8ToUtf16("a\xC3"), utf8::exception);
    EXPECT_THROW(Utf8ToUtf16("\xFF"), utf8::exception);
    // Half a surrogate pair is an error, whether the second half is absent or, as in the next
    // case, the first.
    EXPECT_THROW(Utf16ToUtf8(std::vector<wchar_t>{0xD800}), utf8::exception);
    EXPECT_THROW(Utf16ToUtf8(std::vector<wchar_t>{0xDC00, L'a'}), utf8::exception);
    EXPECT_THROW(Utf16ToUtf8(std::vector<wchar_t>{static_cast<wchar_t>(0x1F600)}), utf8::exception);
    EXPECT_THROW(Utf8Length("ab\xFF"), utf8::exception);
    // The bad byte lies outside the erased range and still throws, so the rest of the text is
    // checked as well.
    EXPECT_THROW(Utf8Erase("a\xFF"
                           "bc",
                           0, 1),
                 utf8::exception);
    EXPECT_THROW(AppendUtf8(out, "\xE2\x82"), utf8::exception);
}

TEST(PowInt, RaisesByRepeatedSquaring)
{
    EXPECT_DOUBLE_EQ(PowInt(2.0, 10), 1024.0);
    EXPECT_DOUBLE_EQ(PowInt(2.0, -2), 0.25);
    EXPECT_DOUBLE_EQ(PowInt(5.0, 0), 1.0);
    EXPECT_NEAR(PowInt(0.1, 3), 0.001, 1e-15);
    // INT_MIN has no positive counterpart in int, so the exponent cannot simply be negated in that
    // type.
    EXPECT_DOUBLE_EQ(PowInt(1.0, INT_MIN), 1.0);
    EXPECT_DOUBLE_EQ(PowInt(-3.0, 3), -27.0);
}

TEST(IsValidLocaleName, AcceptsOnlyFileSafeNames)
{
    // The last name has 16 characters, the longest accepted; the list below has one of 17. Dots,
    // slashes, spaces and non-ASCII letters are refused.
    for (const char* good : {"en", "pt-BR", "zh_CN", "de1", "abcdefghijklmnop"})
        EXPECT_TRUE(IsValidLocaleName(good)) << good;
    for (const char* bad : {"", "../x", "e n", "abcdefghijklmnopq", "en.lua", "a/b", "\xC3\xBC"})
        EXPECT_FALSE(IsValidLocaleName(bad)) << bad;
}

} // namespace
