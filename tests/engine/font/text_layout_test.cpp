// Measuring and line breaking with the tiny font: n narrow letters measure 8n - 2 from x 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "tiny_font.h"

namespace kiln_test
{
namespace
{

using kiln::cFont;
using kiln::Rect;

class TextLayoutTest : public ::testing::Test
{
  protected:
    void SetUp() override { FillTinyFont(font); }

    using Wrapper = Rect (*)(const std::string&, const cFont*, float, std::vector<std::string>&,
                             std::vector<Rect>&);

    // Wraps and checks what every wrap must give besides the lines: each line's rectangle is
    // its measure with markup skipped, the block is as wide as the widest line and as high
    // as all lines.
    std::vector<std::string> Wrap(Wrapper wrap, const std::string& text, float limit)
    {
        std::vector<std::string> lines = {"left over"};
        std::vector<Rect> rects = {Rect(1, 2, 3, 4)};
        const Rect block = wrap(text, &font, limit, lines, rects);
        EXPECT_EQ(rects.size(), lines.size()) << text;
        float widest = 0.0f;
        for (size_t i = 0; i < lines.size() && i < rects.size(); ++i) {
            const Rect m = kiln::MeasureText(lines[i], &font, true);
            EXPECT_EQ(rects[i].x, m.x) << text;
            EXPECT_EQ(rects[i].w, m.w) << text;
            EXPECT_EQ(rects[i].h, 10.0f) << text;
            widest = std::max(widest, m.w);
        }
        EXPECT_EQ(block.x, 0.0f) << text;
        EXPECT_EQ(block.y, 0.0f) << text;
        EXPECT_EQ(block.w, widest) << text;
        EXPECT_EQ(block.h, 10.0f * lines.size()) << text;
        return lines;
    }

    cFont font;
};

using Lines = std::vector<std::string>;

const std::string kEmoji = "\xF0\x9F\x98\x80"; // U+1F600, beyond the 16-bit range
const std::string kDamaged = "\xFF";           // starts no UTF-8 sequence

TEST_F(TextLayoutTest, MeasureSkipsMarkupOnlyWhenAsked)
{
    struct Case {
        std::string text;
        bool markup;
        float x, w;
    };
    const Case cases[] = {
        {"ab", false, 1, 14},
        {"ab", true, 1, 14},
        {"^ff0000ffab", true, 1, 14},  // the code takes no room
        {"^ff0000ffab", false, 1, 86}, // every character measured
        {"^12", true, 1, 6},           // a palette digit; the 2 stays text
        {"^12", false, 1, 22},
        {"^9", true, 1, 6},                  // no code: the 9 is measured, the "^" is not
        {"^^a", true, 1, 6},                 // back to the previous colour
        {"a^", true, 1, 6},                  // a "^" at the end
        {"a^\xC3", true, 1, 7},              // damaged text after "^" is no code; it ends at the pen
        {"a" + kEmoji + "b", true, 1, 14},   // beyond U+FFFF: no room
        {"a" + kDamaged + "b", true, 1, 14}, // a damaged byte has the empty glyph
        {"Wa", true, 0, 27},                 // x is the first glyph's bearing
        {"a b", true, 1, 18},
        {"", true, 0, 0},
    };
    for (const Case& c : cases) {
        const Rect r = kiln::MeasureText(c.text, &font, c.markup);
        EXPECT_EQ(r.x, c.x) << c.text << " markup " << c.markup;
        EXPECT_EQ(r.w, c.w) << c.text << " markup " << c.markup;
        EXPECT_EQ(r.y, 0.0f) << c.text;
        EXPECT_EQ(r.h, 10.0f) << c.text;
    }
}

TEST_F(TextLayoutTest, MeasureAddsTheSpacingAfterEveryGlyph)
{
    font.SetTransform(2.0f, 1.0f, 1.0f);
    EXPECT_EQ(kiln::MeasureText("ab", &font, true).w, 16.0f);
}

TEST(TextMeasure, WidthEndsAtTheLastGlyphNotTheWidest)
{
    cFont font;
    font.AddSymbol({0, 0, 1, 1}, "x", 30.0f, 0.0f, 5.0f);
    font.AddSymbol({0, 0, 1, 1}, "y", 2.0f, 0.0f, 2.0f);
    EXPECT_EQ(kiln::MeasureText("xy", &font, true).w, 7.0f);
}

TEST(TextMeasure, WithoutAFontEverythingIsZero)
{
    const Rect r = kiln::MeasureText("abc", nullptr, true);
    EXPECT_EQ(r.x + r.y + r.w + r.h, 0.0f);
    std::vector<std::string> lines;
    std::vector<Rect> rects;
    const Rect block = kiln::WrapTextByWord("one two", nullptr, 10.0f, lines, rects);
    EXPECT_EQ(lines, Lines({"one two"}));
    EXPECT_EQ(block.w + block.h, 0.0f);
}

TEST_F(TextLayoutTest, WordWrapBreaksAtSpacesAndLineFeeds)
{
    struct Case {
        std::string text;
        float limit;
        Lines lines;
    };
    const Case cases[] = {
        {"one two three", 55, {"one two", "three"}},              // "one two" is 50 wide
        {"one two three", 40, {"one", "two", "three"}},           // the spaces broken at are dropped
        {"one two\nthree four", 1000, {"one two", "three four"}}, // a line feed breaks a short line
        {"one\n\ntwo", 1000, {"one", "", "two"}},                 // two in a row: an empty line between
        {"one\n", 1000, {"one"}},
        {"a bbbbbbbbbbbbbbbbbbbb c", 20, {"a", "bbbbbbbbbbbbbbbbbbbb", "c"}}, // never split
        {"bbbbbbbbbb", 20, {"", "bbbbbbbbbb"}},            // too wide at once: an empty line first
        {"^ff0000ffone two", 30, {"^ff0000ffone", "two"}}, // the code takes no room
        {"one  two", 1000, {"one  two"}},                  // an empty word adds a lone space
        {"a" + kEmoji + "b c", 1000, {"ab c"}},            // beyond U+FFFF: left out
        {"", 1000, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(kiln::WrapTextByWord, c.text, c.limit), c.lines) << c.text << " in " << c.limit;
}

TEST_F(TextLayoutTest, CharacterWrapBreaksAnywhereButInsideACodeOrACharacter)
{
    const std::string one = "\xE4\xB8\x80", two = "\xE4\xBA\x8C", three = "\xE4\xB8\x89";
    struct Case {
        std::string text;
        float limit;
        Lines lines;
    };
    const Case cases[] = {
        {one + two + three + one + two, 25, {one + two, three + one, two}},
        {"ab^ff0000ffcd", 22, {"ab^ff0000ffc", "d"}}, // the code stays whole and takes no room
        {"abc^ff0000ffd", 22, {"abc^ff0000ff", "d"}},
        {"^9ab", 22, {"^9ab"}},     // no code: "^" and 9 are plain characters
        {"Wa", 10, {"", "W", "a"}}, // wider than the limit: a line of its own
        {"ab\ncd", 1000, {"ab", "cd"}},
        {"\n\n", 1000, {"", ""}},
        {"a" + kEmoji + "b", 1000, {"ab"}},
        {"", 1000, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(kiln::WrapTextByChar, c.text, c.limit), c.lines) << c.text << " in " << c.limit;
}

TEST_F(TextLayoutTest, WrapWithoutTheApplicationGoesByWord)
{
    EXPECT_EQ(Wrap(kiln::WrapText, "one two three", 55), Lines({"one two", "three"}));
}

} // namespace
} // namespace kiln_test
