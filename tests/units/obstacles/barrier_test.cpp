/*
 * Checks how barriers are set up by kind, worked away or repaired, clicked and described in their
 * hints. A test places a barrier on a grid cell, puts it in work and ticks it until the tick
 * answers 0, then looks at its state and picture and at the scene's grid, messages and counters.
 * Logs and stones are cleared away, while bridges stay visible once repaired. The footprint has to
 * be marked before a test can see the cell closed and later opened.
 */
#include <gtest/gtest.h>
#include <string>

#include "units/obstacles/barrier.h"
#include "units/support/obstacle_kit.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;
using unit_test::Place;

struct Barriers : ::testing::Test {
    void SetUp() override
    {
        // The sheets are added before any barrier is placed, since the tests expect known kinds to
        // have a picture at once.
        unit_test::AddUnitSheets(game);
        unit_test::AddObstacleSheets(game);
        scene.SetMode(SCENE_PLAY);
    }
    cBarrier* Barrier(const std::string& kind, int column = 4, int row = 4)
    {
        return Place<cBarrier>(scene, kind, CellCentre(column, row));
    }
    // Works the barrier from its arrival to the end, as the worker's ticks do.
    void Work(cBarrier* barrier)
    {
        barrier->SetState(BARRIER_IN_WORK);
        // Ends when a tick answers 0. The limit of 1000 ticks is about 33 seconds, well above the
        // longest work time of 10 seconds or 300 ticks, and keeps a barrier that does not finish
        // from hanging the test.
        for (int i = 0; i < 1000 && barrier->TickWork(1.0f / 30.0f) != 0; ++i) {
        }
    }
    unit_test::TestGame game;
    unit_test::UnitScene scene;
};

// The values expected of one kind. Amounts are in the order wood, food, money, mana, so log00
// costs 50 food and yields 40 wood.
struct BarrierKind {
    const char* type;
    vec2 counterOffset;
    ResourceAmounts price, profit;
    float workTime;
    bool bridge;
};

const BarrierKind kKinds[] = {
    {"log00", {-5, 5}, {0, 50, 0, 0}, {40, 0, 0, 0}, 5.0f, false},
    {"stone00", {-5, 5}, {0, 60, 60, 0}, {0, 0, 0, 0}, 5.0f, false},
    {"stone_big00", {-5, 5}, {0, 120, 120, 0}, {0, 0, 0, 0}, 10.0f, false},
    {"bridge00", {-20, 5}, {80, 0, 0, 0}, {0, 0, 0, 0}, 7.0f, true},
    {"bridge01", {-20, 5}, {80, 0, 0, 0}, {0, 0, 0, 0}, 7.0f, true},
    {"bridge_big00", {-20, 5}, {120, 0, 0, 0}, {0, 0, 0, 0}, 9.0f, true},
    {"bridge_big01", {-20, 5}, {120, 0, 0, 0}, {0, 0, 0, 0}, 9.0f, true},
};

TEST_F(Barriers, KindsBySetUpTable)
{
    // The barriers share one cell and none is worked, so what is checked is the state straight
    // after placing.
    for (const BarrierKind& k : kKinds) {
        SCOPED_TRACE(k.type);
        cBarrier* barrier = Barrier(k.type);
        EXPECT_EQ(barrier->GetState(), BARRIER_STANDING);
        EXPECT_EQ(barrier->GetSpriteName(), "life");
        EXPECT_NE(barrier->GetSprite(), nullptr);
        EXPECT_EQ(barrier->counterOffset, k.counterOffset);
        EXPECT_EQ(barrier->progressOffset, vec2(0.0f, -20.0f));
        EXPECT_EQ(barrier->GetPrice(), k.price);
        EXPECT_EQ(barrier->GetProfit(), k.profit);
        EXPECT_FLOAT_EQ(barrier->workDuration, k.workTime);
        EXPECT_FLOAT_EQ(barrier->GetFadeTime(), 1.0f);
        EXPECT_EQ(cBarrier::IsBridge(barrier), k.bridge);
        EXPECT_TRUE(cBarrier::IsKnownKind(k.type));
    }
}

