// The camps by night and by day and the timed camp events, on the real controller.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "level/support/rules_fixture.h"
#include "units/enemies/base_enemy.h"

using namespace rules_test;

namespace
{

// Period and limit of one camp as a single value. The period is compared exactly, so an expected
// value must be computed with the same float steps as the real one.
struct Pace {
    float period;
    int32_t limit;
    bool operator==(const Pace& other) const { return period == other.period && limit == other.limit; }
};

// Lets GoogleTest print a failed comparison as "7/4" instead of raw bytes. It must stay in the
// namespace of Pace to be found.
std::ostream& operator<<(std::ostream& out, const Pace& pace)
{
    return out << pace.period << "/" << pace.limit;
}

// Answers as a succubus and keeps the state it is set to.
class SuccubProbe : public cGameObject
{
  public:
    explicit SuccubProbe(cBaseWidget* owner) : cGameObject(owner) { layer = 6; }
    int GetObjectType() const override { return 125; }
    bool IsObjectType(int kind) const override
    {
        return kind == 125 || kind == 116 || cGameObject::IsObjectType(kind);
    }
};

// The pace that the tag "3;1" gives a new camp; finding it later means that no event touched the
// camp.
constexpr Pace kStart{3.0f, 1};
// A resting camp has both its period and its limit at zero.
constexpr Pace kRest{0.0f, 0};

class NightCamps : public RulesTest
{
  protected:
    // Camps "base_enemy0" to "base_enemy<count - 1>" of the kind, each with the period 3 and
    // the limit 1 of its tag.
    void AddCamps(int count, const std::string& kind = "skeleton")
    {
        for (int k = 0; k < count; ++k)
            AddCamp("base_enemy" + std::to_string(k), kind);
    }
    cBaseEnemy* AddCamp(const std::string& name, const std::string& kind)
    {
        auto* camp = new cBaseEnemy(level.get());
        level->AddObject(camp, 0);
        camp->SetName(name);
        camp->SetTag("3;1");
        camp->SetType(kind);
        // Paces reports in this order, so camps must be added by rising number for an index to
        // match the number in the name.
        camps.push_back(camp);
        return camp;
    }
    std::vector<Pace> Paces() const
    {
        std::vector<Pace> paces;
        for (const cBaseEnemy* camp : camps)
            paces.push_back({camp->spawnPeriod, camp->spawnLimit});
        return paces;
    }
    // The numbers the game's generator gives the next two camp draws from its state.
    static std::vector<int> NextDraws(uint32_t state, int count)
    {
        // The state is a copy, so looking ahead does not advance the game's generator. Each step
        // multiplies, adds one and takes the low 15 bits modulo the four camps: from state 0 the
        // draws are 1 (state 1) and 2 (state 69070, low bits 3534).
        std::vector<int> draws;
        for (int k = 0; k < count; ++k) {
            state = state * 69069u + 1u;
            draws.push_back(static_cast<int>((state & 0x7FFFu) % 4u));
        }
        return draws;
    }

