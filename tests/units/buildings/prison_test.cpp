/*
 * Checks how a prison takes in a captured worker, counts it and lets it out again. The fixture
 * extends the worker level with one prison at (12, 3) and a separate object attached to it as the
 * exit. Tests that need a prisoner call Capture first, then open the prison by message or directly
 * and read the count, the worker's state and its position.
 */
#include <gtest/gtest.h>

#include "units/buildings/prison.h"
#include "units/messages/unit_messages.h"
#include "units/support/obstacle_kit.h"
#include "units/worker/worker_fixture.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;
using unit_test::Place;

struct Prisons : unit_test::WorkerLevel {
    void SetUp() override
    {
        WorkerLevel::SetUp();
        unit_test::AddObstacleSheets(game);
        prison = Place<cPrison>(scene, "", CellCentre(12, 3));
        exit = scene.CreateObject(1, 0);
        exit->SetPosition(CellCentre(12, 8));
        prison->AttachObject(exit);
    }
    // Captures the worker and flies it in.
    void Capture(cWorker* w)
    {
        // The pointer is cast to cObject* before it is packed, so the message parameter carries
        // the address of that base and not of cPrison.
        w->OnMessage(UNITMSG_CAPTURED, ToParam(static_cast<cObject*>(prison)));
        RunUntil([&] { return w->GetState() == WORKER_IMPRISONED; });
    }

    cPrison* prison = nullptr;
    cObject* exit = nullptr;
};

TEST_F(Prisons, SetUpRegistersTheOnePrison)
{
    EXPECT_EQ(scene.prisonBuilding, prison);
    EXPECT_EQ(prison->GetSpriteName(), "life");
    EXPECT_EQ(prison->GetPrice(), (ResourceAmounts{0, 0, 0, 80}));
    EXPECT_EQ(prison->maxLevel, -1);
    EXPECT_EQ(prison->GetFreePlaces(), 100);
    EXPECT_EQ(prison->footprintWidth, 2);
    EXPECT_EQ(prison->counterOffset, vec2(-30.0f, -10.0f));
    EXPECT_TRUE(prison->IsObjectType(101));
}

TEST_F(Prisons, EmptyPrisonRefusesAndNamesItselfOnly)
{
    EXPECT_EQ(prison->CanStartWork(), -1);
    EXPECT_EQ(prison->GetHintText().find("\n"), std::string::npos);
}

TEST_F(Prisons, CaptureHoldsTheWorkerAndCountsIt)
{
    Capture(worker);
    EXPECT_EQ(worker->GetState(), WORKER_IMPRISONED);
    EXPECT_EQ(prison->prisoners, 1);
    EXPECT_NE(prison->GetHintText().find("\n"), std::string::npos);
    EXPECT_EQ(prison->CanStartWork(), 0);
}

TEST_F(Prisons, OpeningReleasesAtTheExitAndPlaysTheLaser)
{
    Capture(worker);
    prison->OnMessage(GAMEMSG_ACTIVATE, 0);
    EXPECT_EQ(prison->prisoners, 0);
    EXPECT_NE(prison->laser.counter.mode, kiln::ANIM_STOPPED);
    EXPECT_EQ(worker->GetPosition(), exit->GetPosition());
    EXPECT_EQ(worker->target, home);
    // 60 ticks are two seconds at 30 ticks a second, by which time the laser must have stopped by
    // itself.
    scene.Run(60);
    EXPECT_EQ(prison->laser.counter.mode, kiln::ANIM_STOPPED);
}

TEST_F(Prisons, PrisonerWithNoWayHomeStaysCounted)
{
    Capture(worker);
    for (int c = 0; c < 20; ++c)
        scene.grid.SetCellBlocked(c, 7, 1);
    prison->DetachAll();
    exit->SetPosition(CellCentre(12, 3));
    prison->AttachObject(exit);
    // The exit now lies on (12, 3), the one cell of the 20 by 16 grid left open. Home cannot be
    // reached from there, so Open must keep the worker imprisoned and counted instead of dropping
    // it from the total.
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 16; ++r)
            if (r != 3 || c != 12)
                scene.grid.SetCellBlocked(c, r, 1);
    prison->Open();
    EXPECT_EQ(prison->prisoners, 1);
    EXPECT_EQ(worker->GetState(), WORKER_IMPRISONED);
}

} // namespace
