// The column the bandits march in on the level's route: forming it after loading, closing
// it up behind a bandit that leaves it, falling in at its end, and the route's next point.
#include <gtest/gtest.h>

#include <vector>

#include "level/support/level_kit.h"
#include "units/enemies/bandit.h"
#include "units/enemies/base_enemy.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;
using level_test::CellCentre;
using level_test::TestVorn;

struct Column : ::testing::Test {
    void SetUp() override { level_test::PaintAll(scene, 0); }
    cObject* Point(int column, int row)
    {
        cObject* p = scene.CreateObject(UNIT_WAYPOINT, 0);
        p->SetPosition(CellCentre(scene, column, row));
        return p;
    }
    cBandit* Bandit(int column, int row)
    {
        auto* b = static_cast<cBandit*>(scene.CreateObject(UNIT_BANDIT, 0));
        b->SetPosition(CellCentre(scene, column, row));
        b->SetType("bandit");
        return b;
    }
    // The bandits whose target is a route point: the heads of columns.
    int Leaders(const std::vector<cBandit*>& bandits)
    {
        int n = 0;
        for (cBandit* b : bandits)
            n += b->target && b->target->IsObjectType(UNIT_WAYPOINT);
        return n;
    }
    // Every bandit's chain of targets ends at a route point.
    bool AllReachTheRoute(const std::vector<cBandit*>& bandits)
    {
        for (cBandit* b : bandits) {
            cObject* link = b;
            for (size_t i = 0; i <= bandits.size() && link && link->IsObjectType(UNIT_BANDIT); ++i)
                link = static_cast<cBandit*>(link)->target;
            if (!link || !link->IsObjectType(UNIT_WAYPOINT))
                return false;
        }
        return true;
    }

    TestVorn scene;
};

TEST_F(Column, NextRoutePointWrapsAndKnowsOnlyTheRoute)
{
    cObject* a = Point(2, 2);
    cObject* b = Point(8, 2);
    cObject* c = Point(8, 8);
    cObject* stray = Point(2, 8);
    EXPECT_EQ(scene.GetNextRoutePoint(a), nullptr) << "an empty route";
    scene.routePoints = {a, b, c};
    EXPECT_EQ(scene.GetNextRoutePoint(a), b);
    EXPECT_EQ(scene.GetNextRoutePoint(b), c);
    EXPECT_EQ(scene.GetNextRoutePoint(c), a);
    EXPECT_EQ(scene.GetNextRoutePoint(stray), nullptr);
    EXPECT_EQ(scene.GetNextRoutePoint(nullptr), nullptr);
}

TEST_F(Column, LinkPassListsTheWaypointsAndFormsTheColumn)
{
    cBandit* first = Bandit(4, 6);
    cObject* a = Point(2, 2);
    cBandit* second = Bandit(5, 6);
    cObject* b = Point(8, 2);
    cBandit* third = Bandit(6, 6);
    scene.AfterLoad();
    EXPECT_EQ(scene.routePoints, (std::vector<cObject*>{a, b}));
    EXPECT_EQ(first->target, a);
    EXPECT_EQ(second->target, first);
    EXPECT_EQ(third->target, second);
    EXPECT_EQ(first->GetState(), ENEMY_WALKING);
}

TEST_F(Column, NoRouteNoColumn)
{
    cBandit* first = Bandit(4, 6);
    cBandit* second = Bandit(5, 6);
    scene.FormColumn(UNIT_BANDIT);
    EXPECT_EQ(first->target, nullptr);
    EXPECT_EQ(second->target, nullptr);
}

TEST_F(Column, FollowerTakesOverTheTargetOfOneThatLeaves)
{
    cObject* a = Point(2, 2);
    Point(12, 2);
    std::vector<cBandit*> bandits{Bandit(4, 6), Bandit(5, 6), Bandit(6, 6)};
    scene.AfterLoad();
    scene.AdvanceFollower(bandits[0]);
    EXPECT_EQ(bandits[1]->target, a);
    EXPECT_EQ(bandits[2]->target, bandits[1]);
}

TEST_F(Column, JoinerFallsInAtTheEndOrWalksToTheNearestPoint)
{
    Point(2, 2);
    cObject* nearest = Point(12, 9);
    std::vector<cBandit*> bandits{Bandit(4, 6), Bandit(5, 6), Bandit(13, 10)};
    scene.AfterLoad();
    // The third leaves the column; joining again it follows the end, the second.
    bandits[2]->SetTarget(nullptr, 0);
    scene.JoinColumn(bandits[2]);
    EXPECT_EQ(bandits[2]->target, bandits[1]);
    // A lone bandit walks to the nearest route point.
    bandits[1]->target = nullptr;
    bandits[2]->target = nullptr;
    bandits[0]->target = bandits[1];
    bandits[1]->target = bandits[2];
    bandits[2]->target = bandits[0];
    cBandit* lone = Bandit(11, 9);
    scene.JoinColumn(lone);
    EXPECT_EQ(lone->target, nearest) << "every other one is followed";
}

// Two bandits seize workers one after the other; both rejoin, and the column still has one
// head with every bandit behind it.
TEST_F(Column, TwoCapturesInOneSecondLeaveOneLeader)
{
    Point(2, 2);
    Point(14, 2);
    std::vector<cBandit*> bandits{Bandit(4, 6), Bandit(5, 6), Bandit(6, 6)};
    auto* w1 = static_cast<cWorker*>(scene.CreateObject(UNIT_WORKER, 0));
    auto* w2 = static_cast<cWorker*>(scene.CreateObject(UNIT_WORKER, 0));
    w1->SetPosition(CellCentre(scene, 4, 9));
    w2->SetPosition(CellCentre(scene, 6, 9));
    scene.AfterLoad();
    scene.AdvanceFollower(bandits[0]);
    ASSERT_TRUE(scene.MoveManTo(bandits[0], w1, 0));
    scene.AdvanceFollower(bandits[1]);
    ASSERT_TRUE(scene.MoveManTo(bandits[1], w2, 0));
    EXPECT_EQ(Leaders(bandits), 1);
    scene.JoinColumn(bandits[0]);
    EXPECT_NE(bandits[0]->target, bandits[1]) << "a bandit off seizing is no end of the column";
    scene.JoinColumn(bandits[1]);
    EXPECT_EQ(Leaders(bandits), 1);
    EXPECT_TRUE(AllReachTheRoute(bandits));
}

TEST_F(Column, KillSpellRestartsEveryCampsWait)
{
    auto* camp = static_cast<cBaseEnemy*>(scene.CreateObject(UNIT_BASE_ENEMY, 0));
    camp->SetTag("8;3");
    camp->SetType("goblin_wood");
    camp->releaseTimer.Start(5.0f);
    camp->releaseTimer.Step(1.0f);
    scene.StartBonus(4);
    EXPECT_FLOAT_EQ(camp->releaseTimer.elapsed, 0.0f);
    EXPECT_FLOAT_EQ(camp->releaseTimer.duration, 0.0f);
    EXPECT_FLOAT_EQ(camp->releaseTimer.end, 0.0f);
}

} // namespace
