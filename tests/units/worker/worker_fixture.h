#pragma once
// A small level for the worker tests: the home at the top left with its door below it, a
// worker in the open, and helpers to run the play step until something happens.
#include <functional>

#include <gtest/gtest.h>

#include "support/steps.h"
#include "units/support/unit_scene.h"

namespace unit_test
{

struct WorkerLevel : ::testing::Test {
    void SetUp() override
    {
        game.RandomState() = 12345u;
        AddUnitSheets(game);
        scene.SetMode(SCENE_PLAY);
        home = scene.Home(CellCentre(2, 2));
        door = scene.CreateObject(1, 0);
        door->SetPosition(CellCentre(3, 6));
        home->AttachObject(door);
        worker = scene.Worker(CellCentre(8, 8));
    }

    // Steps until the condition holds; the number of steps taken, or -1 after the limit.
    int RunUntil(const std::function<bool()>& done, int limit = 3000)
    {
        return kiln_test::TicksUntil(scene, done, limit);
    }
    // Sends the worker to the object with the price already paid, as the order dispatch does.
    void Send(cWorker* w, cObject* target, ResourceAmounts paid = {0, 0, 0, 0})
    {
        ASSERT_TRUE(scene.grid.MoveManTo(w, target, 0));
        w->payment = paid;
    }

    TestGame game;
    UnitScene scene;
    cBuild* home = nullptr;
    cObject* door = nullptr;
    cWorker* worker = nullptr;
};

} // namespace unit_test
