/*
 * Plays levels in which workers fetch wood, gold and water, get walled in or are frozen, and
 * checks the stock, the cells, the counters and the achievements tied to certain levels. A test
 * describes the level with AddHome and AddObject, Start builds and runs it and collects the
 * workers, and Send gives one of them a job. RunUntil then steps the scene while the worker walks,
 * works, carries the load home and becomes free again. The level name, grid rows and objects must
 * be complete before Start.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/script/script.h"
#include "framework/lua/game_lua_api.h"
#include "level/support/built_level.h"
#include "support/log_capture.h"
#include "tools/level_builder/level_builder.h"
#include "units/buildings/build.h"
#include "units/messages/unit_messages.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"
#include "units/worker/worker_cloud.h"

namespace
{

using kiln::vec2;

// One grid row of 31 open cells; 25 such rows make a grid without walls.
const std::string kOpen(31, '0');

const vec2 kTree{640.0f, 420.0f};
const vec2 kNugget{600.0f, 260.0f};
const vec2 kWell{700.0f, 320.0f};
const vec2 kWorker{500.0f, 380.0f};

// A level built from a source the way the data set's levels are, started by the controller
// as the player's level 4 with a fixed seed.
class BuiltLevel : public level_test::BuiltLevelFixture
{
  protected:
    void SetUp() override
    {
        BuiltLevelFixture::SetUp();
        source.file = "units.lua";
        stepLimit = 4000;
    }
    void Start()
    {
        BuiltLevelFixture::Start(levelName);
        // The list is filled anew at each start, since the workers of an earlier start do not
        // outlive the scene being cleared.
        workers = All<cWorker>(104);
    }
    // A fatal assertion leaves only this helper, not the calling test, so after a refused order
    // the test goes on and fails at its next wait.
    void Send(cWorker* w, cObject* target)
    {
        ASSERT_TRUE(scene.MoveManTo(w, target, 0));
        w->payment = {0, 10, 0, 0};
    }

    std::string levelName = "004";
    std::vector<cWorker*> workers;
};

TEST_F(BuiltLevel, TreeIsCutBankedAtHomeAndItsCellFreed)
{
    AddHome();
    AddObject(106, "tree00_1", kTree);
    AddObject(104, "", kWorker);
    Start();
    auto* tree = First<cSource>(106, "tree00_1");
    auto* home = First<cBuild>(101, "base00");
    ASSERT_TRUE(tree && home && workers.size() == 1u);
    cWorker* w = workers[0];
    EXPECT_EQ(scene.homeBuilding, home);
    ASSERT_EQ(home->attached.size(), 1u);
    // A negative kind marks the cell as taken by the tree. Felling it must give the cell back,
    // which is why the same cell is checked again below.
    EXPECT_LT(scene.GetCellKindAt(CellOf(kTree)), 0);
    EXPECT_EQ(scene.counters.standingTrees, 1);
    Send(w, tree);
    ASSERT_GT(RunUntil([&] { return w->GetState() == WORKER_WORKING; }), 0);
    EXPECT_EQ(w->GetSpriteName().substr(0, 4), "hack");
    // Cutting takes 4 seconds, or 120 steps at 30 a second, with two steps allowed either way.
    EXPECT_NEAR(RunUntil([&] { return tree->GetState() == SOURCE_EXHAUSTED; }) / 30.0f, 4.0f, 2.0f / 30.0f);
    EXPECT_GE(scene.GetCellKindAt(CellOf(kTree)), 0);
    EXPECT_EQ(scene.counters.standingTrees, 0);
    // The door phase is 1 on the way in, -1 while the worker is inside and 0 once he is out again.
    ASSERT_GT(RunUntil([&] { return w->doorPhase == 1; }), 0);
    EXPECT_EQ(w->target, home);
    // The stock is read before he is inside, so the difference of 20 is exactly the load he banks.
    const ResourceAmounts before = scene.stock;
    ASSERT_GT(RunUntil([&] { return w->doorPhase == -1; }), 0);
    EXPECT_EQ(scene.stock[0], before[0] + 20);
    EXPECT_TRUE(w->bag.IsEmpty());
    EXPECT_EQ(w->GetSpriteName().substr(0, 3), "run");
    // Clearing the batch first means the count covers this one Draw, which must add nothing while
    // he is indoors.
    scene.batch.Clear();
    w->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), 0);
    ASSERT_GT(RunUntil([&] { return w->doorPhase == 0; }), 0);
    EXPECT_EQ(w->GetState(), WORKER_WALKING);
}

TEST_F(BuiltLevel, NuggetGivesFiveTimesAndWellStopsBelowIt)
{
    AddHome();
    AddObject(106, "nugget00", kNugget);
    AddObject(106, "well00", kWell);
    AddObject(104, "", kWorker);
    Start();
    // Level "004" starts with its scenario's stock.
    const ResourceAmounts start = scene.stock;
    auto* nugget = First<cSource>(106, "nugget00");
    auto* well = First<cSource>(106, "well00");
    ASSERT_TRUE(nugget && well && workers.size() == 1u);
    cWorker* w = workers[0];
    for (int cycle = 0; cycle < 5; ++cycle) {
        // The worker has to bring the last load home before he can be sent again; the second wait
        // in the loop ends as soon as he has picked up the new one.
        ASSERT_GT(RunUntil([&] { return w->IsFreeForJob(); }), 0) << cycle;
        Send(w, nugget);
        ASSERT_GT(RunUntil([&] { return !w->bag.IsEmpty(); }), 0) << cycle;
    }
    // The fifth load reaches the stock only with this wait. Five loads of 20 give the 100 expected
    // below.
    ASSERT_GT(RunUntil([&] { return w->IsFreeForJob(); }), 0);
    EXPECT_EQ(scene.stock[2], start[2] + 100);
    EXPECT_EQ(nugget->GetState(), SOURCE_EXHAUSTED);
    scene.stock[1] = 50;
    EXPECT_EQ(nugget->CanStartWork(), -1);
    EXPECT_EQ(nugget->HitTest(nugget->GetPosition()), 0);
    for (int cycle = 0; cycle < 2; ++cycle) {
        Send(w, well);
        ASSERT_GT(RunUntil([&] { return w->GetState() == WORKER_WORKING; }), 0);
        // The worker stands 25 units below the well's own position, at (700, 345), and not on it.
        EXPECT_NEAR((w->GetPosition() - (kWell + vec2(0.0f, 25.0f))).Length(), 0.0f, 0.01f);
        ASSERT_GT(RunUntil([&] { return w->IsFreeForJob(); }), 0);
        EXPECT_EQ(well->GetState(), SOURCE_ACTIVE);
    }
    // Two trips of 20 each, and unlike the nugget the well is still active after them.
    EXPECT_EQ(scene.stock[3], start[3] + 40);
}

TEST_F(BuiltLevel, FastWorkersCutTheTreeFasterByTheSpellsFactor)
{
    AddHome();
    AddObject(106, "tree00_2", kTree);
    AddObject(104, "", kWorker);
    Start();
    auto* tree = First<cSource>(106, "tree00_2");
    cWorker* w = workers.at(0);
    // The timer is set high enough to keep the spell running through the walk and the cutting.
    scene.spellTimers[0] = 30.0f;
    Send(w, tree);
    ASSERT_GT(RunUntil([&] { return w->GetState() == WORKER_WORKING; }), 0);
    // 4 / 1.8 is about 2.22 seconds, some 67 steps where an unhurried worker needs 120.
    EXPECT_NEAR(RunUntil([&] { return tree->GetState() == SOURCE_EXHAUSTED; }) / 30.0f, 4.0f / 1.8f,
                2.0f / 30.0f);
}

TEST_F(BuiltLevel, WalledInWorkerIsStrandedAfterLoadAndShowsItsCloudLater)
{
    AddHome();
    AddObject(104, "", kWorker);
    Start();
    // The first start serves to find the worker's cell; the scene is then cleared and the same
    // level started again with walls around that cell.
    const GridCell at = CellOf(kWorker);
    scene.Clear();
    rows.assign(25, kOpen);
    // Walls the eight neighbours and leaves out the middle, where the worker stands. Diagonals are
    // closed too, so there is no way out at a corner.
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            if (dc != 0 || dr != 0)
                rows[static_cast<size_t>(at.row + dr)][static_cast<size_t>(at.column + dc)] = '#';
    workers.clear();
    Start();
    cWorker* w = workers.at(0);
    EXPECT_EQ(w->GetState(), WORKER_STRANDED);
    ASSERT_NE(w->cloud, nullptr);
    // The cloud exists from the start but shows only when its fade timer rises, 4 to 7 seconds
    // later; the extra 0.1 allows for three steps.
    const int shown = RunUntil([&] { return w->cloud->fadeTimer.current > 0.0f; });
    EXPECT_GE(shown / 30.0f, 4.0f);
    EXPECT_LE(shown / 30.0f, 7.1f);
    EXPECT_EQ(w->GetState(), WORKER_STRANDED);
}

TEST_F(BuiltLevel, SourceOfNoKindIsRefusedByTheBuilder)
{
    AddObject(106, "stone00", kTree);
    // The builder is called directly, because here the build is meant to fail and its error text
    // is what counts.
    source.file = "units.lua";
    source.name = "004";
    source.hasGrid = true;
    source.grid = rows;
    kiln::ByteStream stream;
    std::string error;
    EXPECT_FALSE(BuildLevel(source, stream, error));
    EXPECT_NE(error.find("Unknown source type: stone00"), std::string::npos);
}

// The level-bound achievements: the last tree on "014" (where no cloud is shown), the last
// nugget on "023", the fourth frozen worker on "005".
TEST_F(BuiltLevel, LastTreeOnFourteenUnlocksTheWoodcutter)
{
    levelName = "014";
    AddHome();
    AddObject(106, "tree00_1", kTree);
    AddObject(104, "", kWorker);
    Start();
    cWorker* w = workers.at(0);
    Send(w, First<cSource>(106, "tree00_1"));
    ASSERT_GT(RunUntil([&] { return Unlocked("achieve_wood"); }), 0);
    w->SetState(WORKER_STRANDED);
    EXPECT_EQ(w->cloud, nullptr);
}

TEST_F(BuiltLevel, LastNuggetOnTwentyThreeUnlocksTheGoldAchievement)
{
    levelName = "023";
    AddHome();
    AddObject(106, "nugget00", kNugget);
    AddObject(106, "nugget00", kWell);
    Start();
    ObjectList nuggets;
    scene.FindObjectsByTypeName(nuggets, "nugget00", -1);
    ASSERT_EQ(nuggets.size(), 2u);
    EXPECT_EQ(scene.counters.liveNuggets, 2);
    // One nugget is still live after this, so nothing unlocks; exhausting the second brings the
    // count from 1 to 0.
    nuggets[0]->SetState(SOURCE_EXHAUSTED);
    EXPECT_FALSE(Unlocked("achieve_money"));
    nuggets[1]->SetState(SOURCE_EXHAUSTED);
    EXPECT_TRUE(Unlocked("achieve_money"));
}

TEST_F(BuiltLevel, FourthFrozenWorkerOnFiveUnlocksTheIceBlock)
{
    levelName = "005";
    AddHome();
    for (int i = 0; i < 4; ++i)
        AddObject(104, "", kWorker + vec2(30.0f * static_cast<float>(i), 0.0f));
    Start();
    ASSERT_EQ(workers.size(), 4u);
    for (int i = 0; i < 3; ++i)
        workers[static_cast<size_t>(i)]->OnMessage(UNITMSG_FROZEN, 0);
    // Three workers are frozen by now. If this repeated message were counted it would pass for the
    // fourth and unlock too early.
    workers[0]->OnMessage(UNITMSG_FROZEN, 0);
    EXPECT_FALSE(Unlocked("achieve_ice_block")) << "a second freeze counts nothing";
    workers[3]->OnMessage(UNITMSG_FROZEN, 0);
    EXPECT_TRUE(Unlocked("achieve_ice_block"));
}

} // namespace
