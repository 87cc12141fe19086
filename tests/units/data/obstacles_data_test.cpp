// The built data set holds every sprite and text the barriers, the lake, the fields, the
// items, the bell and the prison ask for, with the frames their work and swings step through.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contact_sheet/sheet_script.h"

namespace
{

std::map<std::string, contact_sheet::Sheet> ObstacleSheets()
{
    std::map<std::string, contact_sheet::Sheet> byName;
    std::vector<contact_sheet::Sheet> sheets;
    std::string error;
    EXPECT_TRUE(contact_sheet::ReadSheets(std::string(KILN_BUILT_DATA) + "/texture/units/obstacles.lua",
                                          sheets, error))
        << error;
    for (const contact_sheet::Sheet& s : sheets)
        byName[s.name] = s;
    return byName;
}

struct SheetCase {
    const char* name;
    size_t minFrames;
};

const SheetCase kSheets[] = {
    {"log00", 2},        {"stone00", 2},      {"stone_big00", 2}, {"bridge00", 2},     {"bridge01", 2},
    {"bridge_big00", 2}, {"bridge_big01", 2}, {"ice", 1},         {"field00", 2},      {"field01", 2},
    {"food", 1},         {"wood", 1},         {"money", 1},       {"mana", 1},         {"bell00", 1},
    {"bell00_bell", 6},  {"prison", 1},       {"icon_head", 1},   {"effect_laser", 2},
};

TEST(ObstaclesData, EverySpriteIsBuiltWithItsFrames)
{
    const auto sheets = ObstacleSheets();
    for (const SheetCase& c : kSheets) {
        ASSERT_TRUE(sheets.count(c.name)) << c.name;
        EXPECT_GE(sheets.at(c.name).frames.size(), c.minFrames) << c.name;
    }
    // The swings and the laser run by themselves; their play must end.
    EXPECT_GT(sheets.at("bell00_bell").fps, 0.0);
    EXPECT_GT(sheets.at("effect_laser").fps, 0.0);
}

TEST(ObstaclesData, EveryTextIsInTheEnglishLocale)
{
    std::ifstream in(std::string(KILN_BUILT_DATA) + "/conf/locale_en.lua");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* key :
         {"log00", "stone00", "stone_big00", "bridge00", "bridge01", "bridge_big00", "bridge_big01",
          "field00", "field01", "food", "wood", "money", "mana", "bell00", "prison00", "OpenPrison"}) {
        const std::string entry = std::string("setLocale('") + key + "', '";
        const size_t at = text.str().find(entry);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_NE(text.str()[at + entry.size()], '\'') << key << " is empty";
    }
}

} // namespace
