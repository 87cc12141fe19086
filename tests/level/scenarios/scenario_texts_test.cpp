// The English locale has a text for every task, every line of the opening talks and every
// refusal and game-over reason the level shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/gui/locale_texts.h"
#include "engine/script/lua_api.h"
#include "engine/script/script.h"
#include "level/scenarios/level_scenario.h"
#include "support/test_paths.h"

namespace
{

TEST(ScenarioTexts, EveryKeyTheLevelsShowHasAnEnglishText)
{
    kiln::g_AppPath = kiln_test::MakeTempFolder();
    auto app = std::make_unique<kiln::cGame>();
    kiln::RegisterEngineLuaFunctions();
    // The build's data folder, beside the folder of the test programs.
    const std::filesystem::path locale =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
        "data/conf/locale_en.lua";
    ASSERT_EQ(kiln::luafile(kiln::PathRecord(locale.string())), 0) << locale;
    std::vector<std::string> keys = {"PathIsBlocked",           "NeedMore",     "NoHero",
                                     "GameOver_WorkersBlocked", "GameOver_009", "GameOver_011"};
    for (const TaskForm& form : TaskForms())
        keys.push_back(form.key);
    for (const LevelScenario& s : LevelScenarios())
        for (const ScenarioTalkLine& line : ScenarioTalk(s))
            keys.push_back(line.textKey);
    EXPECT_EQ(keys.size(), 6u + 28u + 122u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(kiln::LocaleTexts.Contains(key)) << key;
        EXPECT_FALSE(kiln::LocaleTexts.Lookup(key).empty()) << key;
    }
    app.reset();
    kiln::LocaleTexts = kiln::cLocaleTexts();
}

} // namespace
