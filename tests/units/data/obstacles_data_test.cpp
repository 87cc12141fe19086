// The built data set holds every sprite and text the barriers, the lake, the fields, the
// items, the bell and the prison ask for, with the frames their work and swings step through.
#include <gtest/gtest.h>

#include <string>

#include "units/data/built_data.h"

namespace
{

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
    const auto sheets = units_data::BuiltSheets({"/texture/units/obstacles.lua"});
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
    units_data::ExpectLocaleTexts({"log00", "stone00", "stone_big00", "bridge00", "bridge01", "bridge_big00",
                                   "bridge_big01", "field00", "field01", "food", "wood", "money", "mana",
                                   "bell00", "prison00", "OpenPrison"});
}

} // namespace
