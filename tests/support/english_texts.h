#pragma once
// The English locale the build made, read the way the game reads it, and the check that it
// has a text that is not empty for every key a test names.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/gui/locale_texts.h"
#include "engine/script/lua_api.h"
#include "engine/script/script.h"
#include "support/test_paths.h"

namespace kiln_test
{

inline void ExpectEnglishTexts(const std::vector<std::string>& keys)
{
    kiln::g_AppPath = MakeTempFolder();
    auto app = std::make_unique<kiln::cGame>();
    kiln::RegisterEngineLuaFunctions();
    // The build's data folder, beside the folder of the test programs.
    const std::filesystem::path locale =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
        "data/conf/locale_en.lua";
    ASSERT_EQ(kiln::luafile(kiln::PathRecord(locale.string())), 0) << locale;
    for (const std::string& key : keys) {
        EXPECT_TRUE(kiln::LocaleTexts.Contains(key)) << key;
        EXPECT_FALSE(kiln::LocaleTexts.Lookup(key).empty()) << key;
    }
    app.reset();
    kiln::LocaleTexts = kiln::cLocaleTexts();
}

} // namespace kiln_test
