// The font scripts of the data set, as the build made them, run through the engine's
// functions: nothing is refused and each font is filled.
#include "lua_fixture.h"

namespace
{

class DataSetFonts : public lua_api_test::LuaApiFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(DataSetFonts, TheFontScriptFillsItsFont)
{
    const std::string name = GetParam();
    log.Clear();
    ASSERT_EQ(kiln::luafile(kiln::PathRecord(std::string(KILN_BUILT_FONTS) + "/" + name + ".lua")), 0);
    for (const auto& line : log.lines)
        ADD_FAILURE() << "nothing is refused or skipped: " << line.message;
    const kiln::FontPtr font = kiln::FindFont(name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name, name);
    EXPECT_GT(font->lineHeight, 0.0f);
    EXPECT_GT(font->textureWidth, 0u);
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_TRUE(font->HasGlyph(' '));
}

INSTANTIATE_TEST_SUITE_P(Fonts, DataSetFonts,
                         ::testing::Values("a_fontsystem14", "TimesNewRomanItalic22",
                                           "MonotypeCorsivaRegular36g"));

} // namespace
