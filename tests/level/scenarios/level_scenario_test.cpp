// The scenario tables as data: every one of the 40 levels against its written-out row, the
// task forms, the talk keys and the level time.
#include <gtest/gtest.h>

#include "level/scenarios/level_scenario.h"
#include "scenario_expectations.h"

using namespace scenario_expect;

TEST(LevelScenarioTable, EveryLevelMatchesItsRow)
{
    const std::vector<Row> rows = Rows();
    // Both sizes are asserted before the loop, which uses one index for the two tables.
    ASSERT_EQ(rows.size(), 40u);
    ASSERT_EQ(LevelScenarios().size(), 40u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        const LevelScenario* s = FindLevelScenario(r.name);
        ASSERT_NE(s, nullptr);
        // The lookup must return the address of the entry in the table itself, not just an equal
        // one, so this checks the position as well.
        EXPECT_EQ(s, &LevelScenarios()[i]) << "the table runs in level order";
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(s->stock[static_cast<size_t>(k)], r.stock[k]) << "resource " << k;
        EXPECT_EQ(s->seconds, r.seconds);
        EXPECT_EQ(LevelTimeOf(s->seconds), r.levelTime) << "exactly 1.5 times the seconds";
        EXPECT_EQ(s->music, r.music);
        EXPECT_EQ(s->weather, r.weather);
        EXPECT_EQ(s->dayLength, r.day);
        EXPECT_EQ(s->nightLength, r.night);
        EXPECT_EQ(s->goblinWorkRate, r.goblin);
        EXPECT_EQ(s->banditSpeedFactor, r.bandit);
        EXPECT_EQ(s->tankTimeFactor, r.tank);
        EXPECT_EQ(s->timedEvents, r.events);
        EXPECT_EQ(s->advisorChoice, r.advisor);
        // The counts must agree before the loop reads both lists with the same index.
        ASSERT_EQ(s->tasks.size(), r.tasks.size());
        for (size_t t = 0; t < r.tasks.size(); ++t) {
            EXPECT_EQ(s->tasks[t], r.tasks[t]);
            // A task name without a form could not be resolved, so each name in a scenario is
            // looked up too.
            EXPECT_NE(FindTaskForm(s->tasks[t]), nullptr) << s->tasks[t];
        }
        const std::vector<ScenarioTalkLine> talk = ScenarioTalk(*s);
        ASSERT_EQ(talk.size(), r.talk.size());
        for (size_t k = 0; k < talk.size(); ++k) {
            // Speakers alternate starting from side 0, and the key is built from level and line:
            // the third line of level 001 is "Talk001_2".
            EXPECT_EQ(talk[k].side, static_cast<int>(k % 2));
            EXPECT_EQ(talk[k].prefix, r.talk[k]);
            EXPECT_EQ(talk[k].textKey, "Talk" + r.name + "_" + std::to_string(k));
        }
    }
}

TEST(LevelScenarioTable, TheTalkHasOneHundredAndTwentyTwoLines)
{
    size_t lines = 0;
    // This counts the raw entries of the table, apart from the comparison by rows above, so a line
    // lost from both tables alike still changes the sum.
    for (const LevelScenario& s : LevelScenarios())
        lines += s.talk.size();
    EXPECT_EQ(lines, 122u);
}

TEST(LevelScenarioTable, TaskFormsMatchTheirRows)
{
    // Equal counts catch a form added to the table without a row here; the loop below catches the
    // reverse.
    ASSERT_EQ(TaskForms().size(), std::size(kTaskForms));
    for (const char* line : kTaskForms) {
        // The five fields are the lookup name, the kind, the form's name, the target and the icon.
        // The two numbers go through std::stoi, which throws on a field that does not start with a
        // number.
        const std::vector<std::string> f = Split(line, '|');
        SCOPED_TRACE(f[0]);
        const TaskForm* form = FindTaskForm(f[0]);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->kind, std::stoi(f[1]));
        EXPECT_EQ(form->name, f[2]);
        EXPECT_EQ(form->target, std::stoi(f[3]));
        EXPECT_EQ(form->icon, f[4]);
    }
}

TEST(LevelScenarioTable, OnlyExactNamesSelectALevel)
{
    // A missing digit, an extra one, a blank or a sign must not be read as a number that happens
    // to match. "040" has the usual three digits but names no level.
    for (const char* name : {"", "40", "040", "00", "0000", "000 ", " 000", "abc", "-01"})
        EXPECT_EQ(FindLevelScenario(name), nullptr) << "'" << name << "'";
    // Task names match in full as well: a different number or a small first letter finds nothing.
    EXPECT_EQ(FindTaskForm("Population_10"), nullptr);
    EXPECT_EQ(FindTaskForm("population_5"), nullptr);
}