    std::vector<cBaseEnemy*> camps;
};

struct NightCase {
    const char* level;
    int camps;
    std::vector<Pace> night;
    std::vector<Pace> day;
};

TEST_F(NightCamps, NightfallWakesAndDaybreakRestsTheNamedCamps)
{
    // Each row gives the level, the number of camps and their paces after nightfall and after
    // daybreak. Camps beyond the named ones keep their start pace. Level 032 wakes three camps,
    // and with just two present it changes neither, by night or by day.
    const std::vector<NightCase> cases = {
        {"016", 3, {{7.0f, 4}, {7.0f, 4}, kStart}, {kRest, kRest, kStart}},
        {"021", 2, {{7.0f, 4}, {7.0f, 4}}, {kRest, kRest}},
        {"022", 2, {{7.0f, 4}, {7.0f, 4}}, {kRest, kRest}},
        {"035", 3, {{8.0f, 3}, {8.0f, 3}, kStart}, {kRest, kRest, kStart}},
        {"032", 4, {{6.0f, 3}, {6.0f, 3}, {6.0f, 3}, kStart}, {kRest, kRest, kRest, kStart}},
        {"032", 2, {kStart, kStart}, {kStart, kStart}},
        {"001", 2, {kStart, kStart}, {kStart, kStart}},
    };
    for (const NightCase& c : cases) {
        // The list still points to the camps of the case before, and Paces must report those of
        // the new level alone.
        camps.clear();
        Load(c.level);
        AddCamps(c.camps);
        level->SetNight(true);
        EXPECT_EQ(Paces(), c.night) << c.level << " with " << c.camps << " camps";
        level->SetNight(false);
        EXPECT_EQ(Paces(), c.day) << c.level << " with " << c.camps << " camps";
    }
}

TEST_F(NightCamps, Level028KillsTheSuccubiAndWakesTwoDrawnCampsThatMayBeOne)
{
    Load("028");
    AddCamps(2, "witch");
    AddCamp("base_enemy2", "skeleton");
    AddCamp("base_enemy3", "succub");
    auto* succub = Make<SuccubProbe>("", At(3, 3));
    // The draws are predicted before nightfall, because SetNight moves the generator on.
    const std::vector<int> draws = NextDraws(game->randomState, 2);
    level->SetNight(true);
    EXPECT_EQ(succub->GetState(), 7);
    for (int k = 0; k < 4; ++k) {
        // Both draws may name the same camp, and then a single camp wakes.
        const bool woken = k == draws[0] || k == draws[1];
        EXPECT_EQ(Paces()[k], (woken ? Pace{8.0f, 4} : kStart)) << "camp " << k;
    }
    level->SetNight(false);
    const std::vector<Pace> day = Paces();
    EXPECT_EQ(day[0], kRest);
    EXPECT_EQ(day[1], kRest);
    // Camp 2 is no witch camp, so daybreak passes it over: it keeps 8/4 if it was drawn and 3/1 if
    // not.
    EXPECT_EQ(day[2], (draws[0] == 2 || draws[1] == 2 ? Pace{8.0f, 4} : kStart)) << "only witch camps rest";
}

TEST_F(NightCamps, Level015WakesTwoDifferentCampsAndRestsThemAll)
{
    for (uint32_t seed : {1u, 7u, 12345u, 99999u}) {
        camps.clear();
        Load("015");
        AddCamps(4);
        // The seed is set after loading and adding the camps, so draws made by those steps cannot
        // shift the outcome.
        game->randomState = seed;
        level->SetNight(true);
        int woken = 0;
        for (const Pace& pace : Paces())
            woken += pace == (Pace{8.0f, 4});
        // Unlike level 028, the two draws must differ, so exactly two camps wake whatever the
        // seed. Which ones is left open.
        EXPECT_EQ(woken, 2) << "seed " << seed;
        level->SetNight(false);
        EXPECT_EQ(Paces(), std::vector<Pace>(4, kRest));
    }
}

TEST_F(NightCamps, Level005DoublesThePaceOfEveryCampAt100Seconds)
{
    Load("005");
    ASSERT_EQ(level->eventStep, 0);
    AddCamps(2);
    // One below the largest value, so that the raise has to stop at the limit of the type instead
    // of wrapping to a negative number.
    camps[1]->spawnLimit = std::numeric_limits<int32_t>::max() - 1;
    level->elapsedTime = 99.9f;
    level->UpdateLevelEvents();
    EXPECT_EQ(Paces()[0], kStart);
    level->elapsedTime = 100.0f;
    level->UpdateLevelEvents();
    // The period halves from 3 to 1.5 and the limit goes from 1 to 5.
    EXPECT_EQ(Paces()[0], (Pace{1.5f, 5}));
    EXPECT_EQ(camps[1]->spawnLimit, std::numeric_limits<int32_t>::max()) << "no overflow";
    EXPECT_EQ(level->eventStep, -1);
    // Step -1 marks the end of the events: the time is still past 100, yet a further call must not
    // halve the period again.
    level->UpdateLevelEvents();
    EXPECT_EQ(Paces()[0], (Pace{1.5f, 5})) << "once";
}

TEST_F(NightCamps, Level006WakesTwoCampsTheFirstNightAndThreeEveryLaterOne)
{
    Load("006");
    AddCamps(3);
    level->UpdateLevelEvents();
    EXPECT_EQ(level->eventStep, 0) << "waits for the night";
    // The flag is set directly and not through SetNight, so the changes seen here come from
    // UpdateLevelEvents alone.
    level->isNight = true;
    level->UpdateLevelEvents();
    EXPECT_EQ(Paces(), (std::vector<Pace>{{7.0f, 5}, {7.0f, 5}, kStart}));
    level->isNight = false;
    level->UpdateLevelEvents();
    EXPECT_EQ(Paces(), (std::vector<Pace>{kRest, kRest, kStart}));
    for (int night = 0; night < 2; ++night) {
        level->isNight = true;
        level->UpdateLevelEvents();
        EXPECT_EQ(Paces(), std::vector<Pace>(3, Pace{8.0f, 5}));
        level->isNight = false;
        level->UpdateLevelEvents();
        EXPECT_EQ(Paces(), std::vector<Pace>(3, kRest));
    }
    // Each nightfall and each daybreak counts one step: three nights and three days make 6.
    EXPECT_EQ(level->eventStep, 6);
}

TEST_F(NightCamps, Level006CountsOnWhenItsCampsAreMissing)
{
    Load("006");
    AddCamps(1);
    level->isNight = true;
    level->UpdateLevelEvents();
    // The first night needs two camps and finds one. The step still counts, so the sequence cannot
    // get stuck, and the lone camp keeps its pace.
    EXPECT_EQ(level->eventStep, 1);
    EXPECT_EQ(Paces()[0], kStart);
}

TEST_F(NightCamps, Level008SpeedsTheBanditsUpAt100Seconds)
{
    Load("008");
    level->elapsedTime = 99.9f;
    level->UpdateLevelEvents();
    // The factor lives outside the level, so the test asserts just that it is not yet the new
    // value.
    EXPECT_NE(BanditSpeedFactor, 1.35f);
    level->elapsedTime = 100.0f;
    level->UpdateLevelEvents();
    EXPECT_EQ(BanditSpeedFactor, 1.35f);
    EXPECT_EQ(level->eventStep, -1);
}

TEST_F(NightCamps, Level012ShortensEveryWaitAt90AndAgainAt180Seconds)
{
    Load("012");
    AddCamps(2);
    level->elapsedTime = 90.0f;
    level->UpdateLevelEvents();
    EXPECT_EQ(Paces()[1], (Pace{3.0f * 0.7f, 2}));
    level->elapsedTime = 179.9f;
    level->UpdateLevelEvents();
    EXPECT_EQ(Paces()[1], (Pace{3.0f * 0.7f, 2}));
    level->elapsedTime = 180.0f;
    level->UpdateLevelEvents();
    // The second cut applies to the shortened period, 3 to 2.1 to 1.47, and the limit rises by one
    // each time. The product is written out so that its rounding matches.
    EXPECT_EQ(Paces()[1], (Pace{3.0f * 0.7f * 0.7f, 3}));
    EXPECT_EQ(level->eventStep, -1);
}

TEST_F(NightCamps, Level027WakesOneCampAt50SecondsAndTwoAt100)
{
    Load("027");
    AddCamps(2);
    level->elapsedTime = 50.0f;
    level->UpdateLevelEvents();
    EXPECT_EQ(Paces(), (std::vector<Pace>{{8.0f, 2}, kStart}));
    level->elapsedTime = 100.0f;
    level->UpdateLevelEvents();
    // The second event raises the camp that is already awake from limit 2 to 5 and wakes the other
    // at the same pace.
    EXPECT_EQ(Paces(), std::vector<Pace>(2, Pace{8.0f, 5}));
    EXPECT_EQ(level->eventStep, -1);
}

TEST_F(NightCamps, Level027GoesOnWithoutItsCamps)
{
    Load("027");
    level->elapsedTime = 100.0f;
    level->UpdateLevelEvents();
    // Both times have passed, but one call handles one event, so the steps go from 0 to 1 and then
    // to -1.
    EXPECT_EQ(level->eventStep, 1);
    level->UpdateLevelEvents();
    EXPECT_EQ(level->eventStep, -1);
}

TEST_F(NightCamps, TheNextLevelStartsWhiteWithoutAFadeOverItsWeather)
{
    Load("016");
    level->stock[3] = 80;
    level->SetNight(true);
    Run(30);
    // Makes sure that the night's tint is under way; otherwise the check after the next load would
    // prove nothing.
    ASSERT_NE(level->sceneColor, 0xFFFFFFFFu);
    Load("001");
    level->stock[3] = 80;
    Run(30);
    EXPECT_EQ(level->sceneColor, 0xFFC8C8C8u) << "the rain's colour stays";
}

TEST_F(NightCamps, TheRainLoopStopsWhenTheSceneLosesTheFocus)
{
    Load("001");
    // The sound must be running first, or the null pointer after losing the focus would say
    // nothing.
    ASSERT_NE(level->weatherSound, nullptr);
    level->OnUnfocus();
    EXPECT_EQ(level->weatherSound, nullptr);
}

} // namespace
