// The fonts of the data set, as the build made them: each font script runs, fills its font
// with the characters the game writes and matches the texture beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "font_script.h"
#include "support/log_capture.h"

namespace kiln_test
{
namespace
{

using kiln::cFont;

// Width and height from a PNG file's header; 0 × 0 when it is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return {0, 0};
    auto be32 = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {be32(16), be32(20)};
}

class BuiltFontTest : public ::testing::TestWithParam<const char*>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kiln::CreateScript());
        RegisterFontScriptFunctions();
    }
    void TearDown() override
    {
        kiln::DestroyScript();
        kiln::Fonts().clear();
    }

    static std::string Folder() { return KILN_BUILT_FONTS; }
};

TEST_P(BuiltFontTest, ScriptFillsTheFontToMatchItsTexture)
{
    const std::string name = GetParam();
    LogCapture log;
    ASSERT_EQ(kiln::luafile(kiln::PathRecord(Folder() + "/" + name + ".lua")), 0);
    EXPECT_FALSE(log.Contains("symbol")) << "no glyph of the script is refused";
    const kiln::FontPtr font = kiln::FindFont(name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name, name);
    EXPECT_GT(font->lineHeight, 0.0f);
    const auto [width, height] = PngSize(Folder() + "/" + name + ".png");
    EXPECT_EQ(font->textureName, name);
    EXPECT_EQ(font->textureWidth, width);
    EXPECT_EQ(font->textureHeight, height);
    // The texture is a power of two a side, so it is made at its own size without warnings.
    EXPECT_EQ(width & (width - 1), 0u);
    EXPECT_EQ(height & (height - 1), 0u);

    // Letters, digits, the caret, accented and Cyrillic letters, and the resource icons.
    for (uint32_t code :
         {0x20u, 0x41u, 0x7Au, 0x30u, 0x5Fu, 0x5Eu, 0xE9u, 0x42Fu, 0xBDu, 0xBCu, 0xBEu, 0x2030u}) {
        ASSERT_TRUE(font->HasGlyph(code)) << name << " U+" << std::hex << code;
        const kiln::Glyph& g = font->GetGlyph(code);
        EXPECT_GE(g.u, 0.0f);
        EXPECT_GE(g.v, 0.0f);
        EXPECT_LE(g.u + g.uvWidth, 1.0f);
        EXPECT_LE(g.v + g.uvHeight, 1.0f);
        EXPECT_FLOAT_EQ(g.uvHeight * height, font->lineHeight) << "every glyph cell is one line high";
        EXPECT_FLOAT_EQ(g.uvWidth * width, g.width) << "one texel a unit";
        EXPECT_GT(g.advance, 0.0f);
    }
    EXPECT_GT(kiln::MeasureText("Wood 25\xC2\xBD", font.get(), true).w, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(DataSet, BuiltFontTest,
                         ::testing::Values("a_fontsystem14", "a_fontsystem9", "TimesNewRomanItalic22",
                                           "MonotypeCorsivaRegular36g"));

TEST_F(BuiltFontTest, TheConsoleFontIsMonospaced)
{
    ASSERT_EQ(kiln::luafile(kiln::PathRecord(Folder() + "/a_fontsystem14.lua")), 0);
    const kiln::FontPtr font = kiln::FindFont("a_fontsystem14");
    ASSERT_NE(font, nullptr);
    // The console places its caret by counting characters times the space's advance.
    const float space = font->GetGlyph(' ').advance;
    for (char c : std::string("iW_m>1"))
        EXPECT_EQ(font->GetGlyph(static_cast<unsigned char>(c)).advance, space) << c;
}

} // namespace
} // namespace kiln_test