TEST_F(Barriers, UnknownKindHasNoPictureNoPriceAndNeverFinishes)
{
    cBarrier* odd = Barrier("fence00");
    EXPECT_FALSE(cBarrier::IsKnownKind("fence00"));
    EXPECT_EQ(odd->GetState(), BARRIER_STANDING);
    EXPECT_EQ(odd->GetSprite(), nullptr);
    EXPECT_EQ(odd->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    odd->MarkFootprint(1);
    odd->SetState(BARRIER_IN_WORK);
    // For an unknown kind, 0 means that there is no work to do, not that it is done: the state
    // stays in work and the cell keeps its closed value, -2.
    EXPECT_EQ(odd->TickWork(1.0f / 30.0f), 0);
    EXPECT_EQ(odd->GetState(), BARRIER_IN_WORK);
    EXPECT_EQ(scene.grid.GetCellKindAt({4, 4}), -2);
}

TEST_F(Barriers, WorkCutsTheLogFrameByFrameThenOpensItsCell)
{
    cBarrier* log = Barrier("log00");
    // Closes the cell, so that its opening at the end of the work can be seen.
    log->MarkFootprint(1);
    EXPECT_EQ(scene.counters.standingLogs, 1);
    log->SetState(BARRIER_IN_WORK);
    // The price drops to nothing once work has begun.
    EXPECT_EQ(log->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_EQ(log->TickWork(1.0f / 30.0f), 2);
    // With the tick above this makes 76 ticks, or 2.53 of the 5 seconds. That is just past
    // halfway, where frame 2 is due.
    for (int i = 0; i < 75; ++i)
        log->TickWork(1.0f / 30.0f);
    EXPECT_EQ(log->GetFrame(), 2);
    Work(log);
    EXPECT_EQ(log->GetState(), BARRIER_DONE);
    EXPECT_EQ(log->GetSprite(), nullptr);
    EXPECT_EQ(scene.grid.GetCellKindAt({4, 4}), 0);
    // One notice for the whole piece of work, however many ticks it took.
    EXPECT_EQ(scene.CountInputs(GAMEMSG_PATHS_OPENED), 1);
    EXPECT_EQ(scene.counters.standingLogs, 0);
    EXPECT_EQ(log->HitTest(log->GetPosition() + vec2(0.0f, 10.0f)), 0);
}

TEST_F(Barriers, RepairedBridgeStaysOnItsLastWorkFrame)
{
    cBarrier* bridge = Barrier("bridge00");
    Work(bridge);
    EXPECT_EQ(bridge->GetState(), BARRIER_DONE);
    EXPECT_EQ(bridge->GetSpriteName(), "life");
    // A finished log has no sprite, but a bridge must remain to be seen, so it keeps "life" at
    // frame 4.
    EXPECT_EQ(bridge->GetFrame(), 4);
}

TEST_F(Barriers, ClearedStonesAreCounted)
{
    Work(Barrier("stone00"));
    Work(Barrier("stone_big00", 6, 4));
    EXPECT_EQ(scene.counters.barriersRemoved, 2);
}

TEST_F(Barriers, UsedOrFinishedBarrierIsNotClicked)
{
    cBarrier* stone = Barrier("stone00");
    const vec2 inside = stone->GetPosition() + vec2(0.0f, 10.0f);
    EXPECT_EQ(stone->HitTest(inside), 1);
    // Taking the place is enough to stop clicks; the work itself has not begun.
    stone->TakePlace();
    EXPECT_EQ(stone->HitTest(inside), 0);
}

TEST_F(Barriers, HintShowsPriceAndProfitOrTheWorkInHand)
{
    cBarrier* log = Barrier("log00");
    const std::string standing = log->GetHintText();
    EXPECT_NE(standing.find(": "), std::string::npos);
    // Counts the parts by their separators: a log has a price and a profit, so a second ": " must
    // follow the first. The bridge below has no profit and must have exactly one.
    EXPECT_NE(standing.find(": ", standing.find(": ") + 1), std::string::npos);
    log->SetState(BARRIER_IN_WORK);
    EXPECT_EQ(log->GetHintText().find(": "), std::string::npos);
    cBarrier* bridge = Barrier("bridge00", 6, 4);
    const std::string priceOnly = bridge->GetHintText();
    EXPECT_NE(priceOnly.find(": "), std::string::npos);
    EXPECT_EQ(priceOnly.find(": ", priceOnly.find(": ") + 1), std::string::npos);
}

} // namespace
