// The built data set holds every sprite and sound the goblins and the bandits ask for, with
// the frames the goblin's stroke and the bandit's seizing step through.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/contact_sheet/sheet_script.h"

namespace
{

std::map<std::string, contact_sheet::Sheet> EnemySheets()
{
    std::map<std::string, contact_sheet::Sheet> byName;
    std::vector<contact_sheet::Sheet> sheets;
    std::string error;
    EXPECT_TRUE(
        contact_sheet::ReadSheets(std::string(KILN_BUILT_DATA) + "/texture/units/enemies.lua", sheets, error))
        << error;
    for (const contact_sheet::Sheet& s : sheets)
        byName[s.name] = s;
    return byName;
}

TEST(EnemiesData, EveryGoblinSheetIsBuiltAndAnimated)
{
    const auto sheets = EnemySheets();
    for (const char* family : {"walk", "bag", "fear", "pick", "protect"})
        for (char d = '0'; d <= '3'; ++d) {
            const std::string name = std::string("goblin_") + family + d;
            ASSERT_TRUE(sheets.count(name)) << name;
            EXPECT_GE(sheets.at(name).frames.size(), 2u) << name;
            EXPECT_GT(sheets.at(name).fps, 0.0) << name;
        }
}

// The stroke sounds on the step from frame 6 to 7, and the bandit's seizing ends with it.
TEST(EnemiesData, TheChopReachesFrameSeven)
{
    const auto sheets = EnemySheets();
    for (char d = '0'; d <= '3'; ++d)
        EXPECT_GE(sheets.at(std::string("goblin_pick") + d).frames.size(), 8u) << d;
}

TEST(EnemiesData, EveryScreamIsBuilt)
{
    for (const char* name : {"bandit_scream0", "bandit_scream1", "bandit_scream2"}) {
        const std::filesystem::path file = std::string(KILN_BUILT_DATA) + "/sound/" + name + ".ogg";
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
}

} // namespace
