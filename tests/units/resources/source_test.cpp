/*
 * Checks the sources that workers harvest: nuggets that wear down, wells that do not run out and
 * trees that fall and can grow back. WorkCycle drives one harvest by setting the busy state and
 * ticking until the answer is 0; the source then turns active again or exhausted, depending on the
 * stages it has left. Trees also open or close their cell and are counted by the scene, so
 * placing, felling and regrowing show in the grid, the messages and the counters. Shaking, swaying
 * and pulsing are advanced by scene updates instead of work ticks.
 */
#include <gtest/gtest.h>
#include <string>

#include "units/support/unit_scene.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;
using unit_test::TestGame;
using unit_test::UnitScene;

struct Sources : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        // The table below also has a second kind of tree, whose sheet is added here before a
        // source asks for it.
        game.AddSheet("tree01", 1, 0.0f, {90.0f, 120.0f});
        scene.SetMode(SCENE_PLAY);
    }
    // Works the source through one whole cycle; the work-done notices it answered.
    void WorkCycle(cSource* source)
    {
        source->SetState(SOURCE_BUSY);
        // Ends when the source answers 0, so it must be given a source that can finish. A work
        // time of 4 seconds takes about 120 ticks.
        while (source->TickWork(1.0f / 30.0f) != 0) {
        }
    }
    TestGame game;
    UnitScene scene;
};

// The values expected of one kind. The stage is the number of harvests left: 5 for a nugget, 1 for
// a tree and -1 for a well, which has no limit.
struct KindCase {
    const char* type;
    int kind;
    const char* life;
    bool hasDone;
    vec2 progressOffset, counterOffset;
    float workTime;
    int stage;
    ResourceAmounts price, profit;
    const char* shadow;
};

const KindCase kKinds[] = {
    {"nugget00",
     SOURCE_NUGGET,
     "nugget00",
     false,
     {0, -20},
     {-10, 10},
     4.7f,
     5,
     {0, 10, 0, 0},
     {0, 0, 20, 0},
     "nugget00_sh"},
    {"well00",
     SOURCE_WELL,
     "well00",
     false,
     {0, -20},
     {0, 10},
     4.7f,
     -1,
     {0, 0, 0, 0},
     {0, 0, 0, 20},
     "well00_sh"},
    {"tree00",
     SOURCE_TREE,
     "tree00",
     true,
     {-20, -20},
     {-30, 15},
     4.0f,
     1,
     {0, 10, 0, 0},
     {20, 0, 0, 0},
     "tree00_sh"},
    {"tree01",
     SOURCE_TREE,
     "tree01",
     true,
     {-20, -20},
     {-30, 15},
     4.0f,
     1,
     {0, 10, 0, 0},
     {20, 0, 0, 0},
     "tree01_sh"},
};

TEST_F(Sources, KindsBySetUpTable)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.type);
        cSource* s = scene.Source(c.type, CellCentre(5, 5));
        EXPECT_EQ(s->kind, c.kind);
        EXPECT_EQ(s->GetState(), SOURCE_ACTIVE);
        EXPECT_EQ(s->GetSpriteName(), "life");
        // Trees alone have a "done" picture, the stump; nuggets and wells do with "life".
        EXPECT_EQ(s->sprites.count("done"), c.hasDone ? 1u : 0u);
        EXPECT_EQ(s->progressOffset, c.progressOffset);
        EXPECT_EQ(s->counterOffset, c.counterOffset);
        EXPECT_FLOAT_EQ(s->workDuration, c.workTime);
        EXPECT_EQ(s->stage, c.stage);
        EXPECT_EQ(s->GetPrice(), c.price);
        EXPECT_EQ(s->GetProfit(), c.profit);
        EXPECT_EQ(cSource::ShadowName(c.type), c.shadow);
        // The kinds are placed on the same cell in turn, so the last one is taken out, and an
        // update run, before the next arrives.
        scene.RemoveObject(s);
        scene.FixedUpdate();
    }
    // The name is cut at the first underscore before "_sh" is added, so variants of a tree share
    // one shadow.
    EXPECT_EQ(cSource::ShadowName("tree00_big_old"), "tree00_sh");
}

