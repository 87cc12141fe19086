// Goblins from their camps and bandits on the route, on levels the level builder makes,
// run by the real controller with a fixed seed.
#include <string>
#include <vector>

#include "level/support/built_level.h"
#include "units/buildings/prison.h"
#include "units/enemies/bandit.h"
#include "units/enemies/base_enemy.h"
#include "units/enemies/goblin.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;

// The near tree is about 94 from the camp (80 by 50) and the far one about 272 (160 by 220), so a
// thief that picks by distance has a clear choice. The nugget, at about 120, comes between them.
const vec2 kCamp{560.0f, 470.0f};
const vec2 kNearTree{640.0f, 420.0f};
const vec2 kFarTree{720.0f, 250.0f};
const vec2 kNugget{480.0f, 560.0f};
const vec2 kWorker{500.0f, 380.0f};

class EnemyLevel : public level_test::BuiltLevelFixture
{
  protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the file name and step limit set after it are the ones
        // that stay.
        BuiltLevelFixture::SetUp();
        source.file = "enemies.lua";
        stepLimit = 4000;
    }
    void Start(const std::string& name = "002") { BuiltLevelFixture::Start(name); }
};

class GoblinLevel : public EnemyLevel
{
  protected:
    void AddWoodCamp(const std::string& campTag = "1;1")
    {
        // Objects are added to the level before it is built, so this has to be called before
        // Start.
        AddHome();
        AddObject(113, "goblin_wood", kCamp, 0, campTag);
        AddObject(106, "tree00_1", kNearTree);
        AddObject(106, "tree00_1", kFarTree);
        // A worker keeps the level from ending as one whose workers are all shut in.
        AddObject(104, "", kWorker);
    }
    cSource* TreeAt(vec2 at)
    {
        // Type 106 also covers wells and nuggets, so the place tells the sources apart. The exact
        // comparison works because tests pass the same constants the trees were placed with. Null
        // means that no live source stands there.
        for (cSource* s : Live<cSource>(106))
            if (s->GetPosition() == at)
                return s;
        return nullptr;
    }
    cGoblin* WaitForGoblin()
    {
        // RunUntil gives -1 when the ticks run out. At 30 ticks a second the 200 here are nearly
        // seven seconds, and a null result means no goblin came out, so callers have to check it.
        if (RunUntil([&] { return FirstLive<cGoblin>(117) != nullptr; }, 200) < 0)
            return nullptr;
        return FirstLive<cGoblin>(117);
    }
};

TEST_F(GoblinLevel, WoodCampReleasesAThiefThatRobsTheNearerTreeAndTakesTheLootHome)
{
    AddWoodCamp();
    Start();
    // Kept for the end of the test, where an equal stock shows that the theft neither paid into
    // the player's stock nor took from it.
    const ResourceAmounts before = scene.stock;
    auto* camp = FirstLive<cBaseEnemy>(113);
    cSource* near = TreeAt(kNearTree);
    ASSERT_TRUE(camp && near);
    EXPECT_EQ(Live<cGoblin>(117).size(), 0u) << "the probe is gone";

    // RunUntil returns the ticks it took, and dividing by 30 turns them into seconds. The accepted
    // window runs from 24 ticks (0.8 s) to 47 (1.5 s and two ticks of slack).
    const int released = RunUntil([&] { return FirstLive<cGoblin>(117) != nullptr; }, 200);
    EXPECT_GE(released / 30.0f, 0.8f);
    EXPECT_LE(released / 30.0f, 1.5f + 2.0f / 30.0f);
    cGoblin* goblin = FirstLive<cGoblin>(117);
    ASSERT_NE(goblin, nullptr);
    EXPECT_EQ(goblin->home, camp);
    EXPECT_EQ(goblin->workFlag, 1) << "the home building reaches it";
    ASSERT_GT(RunUntil([&] { return goblin->target != nullptr; }, 5), 0);
    EXPECT_EQ(goblin->target, near);
    EXPECT_FALSE(goblin->fresh);
    EXPECT_FLOAT_EQ(goblin->mover.speed, 45.0f);
    // The goblin already has the tree as its target here, yet takes none of the places counted for
    // workers.
    EXPECT_EQ(near->GetFreePlaces(), near->placeCapacity) << "a goblin blocks no worker";

    ASSERT_GT(RunUntil([&] { return goblin->GetState() == ENEMY_ACTING; }), 0);
    EXPECT_TRUE(near->goblinHere);
    EXPECT_EQ(goblin->GetSpriteName().substr(0, 4), "pick");
    const int stealing = RunUntil([&] { return !IsZeroResourceAmounts(goblin->bag); }, 1000);
    // Work of 4.0 s at the rate 0.2 lasts 20 s, which is 600 ticks. The limit of 1000 leaves room
    // for a slow theft to show up as a wrong number and not as a timeout.
    EXPECT_NEAR(stealing, 600, 2) << "4.0 s of work at the rate 0.2";
    EXPECT_EQ(near->GetState(), SOURCE_EXHAUSTED);
    EXPECT_EQ(goblin->bag[0], 20);
    EXPECT_EQ(goblin->target, camp);
    // The loaded thief walks home at 35, down from the 45 it came with.
    EXPECT_FLOAT_EQ(goblin->mover.speed, 35.0f);
    EXPECT_EQ(goblin->GetSpriteName().substr(0, 3), "bag");
    EXPECT_FALSE(near->goblinHere);

    // After this the goblin may no longer exist, so the remaining checks read the scene and not
    // the pointer.
    ASSERT_GT(RunUntil([&] { return IsGone(goblin); }), 0);
    EXPECT_EQ(scene.stock, before) << "the loot leaves with the thief";
    EXPECT_EQ(scene.counters.goblinThefts, 1);
}

