// The built data set holds every sprite, sound and text the houses and the special
// structures ask for, with the frames their work steps through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "units/data/built_data.h"

namespace
{

struct SheetCase {
    const char* name;
    size_t minFrames;
};

// Each kind that is worked shows its construction in frames; every kind has a shadow.
const SheetCase kSheets[] = {
    {"zone3x2", 1},      {"zone2x2", 1},         {"house00", 5},           {"house00_up1", 5},
    {"house00_up2", 5},  {"icon_build", 2},      {"lighthouse00", 4},      {"ruins00", 5},
    {"castle_ice", 1},   {"tower_advisor", 1},   {"tower_advisor_pad", 1}, {"source_life_water", 1},
    {"source_water", 1}, {"source_fountain", 1}, {"house00_sh", 1},        {"lighthouse00_sh", 1},
    {"ruins00_sh", 1},   {"castle_ice_sh", 1},   {"tower_advisor_sh", 1},  {"source_life_water_sh", 1},
};

TEST(BuildingsData, EverySpriteIsBuiltWithItsFrames)
{
    const auto sheets = units_data::BuiltSheets({"/texture/units/buildings.lua"});
    for (const SheetCase& c : kSheets) {
        ASSERT_TRUE(sheets.count(c.name)) << c.name;
        EXPECT_GE(sheets.at(c.name).frames.size(), c.minFrames) << c.name;
    }
}

TEST(BuildingsData, BuildReadySoundAndTextsAreThere)
{
    const std::filesystem::path sound = std::string(KILN_BUILT_DATA) + "/sound/build_ready.ogg";
    ASSERT_TRUE(std::filesystem::exists(sound));
    EXPECT_GT(std::filesystem::file_size(sound), 1000u);
    units_data::ExpectLocaleTexts({"house00", "house00_up", "lighthouse00", "ruins00", "castle_ice",
                                   "tower_advisor", "source_life_water", "PriceLeft", "AddWorker", "Price",
                                   "FinishWork"});
}

} // namespace