TEST_F(Sources, CrossFadeAndReachRadiusByKind)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(3, 3));
    cSource* well = scene.Source("well00", CellCentre(6, 3));
    cSource* tree = scene.Source("tree00", CellCentre(9, 3));
    EXPECT_FLOAT_EQ(nugget->GetFadeTime(), 1.0f);
    EXPECT_FLOAT_EQ(tree->GetFadeTime(), 0.3f);
    EXPECT_FLOAT_EQ(well->GetReachRadius(), 0.0f);
    // A third of 150, that is 50. The well has no reach and instead offers a point 25 above its
    // own position, while a tree is approached at its position.
    EXPECT_FLOAT_EQ(tree->GetReachRadius(), 150.0f / 3.0f);
    EXPECT_FLOAT_EQ(nugget->GetReachRadius(), 20.0f);
    EXPECT_EQ(well->GetApproachPoints().front(), well->GetPosition() + vec2(0.0f, 25.0f));
    EXPECT_EQ(tree->GetApproachPoints().front(), tree->GetPosition());
}

TEST_F(Sources, UnknownTypeIsAnInertSource)
{
    // A barrier's type name, which means nothing to a source: it gets no sprites, no profit and no
    // stages, and its work ends on the first tick.
    cSource* stone = scene.Source("stone00", CellCentre(3, 3));
    EXPECT_EQ(stone->kind, SOURCE_NONE);
    EXPECT_TRUE(stone->sprites.empty());
    EXPECT_EQ(stone->GetProfit(), (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_EQ(stone->stage, -1);
    EXPECT_EQ(stone->TickWork(1.0f), 0);
}

TEST_F(Sources, NuggetWearsOneFramePerCycle)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(3, 3));
    EXPECT_EQ(scene.counters.liveNuggets, 1);
    for (int cycle = 1; cycle <= 5; ++cycle) {
        WorkCycle(nugget);
        EXPECT_EQ(nugget->GetFrame(), cycle);
        // The frame equals the harvests done so far. After the fifth the stages are used up, and
        // the nugget leaves the live count and can be neither worked nor clicked.
        EXPECT_EQ(nugget->GetState(), cycle < 5 ? SOURCE_ACTIVE : SOURCE_EXHAUSTED);
    }
    EXPECT_EQ(scene.counters.liveNuggets, 0);
    EXPECT_EQ(nugget->CanStartWork(), -1);
    EXPECT_EQ(nugget->HitTest(nugget->GetPosition() + vec2(0.0f, 10.0f)), 0);
}

TEST_F(Sources, WellShowsItsLastFrameFromTheFirstCycleOn)
{
    cSource* well = scene.Source("well00", CellCentre(3, 3));
    for (int cycle = 0; cycle < 4; ++cycle) {
        WorkCycle(well);
        EXPECT_EQ(well->GetState(), SOURCE_ACTIVE);
        // Later harvests do not move the frame on, as a well has no stages to count down.
        EXPECT_EQ(well->GetFrame(), 1);
    }
}

TEST_F(Sources, FallenTreeFreesItsCellThenTellsTheLevel)
{
    cSource* tree = scene.Source("tree00", CellCentre(4, 4));
    EXPECT_EQ(scene.grid.GetCellKindAt({4, 4}), -2);
    EXPECT_EQ(scene.CountInputs(GAMEMSG_PATHS_CLOSED), 1);
    EXPECT_EQ(scene.counters.standingTrees, 1);
    // Drops the message sent when the tree closed its cell, so the count below is about the
    // felling.
    scene.inputs.clear();
    // A tree has one stage, so a single harvest fells it.
    WorkCycle(tree);
    EXPECT_EQ(tree->GetState(), SOURCE_EXHAUSTED);
    EXPECT_EQ(tree->GetSpriteName(), "done");
    EXPECT_EQ(scene.grid.GetCellKindAt({4, 4}), 0);
    EXPECT_EQ(scene.CountInputs(GAMEMSG_PATHS_OPENED), 1);
    EXPECT_EQ(scene.counters.standingTrees, 0);
    EXPECT_EQ(tree->HitTest(tree->GetPosition()), 0);
}

TEST_F(Sources, RegrownTreeStandsAndCountsAgain)
{
    cSource* tree = scene.Source("tree00", CellCentre(4, 4));
    WorkCycle(tree);
    // Felling used up the stage, so it is given back before the tree becomes active. Going active
    // closes the cell and counts the tree again.
    tree->SetStage(1);
    tree->SetRegrowing(true);
    tree->SetState(SOURCE_ACTIVE);
    EXPECT_EQ(scene.counters.standingTrees, 1);
    EXPECT_EQ(scene.grid.GetCellKindAt({4, 4}), -2);
    EXPECT_TRUE(tree->leaves.IsEnabled());
    // A little over 3 seconds, by the end of which the leaves of the regrowth have stopped.
    scene.Run(92);
    EXPECT_FALSE(tree->leaves.IsEnabled());
}

