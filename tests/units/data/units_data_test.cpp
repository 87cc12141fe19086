// The built data set holds every sprite, sound and text the workers, the sources and the
// home ask for, and every animation a state waits to end can end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "units/data/built_data.h"

namespace
{

// Gives 70 names: ten worker families in four directions make 40, and 30 single names follow. The
// worker sheets ending in 0 in the second list have no counterparts for the other directions here.
std::vector<std::string> SpriteNames()
{
    std::vector<std::string> names;
    for (const char* family :
         {"stand", "run", "walk", "build", "pick", "hack", "bag", "scared", "tied", "kontuz"})
        for (char d = '0'; d <= '3'; ++d)
            names.push_back(std::string("worker_") + family + d);
    for (const char* name :
         {"worker_collect0", "worker_water0", "worker_sit0",      "worker_alert0", "worker_eat0",
          "worker_drink0",   "worker_jump0",  "effect_explosion", "effect_shield", "worker_ice",
          "cloud",           "exclamation",   "nugget00",         "well00",        "well00_water",
          "well00_effect",   "tree00_0",      "tree00_1",         "tree00_2",      "tree00_3",
          "tree01_0",        "tree01_1",      "tree01_2",         "stump00",       "nugget00_sh",
          "well00_sh",       "tree00_sh",     "tree01_sh",        "base00",        "base00_flag"})
        names.push_back(name);
    return names;
}

TEST(UnitsData, EverySpriteIsBuilt)
{
    // The sprites are spread over two sheet scripts, so both are loaded into one lookup before any
    // name is checked.
    const auto sheets =
        units_data::BuiltSheets({"/texture/units/workers.lua", "/texture/units/resources.lua"});
    // A missing name does not stop the loop, so one run lists each sprite that is absent.
    for (const std::string& name : SpriteNames())
        EXPECT_TRUE(sheets.count(name)) << name;
    // At least six frames are needed; a sheet that lost its last frame would leave the rubble
    // without a picture.
    EXPECT_GE(sheets.at("nugget00").frames.size(), 6u) << "one frame per stage and the rubble";
    EXPECT_GE(sheets.at("well00").frames.size(), 2u);
}

// Resting, stranding, rejoicing and exploding go on when their once-played animation ends.
TEST(UnitsData, AnimationsAStateWaitsOnHaveFramesAndARate)
{
    const auto sheets =
        units_data::BuiltSheets({"/texture/units/workers.lua", "/texture/units/resources.lua"});
    for (const char* name : {"worker_sit0", "worker_eat0", "worker_drink0", "worker_alert0", "worker_jump0",
                             "effect_explosion"}) {
        // Stops at a missing sheet, since at() would throw on it.
        ASSERT_TRUE(sheets.count(name)) << name;
        const contact_sheet::Sheet& s = sheets.at(name);
        // A state leaves when the play is over. With a single frame or a zero rate that moment
        // would not come from the animation, and the worker could stay in the state.
        EXPECT_GE(s.frames.size(), 2u) << name;
        EXPECT_GT(s.fps, 0.0) << name;
    }
}

TEST(UnitsData, EverySoundIsBuilt)
{
    for (const char* name : {"worker_joy", "worker_in", "worker_out", "worker_fear", "explosion", "tank_hit",
                             "bar_tree", "bar_stone", "build", "take", "well", "res_income"}) {
        const std::filesystem::path file = std::string(KILN_BUILT_DATA) + "/sound/" + name + ".ogg";
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        // The floor of 1000 bytes keeps an empty or badly cut file from passing as a sound merely
        // because it exists.
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
}

TEST(UnitsData, EveryTextIsInTheEnglishLocale)
{
    units_data::ExpectLocaleTexts({"Unfreeze", "FreeWorker", "Price", "Profit", "FinishWork", "tree",
                                   "nugget00", "well00", "GameOver_011"});
}

} // namespace
