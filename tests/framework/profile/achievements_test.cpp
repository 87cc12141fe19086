#include "framework/profile/game_achievements.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{

TEST(GameAchievements, ThirtyInTheirOrderWorthTenHundredSixty)
{
    ASSERT_EQ(kGameAchievements.size(), 30u);
    int points = 0;
    std::set<std::string> names;
    for (const AchievementEntry& a : kGameAchievements) {
        points += a.points;
        EXPECT_EQ(std::string(a.name).rfind("achieve_", 0), 0u) << a.name;
        names.insert(a.name);
    }
    EXPECT_EQ(points, 1060);
    EXPECT_EQ(names.size(), 30u);
    const struct {
        size_t index;
        const char* name;
        int32_t points;
    } samples[] = {{0, "achieve_stone_barrier", 20}, {4, "achieve_finish_well", 100},
                   {14, "achieve_tank", 30},         {23, "achieve_gold_cup", 100},
                   {28, "achieve_wheat", 10},        {29, "achieve_no_speed", 30}};
    for (const auto& s : samples) {
        EXPECT_STREQ(kGameAchievements[s.index].name, s.name);
        EXPECT_EQ(kGameAchievements[s.index].points, s.points);
    }
}

} // namespace