TEST_F(Sources, BusySourceIsNotHitAndHasNoPrice)
{
    cSource* tree = scene.Source("tree00", CellCentre(4, 4));
    EXPECT_EQ(tree->HitTest(CellCentre(4, 4)), 1);
    EXPECT_EQ(tree->HitTest(CellCentre(6, 4)), 0);
    tree->TakePlace();
    EXPECT_EQ(tree->HitTest(CellCentre(4, 4)), 0);
    // Gives the place back so that the goblin alone is what blocks the click that follows.
    tree->ReleasePlace();
    tree->goblinHere = true;
    EXPECT_EQ(tree->HitTest(CellCentre(4, 4)), 0);
    tree->SetState(SOURCE_BUSY);
    EXPECT_EQ(tree->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
}

TEST_F(Sources, ShakeThrowsChipsAwayFromTheHitter)
{
    cSource* tree = scene.Source("tree00", CellCentre(4, 4));
    // The hitter stands 30 to the left, so the chips fly right and the shake starts at phase 0.
    // From the other side the speed is negative and the phase is 1.
    tree->Shake(tree->GetPosition() - vec2(30.0f, 0.0f));
    EXPECT_FLOAT_EQ(tree->shakePhase, 0.0f);
    EXPECT_GT(tree->sparks.emitter->velocityLow.x, 0.0f);
    EXPECT_TRUE(tree->sparks.IsEnabled());
    scene.FixedUpdate();
    // The chips are a burst of one tick; another shake switches them on again.
    EXPECT_FALSE(tree->sparks.IsEnabled());
    tree->Shake(tree->GetPosition() + vec2(30.0f, 0.0f));
    EXPECT_FLOAT_EQ(tree->shakePhase, 1.0f);
    EXPECT_LT(tree->sparks.emitter->velocityLow.x, 0.0f);
    const float from = tree->shakeFrom;
    scene.FixedUpdate();
    // The swing shrinks by a tenth on each update: 1 would become 0.9 and then 0.81.
    EXPECT_FLOAT_EQ(tree->shakeFrom, from * 0.9f);
}

TEST_F(Sources, SwayTurnsBackAtBothEnds)
{
    cSource* tree = scene.Source("tree00", CellCentre(4, 4));
    // Just short of the end, so the next step would pass 1. The phase must stop at exactly 1 and
    // the speed turn negative, with the angle at its limit of 0.1.
    tree->swayPhase = 0.999f;
    scene.FixedUpdate();
    EXPECT_FLOAT_EQ(tree->swayPhase, 1.0f);
    EXPECT_LT(tree->swaySpeed, 0.0f);
    EXPECT_NEAR(tree->SwayAngle(), 0.1f, 1e-5f);
}

TEST_F(Sources, WellPulseSwingsBetweenItsBounds)
{
    cSource* well = scene.Source("well00", CellCentre(4, 4));
    // Each starts at the far end of the expected range, so the values sampled over 300 ticks, or
    // 10 seconds, have to pull them to 0.3 and 1.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 300; ++i) {
        scene.FixedUpdate();
        low = std::min(low, well->pulseTween.current);
        high = std::max(high, well->pulseTween.current);
    }
    EXPECT_NEAR(low, 0.3f, 1e-4f);
    EXPECT_NEAR(high, 1.0f, 1e-4f);
}

TEST_F(Sources, GameOverTreeEndsLevelElevenWhileTheStoneStands)
{
    scene.levelName = "011";
    cObject* stone = scene.CreateObject(1, 0);
    stone->SetName("stone_game_over");
    cSource* tree = scene.Source("tree00", CellCentre(4, 4));
    tree->SetName("tree_game_over");
    cSource* harmless = scene.Source("tree00", CellCentre(8, 4));
    harmless->SetName("tree_game_over");
    // With the stone in state 2, felling a tree of that name must not end the game. The harmless
    // tree goes first, since the stone's state is then changed for the second one.
    stone->state = 2;
    WorkCycle(harmless);
    EXPECT_TRUE(scene.gameOverText.empty());
    stone->state = 1;
    WorkCycle(tree);
    // The message is looked for after an update, not straight after the tree falls.
    scene.FixedUpdate();
    EXPECT_EQ(scene.CountQueued(WIDMSG_ALL_TASKS_DONE, 0), 1);
}

TEST_F(Sources, HintShowsPriceAndProfitOrTheWorkInHand)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(4, 4));
    const std::string idle = nugget->GetHintText();
    EXPECT_NE(idle.find(": "), std::string::npos);
    // In work the price is gone and the hint names the work, so no ": " remains.
    nugget->SetState(SOURCE_BUSY);
    const std::string busy = nugget->GetHintText();
    EXPECT_EQ(busy.find(": "), std::string::npos);
}

} // namespace
