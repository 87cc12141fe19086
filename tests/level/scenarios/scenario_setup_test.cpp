// Each of the 40 levels set up from a level stream that holds only its name: stock, tasks,
// music, time, weather, day and night, speed factors, events and the talk.
#include <gtest/gtest.h>

#include "level/scenarios/level_scenario.h"
#include "scenario_expectations.h"
#include "level/support/rules_fixture.h"

using namespace rules_test;
using namespace scenario_expect;

namespace
{

// What the level and the game's weather should show: the scene colour, the number of emitters in
// each effect, and the night flag.
struct WeatherLook {
    uint32_t color;
    size_t rain, snow, rays;
    bool night;
};

// Empty weather, and any word not listed, gets the last answer. Its colour is the same as snow's,
// so only the emitter count tells those two apart.
WeatherLook ExpectedWeather(const std::string& weather)
{
    if (weather == "snow")
        return {0xFFFFFFFFu, 0, 1, 0, false};
    if (weather == "rain")
        return {0xFFC8C8C8u, 1, 0, 0, false};
    if (weather == "shine")
        return {0xFFFFFFDCu, 0, 0, 1, false};
    if (weather == "night")
        return {0xFF6060C0u, 0, 0, 0, true};
    return {0xFFFFFFFFu, 0, 0, 0, false};
}

class ScenarioSetup : public RulesTest
{
};

// The rows run through one level object and one game, so a value left over from the row before
// fails here: 004 sets the goblin rate to 0.04 and 005, which names none, must read 0.2 again.
TEST_F(ScenarioSetup, EveryLevelStartsAsItsRowSays)
{
    for (const Row& r : Rows()) {
        SCOPED_TRACE(r.name);
        Load(r.name);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(level->stock[k], r.stock[k]) << "resource " << k;
        const std::vector<TaskEntry>& tasks = level->taskList.tasks;
        // ASSERT ends the whole test, later rows included; here the loop below would otherwise
        // index past the shorter list.
        ASSERT_EQ(tasks.size(), r.tasks.size());
        for (size_t t = 0; t < tasks.size(); ++t) {
            const TaskForm* form = FindTaskForm(r.tasks[t]);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(tasks[t].textKey, r.tasks[t]);
            EXPECT_EQ(tasks[t].kind, form->kind);
            EXPECT_EQ(tasks[t].name, form->name);
            EXPECT_EQ(tasks[t].target, form->target);
            EXPECT_EQ(tasks[t].icon, form->icon);
            EXPECT_EQ(tasks[t].level, 0);
        }
        EXPECT_EQ(level->musicName, r.music);
        EXPECT_EQ(level->levelTime, r.levelTime);
        // Ties the two numbers of a row together: 001 has 190 and 285, and 1.5 * 190 = 285.
        EXPECT_EQ(level->levelTime, 1.5f * r.seconds);
        const WeatherLook look = ExpectedWeather(r.weather);
        EXPECT_EQ(level->sceneColor, look.color);
        EXPECT_EQ(game->weather->rain.emitters.size(), look.rain);
        EXPECT_EQ(game->weather->snow.emitters.size(), look.snow);
        EXPECT_EQ(game->weather->rays.emitters.size(), look.rays);
        EXPECT_EQ(level->isNight, look.night);
        // After a night level the glows fade out over the next level's first seconds.
        EXPECT_EQ(level->lightAlpha.end, look.night ? 1.0f : 0.0f);
        EXPECT_EQ(level->dayLength, r.day);
        EXPECT_EQ(level->nightLength, r.night);
        EXPECT_EQ(GoblinWorkRate, r.goblin);
        EXPECT_EQ(BanditSpeedFactor, r.bandit);
        EXPECT_EQ(TankTimeFactor, r.tank);
        EXPECT_EQ(level->eventStep, r.events ? 0 : -1);
        ASSERT_EQ(level->talkLines.size(), r.talk.size());
        // Speakers alternate from side 0. In 000 the third line has k = 2, so it is on side 0 with
        // the face "speech_hero_face" and the text key "Talk000_2".
        for (size_t k = 0; k < r.talk.size(); ++k) {
            const TalkLine& line = level->talkLines[k];
            EXPECT_EQ(line.side, static_cast<int>(k % 2));
            EXPECT_EQ(line.face, r.talk[k] + "_face");
            EXPECT_EQ(line.eye, "");
            EXPECT_EQ(line.mouth, "");
            EXPECT_EQ(line.textKey, "Talk" + r.name + "_" + std::to_string(k));
        }
        EXPECT_EQ(level->ambienceTimer.end, 10.0f);
        EXPECT_EQ(level->ambienceTimer.duration, 10.0f);
    }
}

TEST_F(ScenarioSetup, AnUnknownNameSetsNothingButStillResetsTheFactorsAndTheAmbience)
{
    // Loaded first so that the factor differs from its default; otherwise the 0.2 below would hold
    // even if nothing were reset.
    Load("004");
    ASSERT_EQ(GoblinWorkRate, 0.04f);
    // Empty, one past the last level 039, no digits, and a digit too short.
    for (const char* name : {"", "040", "abc", "00"}) {
        SCOPED_TRACE(name);
        Load(name);
        EXPECT_EQ(level->stock, (ResourceAmounts{0, 0, 0, 0}));
        EXPECT_TRUE(level->taskList.tasks.empty());
        EXPECT_TRUE(level->talkLines.empty());
        EXPECT_EQ(level->musicName, "");
        EXPECT_EQ(level->levelTime, 0.0f);
        EXPECT_EQ(level->sceneColor, 0xFFFFFFFFu);
        EXPECT_EQ(game->weather->rain.emitters.size() + game->weather->snow.emitters.size() +
                      game->weather->rays.emitters.size(),
                  0u);
        EXPECT_EQ(GoblinWorkRate, 0.2f);
        EXPECT_EQ(BanditSpeedFactor, 1.0f);
        EXPECT_EQ(TankTimeFactor, 1.0f);
        EXPECT_EQ(level->ambienceTimer.duration, 10.0f);
        EXPECT_EQ(level->ambienceTimer.elapsed, 0.0f);
    }
}

TEST_F(ScenarioSetup, TheAdvisorChoiceFollowsTheGameRandomState)
{
    for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        game->randomState = seed;
        Load("023");
        // The draw is repeated here in unsigned arithmetic, which wraps at 32 bits. Seed 1 gives
        // 69070, whose low 15 bits are 3534, and 3534 % 3 = 0; seed 0 gives 1 and so choice 1.
        const uint32_t next = seed * 69069u + 1u;
        EXPECT_EQ(level->advisorChoice, static_cast<int32_t>((next & 0x7FFFu) % 3u)) << seed;
        EXPECT_EQ(game->randomState, next) << "one draw";
    }
    // Any other level leaves the state and the choice alone.
    const uint32_t before = game->randomState;
    const int32_t choice = level->advisorChoice;
    Load("022");
    EXPECT_EQ(game->randomState, before);
    EXPECT_EQ(level->advisorChoice, choice);
}

// The weather belongs to the game and outlives a load, so the second rainy start must leave one
// emitter, not two. Level 000 has no rain, which must bring the sound back to null.
TEST_F(ScenarioSetup, ARainyLevelStartedTwiceHasOneRainLoop)
{
    Load("001");
    ASSERT_NE(level->weatherSound, nullptr) << "the dummy audio device plays loops";
    Load("001");
    EXPECT_NE(level->weatherSound, nullptr);
    EXPECT_EQ(game->weather->rain.emitters.size(), 1u);
    Load("000");
    EXPECT_EQ(level->weatherSound, nullptr);
}

} // namespace
