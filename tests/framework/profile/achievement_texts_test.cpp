// The English locale names every achievement and describes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/gui/locale_texts.h"
#include "engine/script/lua_api.h"
#include "engine/script/script.h"
#include "framework/profile/game_achievements.h"
#include "support/test_paths.h"

namespace
{

TEST(AchievementTexts, EveryAchievementHasATitleAndADescription)
{
    kiln::g_AppPath = kiln_test::MakeTempFolder();
    auto app = std::make_unique<kiln::cGame>();
    kiln::RegisterEngineLuaFunctions();
    // The build's data folder, beside the folder of the test programs.
    const std::filesystem::path locale =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
        "data/conf/locale_en.lua";
    ASSERT_EQ(kiln::luafile(kiln::PathRecord(locale.string())), 0) << locale;
    for (const AchievementEntry& a : kGameAchievements) {
        for (const std::string& key : {std::string(a.name), std::string(a.name) + "_d"}) {
            EXPECT_TRUE(kiln::LocaleTexts.Contains(key)) << key;
            EXPECT_FALSE(kiln::LocaleTexts.Lookup(key).empty()) << key;
        }
    }
    app.reset();
    kiln::LocaleTexts = kiln::cLocaleTexts();
}

} // namespace