TEST_F(GoblinLevel, WorkerSentToItsTreeMakesTheGoblinGiveItUp)
{
    AddWoodCamp();
    Start();
    cSource* near = TreeAt(kNearTree);
    cSource* far = TreeAt(kFarTree);
    cGoblin* goblin = WaitForGoblin();
    ASSERT_TRUE(goblin && near && far);
    ASSERT_GT(RunUntil([&] { return goblin->GetState() == ENEMY_ACTING; }), 0);
    EXPECT_EQ(goblin->target, near);
    auto* worker = FirstLive<cWorker>(104);
    ASSERT_TRUE(scene.MoveManTo(worker, near, 0));
    // One tick is far too short for the worker to cover the 146 or so to the tree, so the goblin
    // yields to the order itself and not to the worker's arrival.
    scene.FixedUpdate();
    EXPECT_EQ(goblin->target, far);
    EXPECT_FALSE(near->goblinHere);
    EXPECT_EQ(goblin->GetState(), ENEMY_WALKING);
}

TEST_F(GoblinLevel, FifthTreeTheftOnLevelTwelveUnlocksTheAchievementOnce)
{
    AddWoodCamp();
    // A second camp sends thieves to the nugget, so that thefts of both kinds happen on one level
    // and the counter can be seen to ignore the nugget.
    AddObject(113, "goblin_money", {300.0f, 560.0f}, 0, "1;1");
    AddObject(106, "nugget00", kNugget);
    Start("012");
    // Starting at four makes the next tree theft the fifth, without playing the first four.
    scene.counters.goblinThefts = 4;
    ASSERT_GT(RunUntil([&] { return scene.counters.goblinThefts == 5; }, 3000), 0);
    // Entries are counted, not just looked up, because a second unlock would add a duplicate that
    // a plain search would miss.
    EXPECT_EQ(std::count(garden->unlocked.begin(), garden->unlocked.end(), "achieve_goblin"), 1);
    ASSERT_GT(RunUntil([&] { return scene.counters.goblinThefts == 6; }, 3000), 0);
    // The result is left unchecked: this only gives thieves still on the map time to finish, so a
    // nugget theft counted late would still spoil the six below.
    RunUntil([&] { return Live<cGoblin>(117).empty(); }, 3000);
    EXPECT_EQ(std::count(garden->unlocked.begin(), garden->unlocked.end(), "achieve_goblin"), 1);
    EXPECT_EQ(scene.counters.goblinThefts, 6) << "nuggets never count";
}

TEST_F(GoblinLevel, NoTheftCountsForTheAchievementElsewhere)
{
    AddWoodCamp();
    Start();
    // The same step from four to five as on level 012, here on the default level 002, so the level
    // is what keeps the achievement locked.
    scene.counters.goblinThefts = 4;
    ASSERT_GT(RunUntil([&] { return scene.counters.goblinThefts == 5; }, 3000), 0);
    EXPECT_FALSE(Unlocked("achieve_goblin"));
}

TEST_F(GoblinLevel, LevelEndTakesTheWalkingEnemiesAndStopsTheCamps)
{
    AddWoodCamp("0.5;3");
    AddObject(119, "", {300.0f, 250.0f});
    AddObject(118, "bandit", {250.0f, 520.0f});
    Start();
    ASSERT_NE(WaitForGoblin(), nullptr);
    scene.EndInGameOver("");
    ASSERT_GT(RunUntil([&] { return scene.IsLevelEnded(); }, 5), 0);
    // One more tick after the end is reported lets the removal of the walking enemies take effect.
    scene.FixedUpdate();
    EXPECT_TRUE(Live<cGoblin>(117).empty());
    EXPECT_TRUE(Live<cBandit>(118).empty());
    // Here the timeout is the wanted result: -1 means 200 ticks passed without a goblin, the same
    // span in which WaitForGoblin found one earlier.
    EXPECT_EQ(RunUntil([&] { return !Live<cGoblin>(117).empty(); }, 200), -1)
        << "camps rest once the level is over";
}

const vec2 kRoute[] = {{300.0f, 500.0f}, {700.0f, 500.0f}, {700.0f, 250.0f}, {300.0f, 250.0f}};

class BanditLevel : public EnemyLevel
{
  protected:
    void TearDown() override
    {
        // The factor is a global. A failed ASSERT can leave a test while it is still 0, and
        // without this reset the bandits of later tests would stand still.
        BanditSpeedFactor = 1.0f;
        EnemyLevel::TearDown();
    }
    void AddRoute()
    {
        // The order of adding matters, since the tests expect routePoints[0] to be the first of
        // these corners and the march to follow them in turn.
        for (const vec2& p : kRoute)
            AddObject(119, "", p);
    }
};

