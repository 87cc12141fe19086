// The English locale has a text for every task, every line of the opening talks and every
// refusal and game-over reason the level shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/scenarios/level_scenario.h"
#include "support/english_texts.h"

namespace
{

TEST(ScenarioTexts, EveryKeyTheLevelsShowHasAnEnglishText)
{
    std::vector<std::string> keys = {"PathIsBlocked",           "NeedMore",     "NoHero",
                                     "GameOver_WorkersBlocked", "GameOver_009", "GameOver_011"};
    for (const TaskForm& form : TaskForms())
        keys.push_back(form.key);
    for (const LevelScenario& s : LevelScenarios())
        for (const ScenarioTalkLine& line : ScenarioTalk(s))
            keys.push_back(line.textKey);
    EXPECT_EQ(keys.size(), 6u + 28u + 122u);
    kiln_test::ExpectEnglishTexts(keys);
}

} // namespace
