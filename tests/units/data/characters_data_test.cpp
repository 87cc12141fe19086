// The built data set holds every sprite and sound the hero, his wife and the player altars
// ask for, each animation with frames to play to its end, and a title for every spell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contact_sheet/sheet_script.h"

namespace
{

std::map<std::string, contact_sheet::Sheet> CharacterSheets()
{
    std::map<std::string, contact_sheet::Sheet> byName;
    std::vector<contact_sheet::Sheet> sheets;
    std::string error;
    EXPECT_TRUE(
        contact_sheet::ReadSheets(std::string(KILN_BUILT_DATA) + "/texture/units/heroes.lua", sheets, error))
        << error;
    for (const contact_sheet::Sheet& s : sheets)
        byName[s.name] = s;
    return byName;
}

const char* const kSpells[] = {"spell_fast_workers", "spell_fast_food",    "spell_restore_tree",
                               "spell_freeze_water", "spell_kill_enemies", "spell_shield"};

// The states that wait for an animation's end need two frames or more and a frame rate.
TEST(CharactersData, EveryAnimationIsBuiltAndPlaysToItsEnd)
{
    const auto sheets = CharacterSheets();
    std::vector<std::string> names = {"hero_wait0", "wife_hair0", "wife_stand0", "wife_skovoroda0",
                                      "succub_portal"};
    for (const char* family : {"hero_run", "hero_walk", "hero_strike", "wife_run", "wife_walk", "wife_magic"})
        for (char d = '0'; d <= '3'; ++d)
            names.push_back(std::string(family) + d);
    for (const char* spell : kSpells) {
        names.push_back(std::string(spell) + "_off");
        names.push_back(std::string(spell) + "_on");
    }
    for (const std::string& name : names) {
        ASSERT_TRUE(sheets.count(name)) << name;
        EXPECT_GE(sheets.at(name).frames.size(), 2u) << name;
        EXPECT_GT(sheets.at(name).fps, 0.0) << name;
    }
    ASSERT_TRUE(sheets.count("altar00"));
}

TEST(CharactersData, EverySoundIsBuilt)
{
    for (const char* name : {"strike", "wife_magic", "altar_ready", "bonus_start", "hero_out0", "hero_out1",
                             "wife_out0", "wife_out1"}) {
        const std::filesystem::path file = std::string(KILN_BUILT_DATA) + "/sound/" + name + ".ogg";
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

TEST(CharactersData, EverySpellHasATitle)
{
    std::ifstream in(std::string(KILN_BUILT_DATA) + "/conf/locale_en.lua");
    std::stringstream text;
    text << in.rdbuf();
    for (const char* spell : kSpells)
        EXPECT_NE(text.str().find(std::string("setLocale('") + spell + "', '"), std::string::npos) << spell;
    EXPECT_NE(text.str().find("setLocale('Price', '"), std::string::npos);
}

} // namespace
