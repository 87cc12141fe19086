// Glyph registration and the font registry.
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "support/log_capture.h"
#include "tiny_font.h"

namespace kiln_test
{
namespace
{

using kiln::cFont;
using kiln::Glyph;
using kiln::GlyphRect;

// Pixel rows count down from the top, while v counts up from the bottom and names the rectangle's
// lower edge: v = 1 - (y + height) / textureHeight. The first case gives 1 - (0 + 32) / 256 =
// 0.875, the second 1 - (96 + 32) / 128 = 0. If either texture dimension is 0, nothing is divided
// or flipped.
TEST(FontSymbol, PixelRectanglesBecomeBottomUpTextureCoordinates)
{
    struct Case {
        const char* label;
        uint32_t textureWidth, textureHeight;
        GlyphRect rect;
        float u, v, uvWidth, uvHeight;
    };
    const Case cases[] = {
        {"top left of a square texture", 256, 256, {0, 0, 16, 32}, 0.0f, 0.875f, 0.0625f, 0.125f},
        {"bottom right of a wide texture", 512, 128, {256, 96, 64, 32}, 0.5f, 0.0f, 0.125f, 0.25f},
        {"no texture size keeps the pixels", 0, 0, {3, 5, 7, 9}, 3.0f, 5.0f, 7.0f, 9.0f},
        {"a width alone is not a size", 256, 0, {3, 5, 7, 9}, 3.0f, 5.0f, 7.0f, 9.0f},
    };
    for (const Case& c : cases) {
        cFont font;
        // A null texture will do, since the coordinates depend on the size passed here.
        font.SetTexture("t", nullptr, c.textureWidth, c.textureHeight);
        font.AddSymbol(c.rect, "A", 16.0f, 2.0f, 18.0f);
        const Glyph& g = font.GetGlyph('A');
        EXPECT_FLOAT_EQ(g.u, c.u) << c.label;
        EXPECT_FLOAT_EQ(g.v, c.v) << c.label;
        EXPECT_FLOAT_EQ(g.uvWidth, c.uvWidth) << c.label;
        EXPECT_FLOAT_EQ(g.uvHeight, c.uvHeight) << c.label;
        EXPECT_EQ(g.width, 16.0f) << c.label;
        EXPECT_EQ(g.bearing, 2.0f) << c.label;
        EXPECT_EQ(g.advance, 18.0f) << c.label;
    }
}

// U+FFFF would fit into 16 bits but is refused like the emoji. Each case has its own font and log,
// so exactly one warning must come from its single AddSymbol call.
TEST(FontSymbol, BadSymbolsAreLoggedAndSkipped)
{
    struct Case {
        const char* label;
        std::string symbol;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "f - empty symbol founded"},
        {"emoji outside the 16-bit range", "\xF0\x9F\x98\x80", "f - unsupported symbol: \xF0\x9F\x98\x80"},
        {"U+FFFF", "\xEF\xBF\xBF", "f - unsupported symbol: \xEF\xBF\xBF"},
        {"damaged UTF-8", "\xC3", "f - unsupported symbol: \xEF\xBF\xBD"}, // the log shows U+FFFD
    };
    for (const Case& c : cases) {
        cFont font;
        // Init supplies the name "f" that the expected messages start with.
        font.Init("f", "", 0, 10.0f);
        LogCapture log;
        font.AddSymbol({0, 0, 4, 4}, c.symbol, 4.0f, 0.0f, 4.0f);
        ASSERT_EQ(log.lines.size(), 1u) << c.label;
        EXPECT_EQ(log.lines[0].message, c.message) << c.label;
        EXPECT_EQ(log.lines[0].sender, "cFont") << c.label;
        EXPECT_EQ(log.lines[0].level, kiln::LOG_WARNING) << c.label;
        EXPECT_FALSE(font.HasGlyph(0xFFFF)) << c.label;
        // Damaged input must not end up registered as the replacement character that the log shows
        // for it.
        EXPECT_FALSE(font.HasGlyph(0xFFFD)) << c.label;
    }
}

// The second call is dropped whole and leaves a log line: width 4 and advance 5 come from the
// first call, and none of the 9s get through.
TEST(FontSymbol, TheFirstDefinitionOfASymbolStays)
{
    cFont font;
    font.Init("f", "", 0, 10.0f);
    LogCapture log;
    font.AddSymbol({0, 0, 4, 4}, "A", 4.0f, 1.0f, 5.0f);
    font.AddSymbol({8, 8, 2, 2}, "A", 9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(log.Contains("f - symbol A already exist", "cFont"));
    EXPECT_EQ(font.GetGlyph('A').width, 4.0f);
    EXPECT_EQ(font.GetGlyph('A').advance, 5.0f);
}

// The bytes C3 A9 decode to U+00E9, and the "xyz" behind them registers nothing.
TEST(FontSymbol, OnlyTheFirstCodePointOfASymbolCounts)
{
    cFont font;
    font.AddSymbol({0, 0, 4, 4}, "\xC3\xA9xyz", 4.0f, 0.0f, 4.0f); // é
    EXPECT_TRUE(font.HasGlyph(0xE9));
    EXPECT_FALSE(font.HasGlyph('x'));
}

// The tiny font has no capital except "W", which makes 'A' a missing glyph. Comparing addresses
// shows that one shared object is returned, whose zero metrics take no room.
TEST(FontSymbol, CodePointsWithoutAGlyphShareTheEmptyOne)
{
    cFont font;
    FillTinyFont(font);
    EXPECT_FALSE(font.HasGlyph('A'));
    EXPECT_EQ(&font.GetGlyph('A'), &font.GetGlyph(0x1234));
    EXPECT_EQ(&font.GetGlyph('A'), &font.GetGlyph(0x1F600)); // beyond the table, never read past it
    EXPECT_EQ(font.GetGlyph('A').advance, 0.0f);
    EXPECT_EQ(font.GetGlyph('A').width, 0.0f);
}

// Registering a name in use keeps the object's address but puts its contents back to the defaults,
// including a scale of 1 rather than 0.
TEST(FontRegistry, RegisteringANameAgainResetsTheSameFont)
{
    cFont* first = kiln::RegisterFont("menu");
    FillTinyFont(*first);
    first->SetTransform(2.0f, 1.5f, 0.5f);
    cFont* second = kiln::RegisterFont("menu");
    EXPECT_EQ(first, second); // holders of the font keep a valid object
    EXPECT_FALSE(second->HasGlyph('a'));
    EXPECT_EQ(second->lineHeight, 0.0f);
    EXPECT_EQ(second->spacing, 0.0f);
    EXPECT_EQ(second->scaleX, 1.0f);
    EXPECT_EQ(second->scaleY, 1.0f);
    EXPECT_EQ(second->textureWidth, 0u);
    // The registry key "menu" is not the font's own name, which stays empty until Init sets it.
    EXPECT_EQ(second->name, "");
    EXPECT_EQ(kiln::FindFont("menu").get(), first);
    // The registry outlives the test, and the next one expects to find it empty.
    kiln::Fonts().clear();
}

// A lookup must not insert an empty entry, as indexing a standard map would.
TEST(FontRegistry, LookingUpAMissingNameAddsNothing)
{
    EXPECT_EQ(kiln::FindFont("nothing"), nullptr);
    EXPECT_TRUE(kiln::Fonts().empty());
}

} // namespace
} // namespace kiln_test
