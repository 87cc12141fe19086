// The built data set holds every sprite, picture and sound the bonfire, the towers, the tank
// and the enemy altars ask for, with the frame counts their drawing relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tools/contact_sheet/sheet_script.h"

namespace
{

std::map<std::string, contact_sheet::Sheet> NightSheets()
{
    std::map<std::string, contact_sheet::Sheet> byName;
    std::vector<contact_sheet::Sheet> sheets;
    std::string error;
    EXPECT_TRUE(contact_sheet::ReadSheets(std::string(KILN_BUILT_DATA) + "/texture/units/night_units.lua",
                                          sheets, error))
        << error;
    for (const contact_sheet::Sheet& s : sheets)
        byName[s.name] = s;
    return byName;
}

bool IsBuilt(const std::string& path)
{
    return std::filesystem::is_regular_file(std::string(KILN_BUILT_DATA) + path);
}

TEST(NightUnitsData, EverySpriteIsBuilt)
{
    const auto sheets = NightSheets();
    for (const char* name :
         {"bonfire", "zone1x1", "tower00", "tower00_up1", "tower00_up2", "tower00_sh", "tower_enemy00",
          "cannon", "tank", "tank_gun", "enemy_spell_kill_workers_off", "enemy_spell_kill_workers_on",
          "enemy_spell_kill_towers_off", "enemy_spell_kill_towers_on"})
        EXPECT_TRUE(sheets.count(name)) << name;
    // One turret frame per row of the gun's direction table.
    EXPECT_EQ(sheets.at("tank_gun").frames.size(), 9u);
    // The frames of a level follow the work that raises the tower to it.
    for (const char* level : {"tower00", "tower00_up1", "tower00_up2"})
        EXPECT_GE(sheets.at(level).frames.size(), 2u) << level;
    EXPECT_TRUE(IsBuilt("/texture/units/effect_fire.png")) << "the glow is a whole picture";
}

TEST(NightUnitsData, EverySoundIsBuilt)
{
    for (const char* sound : {"shot", "explosion00", "explosion01", "explosion02"})
        EXPECT_TRUE(IsBuilt(std::string("/sound/") + sound + ".ogg")) << sound;
}

} // namespace
