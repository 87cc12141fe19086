// The 30 achievements as the game registers them: names, description keys and points in
// their order, which indexes every profile's progress and "new" flags.
#include <gtest/gtest.h>

#include <string>

#include "framework/profile/game_achievements.h"
#include "game_fixture.h"

namespace
{

struct Expected {
    const char* name;
    int32_t points;
};

// Written out here rather than taken from the game's table, so that a swapped, renamed or
// repriced entry fails.
const Expected kExpected[] = {
    {"achieve_stone_barrier", 20}, {"achieve_wood_barrier", 20}, {"achieve_mana_well", 20},
    {"achieve_goblin", 50},        {"achieve_finish_well", 100}, {"achieve_witch", 50},
    {"achieve_tomatoes", 10},      {"achieve_wood", 10},         {"achieve_money", 10},
    {"achieve_mana", 10},          {"achieve_bell", 30},         {"achieve_ice_block", 50},
    {"achieve_fast_find", 70},     {"achieve_less_fire", 30},    {"achieve_tank", 30},
    {"achieve_napoleon", 30},      {"achieve_advisor", 50},      {"achieve_prison", 30},
    {"achieve_shield", 30},        {"achieve_in_love", 50},      {"achieve_ruins", 10},
    {"achieve_no_tower", 30},      {"achieve_succubus", 50},     {"achieve_gold_cup", 100},
    {"achieve_silver_cup", 50},    {"achieve_bronze_cup", 10},   {"achieve_skeleton", 40},
    {"achieve_no_mill", 30},       {"achieve_wheat", 10},        {"achieve_no_speed", 30},
};

using AchievementsRegistryTest = profile_test::GameTest;

TEST_F(AchievementsRegistryTest, ThirtyInTheirOrderWithTheirKeysAndPointsWorthTenHundredSixty)
{
    ASSERT_EQ(game->GetAchievementCount(), std::size(kExpected));
    int points = 0;
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        SCOPED_TRACE(i);
        const AchievementInfo& a = game->achievements[i];
        EXPECT_EQ(a.name, kExpected[i].name);
        EXPECT_EQ(a.descriptionKey, std::string(kExpected[i].name) + "_d");
        EXPECT_EQ(a.points, kExpected[i].points);
        EXPECT_EQ(game->FindAchievement(kExpected[i].name), i);
        points += a.points;
    }
    EXPECT_EQ(points, 1060);
}

} // namespace