TEST_F(BanditLevel, ThreeBanditsMarchTheFourWaypointsInAColumn)
{
    AddHome();
    AddObject(104, "", {380.0f, 400.0f});
    AddRoute();
    // Starts at x 250, 210 and 170, so the first bandit added is foremost and becomes the leader
    // the others line up behind.
    for (int i = 0; i < 3; ++i)
        AddObject(118, "bandit", {250.0f - 40.0f * static_cast<float>(i), 520.0f});
    Start();
    const std::vector<cBandit*> bandits = Live<cBandit>(118);
    ASSERT_EQ(bandits.size(), 3u);
    ASSERT_EQ(scene.routePoints.size(), 4u);
    EXPECT_EQ(bandits[0]->target, scene.routePoints[0]);
    EXPECT_EQ(bandits[1]->target, bandits[0]);
    EXPECT_EQ(bandits[2]->target, bandits[1]);
    // The leader's targets, each new one in turn, round the route and back to its start.
    std::vector<cObject*> visited{bandits[0]->target};
    // The limit of 1800 ticks is one minute. A target is recorded when it differs from the last
    // one, so a long walk to one corner gives one entry.
    for (int i = 0; i < 30 * 60 && visited.size() < 6; ++i) {
        scene.FixedUpdate();
        if (bandits[0]->target != visited.back())
            visited.push_back(bandits[0]->target);
    }
    const auto& r = scene.routePoints;
    // Four corners and two repeats: the fifth entry proves the route closes, the sixth that it
    // goes on in the same direction.
    EXPECT_EQ(visited, (std::vector<cObject*>{r[0], r[1], r[2], r[3], r[0], r[1]}));
    EXPECT_EQ(bandits[1]->target, bandits[0]);
    EXPECT_EQ(bandits[2]->target, bandits[1]);
    EXPECT_LT((bandits[1]->GetPosition() - bandits[0]->GetPosition()).Length(), 160.0f)
        << "the column keeps together";
}

// A distance between bandit and worker, and whether the worker is expected to be seized at it.
struct SeizeCase {
    float distance;
    bool seized;
};

class SeizeLevel : public BanditLevel, public ::testing::WithParamInterface<SeizeCase>
{
};

TEST_P(SeizeLevel, WorkingWorkerWithinOneHundredIsCarriedToThePrison)
{
    AddHome();
    AddObject(120, "", {700.0f, 300.0f});
    AddObject(106, "well00", {500.0f, 480.0f});
    AddObject(104, "", kWorker);
    AddObject(119, "", {300.0f, 250.0f});
    AddObject(118, "bandit", {250.0f, 520.0f});
    Start();
    auto* worker = FirstLive<cWorker>(104);
    auto* bandit = FirstLive<cBandit>(118);
    auto* prison = FirstLive<cPrison>(120);
    ASSERT_TRUE(worker && bandit && prison);
    // The order below is given directly and not by a paid click, so the test fills in what the
    // worker has paid.
    worker->payment = {0, 10, 0, 0};
    ASSERT_TRUE(scene.MoveManTo(worker, FirstLive<cSource>(106), 0));
    ASSERT_GT(RunUntil([&] { return worker->GetState() == WORKER_WORKING; }), 0);
    // The bandit stands on its way to the waypoint exactly that far from the worker.
    BanditSpeedFactor = 0.0f;
    // Shifting along x alone makes the distance equal the parameter itself, with no rounding from
    // a diagonal.
    bandit->SetPosition(worker->GetPosition() + vec2(GetParam().distance, 0.0f));
    // A fresh order after the jump, so the bandit heads for the waypoint from its new place.
    ASSERT_TRUE(scene.MoveManTo(bandit, scene.routePoints[0], 0));
    // Time for the bandit to notice the worker while it cannot move, yet short enough for an
    // unnoticed worker to be still at work. The next check confirms the distance held.
    Run(20);
    ASSERT_EQ((bandit->GetPosition() - worker->GetPosition()).Length(), GetParam().distance);
    BanditSpeedFactor = 1.0f;
    if (!GetParam().seized) {
        EXPECT_EQ(worker->GetState(), WORKER_WORKING);
        EXPECT_EQ(bandit->target, scene.routePoints[0]);
        return;
    }
    EXPECT_EQ(worker->GetState(), WORKER_THREATENED);
    EXPECT_EQ(bandit->target, worker);
    ASSERT_GT(RunUntil([&] { return worker->GetState() == WORKER_IMPRISONED; }), 0);
    EXPECT_EQ(prison->prisoners, 1);
    EXPECT_EQ(bandit->target, scene.routePoints[0]) << "back on the route";
}

// The two sides of the limit: a worker at exactly 100 is taken, one at 101 is left alone.
INSTANTIATE_TEST_SUITE_P(Distances, SeizeLevel,
                         ::testing::Values(SeizeCase{100.0f, true}, SeizeCase{101.0f, false}));

} // namespace
