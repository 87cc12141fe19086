// The fonts the build made for the data set come from the faces their names call for, and
// every font of the table was made.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/script/script.h"
#include "support/test_paths.h"

namespace
{

// The family name the font script hands to initFont, read by running the script with
// stand-ins for the engine's font functions.
std::string FamilyOf(const std::string& script)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, "function createFont(name) return name end "
                     "function initFont(font, name, family) __family = family end "
                     "function setFontTexture() end function setFontTransform() end "
                     "function fillFont() return 0 end");
    std::string family;
    if (luaL_dofile(L, script.c_str()) == 0) {
        lua_getglobal(L, "__family");
        family = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    } else {
        ADD_FAILURE() << lua_tostring(L, -1);
    }
    lua_close(L);
    return family;
}

struct FontFace {
    const char* font;
    const char* family;
};

class BuiltFaceTest : public ::testing::TestWithParam<FontFace>
{
};

TEST_P(BuiltFaceTest, TheFontComesFromItsFace)
{
    EXPECT_EQ(FamilyOf(std::string(KILN_BUILT_FONTS) + "/" + GetParam().font + ".lua"), GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(DataSet, BuiltFaceTest,
                         ::testing::Values(FontFace{"a_fontsystem9", "DejaVu Sans Mono"},
                                           FontFace{"a_fontsystem14", "DejaVu Sans Mono"},
                                           FontFace{"TimesNewRomanItalic22", "Liberation Serif"},
                                           FontFace{"MonotypeCorsivaRegular36g", "Z003"}),
                         [](const auto& info) { return std::string(info.param.font); });

TEST(BuiltFonts, EveryFontOfTheTableIsBuilt)
{
    std::ifstream table(KILN_FONT_TABLE);
    ASSERT_TRUE(table) << KILN_FONT_TABLE;
    std::string line;
    int fonts = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string name;
        if (!(fields >> name))
            continue;
        ++fonts;
        EXPECT_TRUE(std::ifstream(std::string(KILN_BUILT_FONTS) + "/" + name + ".png")) << name;
        EXPECT_FALSE(FamilyOf(std::string(KILN_BUILT_FONTS) + "/" + name + ".lua").empty()) << name;
    }
    EXPECT_GE(fonts, 4);
}

// The font builder on a table of its own: a face given by its full path is used as it is,
// one found in none of the face folders is named in the message and gets no files.
TEST(FontBuilder, TakesAFaceByItsPathAndNamesAFaceItCannotFind)
{
    const std::string folder = kiln_test::MakeTempFolder(), out = folder + "/en";
    std::ofstream(folder + "/fonts.txt") << "# a test table\n"
                                         << "byPath " << KILN_FONT_FACE_PATH << " 12 0\n"
                                         << "missing NoSuchFace.ttf 12 0\n";
    const std::string command = std::string("'") + KILN_FONT_BUILDER + "' '" + folder + "/fonts.txt' '" +
                                folder + "/nowhere' '" + out + "' >/dev/null 2>'" + folder + "/messages'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    std::ifstream messages(folder + "/messages");
    const std::string text((std::istreambuf_iterator<char>(messages)), {});
    EXPECT_NE(text.find("NoSuchFace.ttf"), std::string::npos) << text;
    EXPECT_EQ(FamilyOf(out + "/byPath.lua"), "Liberation Serif");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"byPath.lua", "byPath.png"}));
}

} // namespace
