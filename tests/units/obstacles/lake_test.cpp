/*
 * Checks how a lake opens its cells to walkers when frozen and closes them again on thawing.
 * Freezing takes effect at once, but a thaw goes through a state of its own that a later scene
 * update ends, provided no worker stands on the ice. The fixture's lake on cell (5, 5) is followed
 * through its state, its picture, its snow and the messages in the scene's inputs.
 */
#include <gtest/gtest.h>

#include "units/obstacles/lake.h"
#include "units/support/obstacle_kit.h"

namespace
{

using unit_test::CellCentre;
using unit_test::Place;

struct Lakes : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddObstacleSheets(game);
        scene.SetMode(SCENE_PLAY);
        lake = Place<cLake>(scene, "lake00", CellCentre(5, 5));
        lake->MarkFootprint(1);
        // Drops what placing and marking put in, so the message counts in the tests start from
        // nothing.
        scene.inputs.clear();
    }
    // Looks at the middle cell as a sample of the footprint; -2 is the value of a closed cell.
    bool Blocked() { return scene.grid.GetCellKindAt({5, 5}) == -2; }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
    cLake* lake = nullptr;
};

TEST_F(Lakes, OpenWaterShowsNothingInPlayAndIsNeverClicked)
{
    EXPECT_EQ(lake->GetState(), LAKE_WATER);
    EXPECT_EQ(lake->footprintWidth, 3);
    EXPECT_EQ(lake->footprintHeight, 3);
    // Water has a state but no sprite of its own in play.
    EXPECT_EQ(lake->GetSprite(), nullptr);
    EXPECT_EQ(lake->HitTest(lake->GetPosition() + kiln::vec2(0.0f, 10.0f)), 0);
    EXPECT_TRUE(Blocked());
}

TEST_F(Lakes, FreezeOpensTheCellsWithSnowThenThawCloses)
{
    lake->SetFrozen(true);
    EXPECT_EQ(lake->GetState(), LAKE_FROZEN);
    EXPECT_EQ(lake->GetSpriteName(), "freeze");
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(scene.CountInputs(GAMEMSG_PATHS_OPENED), 1);
    for (const Effect& snow : lake->snow)
        EXPECT_TRUE(snow.IsEnabled());
    lake->SetFrozen(false);
    EXPECT_EQ(lake->GetState(), LAKE_THAWING);
    // The cells close as soon as the thaw begins, while the ice is still shown. The picture goes
    // with the update that ends the thaw.
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(scene.CountInputs(GAMEMSG_PATHS_CLOSED), 1);
    EXPECT_EQ(lake->GetSpriteName(), "freeze");
    for (const Effect& snow : lake->snow)
        EXPECT_FALSE(snow.IsEnabled());
    scene.FixedUpdate();
    EXPECT_EQ(lake->GetState(), LAKE_WATER);
    EXPECT_EQ(lake->GetSprite(), nullptr);
}

TEST_F(Lakes, WorkerOnTheIceHoldsTheThawUntilItWalksOff)
{
    // Cell (6, 6) is the corner of the 3 by 3 footprint around (5, 5), so the whole footprint
    // counts and not just its middle.
    cWorker* worker = scene.Worker(CellCentre(6, 6));
    lake->SetFrozen(true);
    lake->SetFrozen(false);
    scene.Run(5);
    EXPECT_EQ(lake->GetState(), LAKE_THAWING);
    worker->SetPosition(CellCentre(12, 12));
    scene.FixedUpdate();
    EXPECT_EQ(lake->GetState(), LAKE_WATER);
}

TEST_F(Lakes, OnlyWorkersHoldTheThaw)
{
    // A man that is not a cWorker, standing on the middle cell. One update must still end the
    // thaw.
    auto* other = new cMan(&scene);
    other->layer = 6;
    scene.AddObject(other, 0);
    other->SetPosition(CellCentre(5, 5));
    lake->SetFrozen(true);
    lake->SetFrozen(false);
    scene.FixedUpdate();
    EXPECT_EQ(lake->GetState(), LAKE_WATER);
}

TEST_F(Lakes, EditorShowsTheIceOfOpenWater)
{
    // The mode is changed before the second lake is placed, since it decides whether open water
    // has a picture and can be clicked.
    scene.SetMode(SCENE_EDITOR);
    cLake* edited = Place<cLake>(scene, "lake00", CellCentre(12, 5));
    EXPECT_EQ(edited->GetSpriteName(), "freeze");
    EXPECT_EQ(edited->HitTest(edited->GetPosition() + kiln::vec2(0.0f, 10.0f)), 1);
}

TEST_F(Lakes, UnknownKindTakesPartWithOneCellAndNoSnow)
{
    cLake* odd = Place<cLake>(scene, "pond", CellCentre(12, 5));
    EXPECT_EQ(odd->GetState(), LAKE_WATER);
    EXPECT_EQ(odd->footprintWidth, 1);
    // With no emitter to switch on, freezing must still change the state.
    EXPECT_EQ(odd->snow[0].emitter, nullptr);
    odd->SetFrozen(true);
    EXPECT_EQ(odd->GetState(), LAKE_FROZEN);
    EXPECT_EQ(odd->GetSprite(), nullptr);
}

} // namespace
