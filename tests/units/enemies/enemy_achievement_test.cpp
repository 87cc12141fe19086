/*
 * Checks the counting of enemy deaths towards achievements. Each rule ties a counter, a level and
 * a threshold to an achievement key, and CountEnemyDeath raises the counter and reports whether
 * that death unlocked it. A recording garden stands in for the game's own and collects the
 * unlocked names. The tests feed deaths one at a time and compare the returned results, the
 * garden's list and the counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game/garden.h"
#include "units/enemies/enemy_achievement.h"

namespace
{

// The garden is never handed to CountEnemyDeath, yet it receives the unlocks, so one has to be
// alive while deaths are counted.
class Garden : public cGarden
{
  public:
    void UnlockAchievement(const std::string& name) override { unlocked.push_back(name); }
    std::vector<std::string> unlocked;
};

struct AchievementCase {
    const char* name;
    const EnemyAchievement* rule;
    const char* level;
    int deaths;
    // Marks the last death alone as coming after the end of the level; the earlier ones count
    // normally.
    bool endedBeforeLast;
    bool unlocks;
};

// The threshold's own death on its own level unlocks; one short, one past, another level or
// a death the level's end ordered does not.
const AchievementCase kCases[] = {
    {"skeleton 24", &kSkeletonAchievement, "001", 24, false, false},
    {"skeleton 25", &kSkeletonAchievement, "001", 25, false, true},
    {"skeleton 25 on 002", &kSkeletonAchievement, "002", 25, false, false},
    {"skeleton 25th after the end", &kSkeletonAchievement, "001", 25, true, false},
    {"witch 14", &kWitchAchievement, "006", 14, false, false},
    {"witch 15", &kWitchAchievement, "006", 15, false, true},
    {"witch 15 on 005", &kWitchAchievement, "005", 15, false, false},
    {"witch 15th after the end", &kWitchAchievement, "006", 15, true, false},
    {"succubus 2", &kSuccubusAchievement, "013", 2, false, false},
    {"succubus 3", &kSuccubusAchievement, "013", 3, false, true},
    {"succubus 3 on 012", &kSuccubusAchievement, "012", 3, false, false},
    {"succubus 3rd after the end", &kSuccubusAchievement, "013", 3, true, false},
};

TEST(EnemyAchievement, UnlocksOnTheThresholdOfItsLevelOnly)
{
    for (const AchievementCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so neither names nor counts carry over.
        Garden garden;
        UnitCounters counters;
        int unlocks = 0;
        for (int i = 1; i <= c.deaths; ++i)
            unlocks +=
                CountEnemyDeath(*c.rule, counters, c.level, c.endedBeforeLast && i == c.deaths) ? 1 : 0;
        EXPECT_EQ(unlocks, c.unlocks ? 1 : 0);
        EXPECT_EQ(garden.unlocked.size(), c.unlocks ? 1u : 0u);
        if (c.unlocks) {
            EXPECT_EQ(garden.unlocked[0], c.rule->key);
        }
        // The rule holds a pointer to its counter's member. A death after the end is not counted:
        // 25 skeleton deaths with the last one late leave 24, so the threshold is not met. On a
        // wrong level the deaths are still counted.
        EXPECT_EQ(counters.*c.rule->counter, c.endedBeforeLast ? c.deaths - 1 : c.deaths);
    }
}

TEST(EnemyAchievement, OneMoreDeathPastTheThresholdUnlocksNothingAgain)
{
    Garden garden;
    UnitCounters counters;
    // Death 25 unlocks and death 26 moves past the threshold, so the unlock depends on meeting the
    // number exactly and not on having reached it.
    for (int i = 0; i < 26; ++i)
        CountEnemyDeath(kSkeletonAchievement, counters, "001", false);
    EXPECT_EQ(counters.skeletonDeaths, 26);
    EXPECT_EQ(garden.unlocked, std::vector<std::string>{"achieve_skeleton"});
}

TEST(EnemyAchievement, CountersOfTheKindsStayApart)
{
    Garden garden;
    UnitCounters counters;
    CountEnemyDeath(kWitchAchievement, counters, "006", false);
    CountEnemyDeath(kSuccubusAchievement, counters, "013", false);
    EXPECT_EQ(counters.witchesBeaten, 1);
    EXPECT_EQ(counters.succubusDeaths, 1);
    EXPECT_EQ(counters.skeletonDeaths, 0);
}

TEST(EnemyAchievement, ACounterAtItsTopStaysThere)
{
    Garden garden;
    UnitCounters counters;
    // One more increment would overflow a signed integer, so the counter has to stop at its
    // largest value; the death then reports no unlock.
    counters.skeletonDeaths = INT32_MAX;
    EXPECT_FALSE(CountEnemyDeath(kSkeletonAchievement, counters, "001", false));
    EXPECT_EQ(counters.skeletonDeaths, INT32_MAX);
}

} // namespace
