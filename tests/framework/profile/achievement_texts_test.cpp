// The English locale names every achievement and describes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/profile/game_achievements.h"
#include "support/english_texts.h"

namespace
{

TEST(AchievementTexts, EveryAchievementHasATitleAndADescription)
{
    std::vector<std::string> keys;
    for (const AchievementEntry& a : kGameAchievements) {
        keys.push_back(a.name);
        keys.push_back(std::string(a.name) + "_d");
    }
    kiln_test::ExpectEnglishTexts(keys);
}

} // namespace
