/*
 * Checks the level's home building, which stands finished from the start, takes no work, costs
 * nothing and is hit on the cells of its footprint.
 */
#include <gtest/gtest.h>

#include "units/support/unit_scene.h"

namespace
{

using unit_test::CellCentre;
using unit_test::TestGame;
using unit_test::UnitScene;

struct HomeBase : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        game.AddSheet("base00_flag", 4, 8.0f);
        scene.SetMode(SCENE_PLAY);
        home = scene.Home(CellCentre(2, 2));
    }
    TestGame game;
    UnitScene scene;
    cBuild* home = nullptr;
};

TEST_F(HomeBase, StandsReadyAsTheLevelsHome)
{
    EXPECT_EQ(home->GetState(), BUILD_READY);
    EXPECT_EQ(home->GetSpriteName(), "0");
    EXPECT_EQ(home->level, 0);
    EXPECT_EQ(home->maxLevel, 0);
    EXPECT_EQ(home->footprintWidth, 3);
    EXPECT_EQ(home->footprintHeight, 3);
    EXPECT_EQ(home->GetFreePlaces(), 1000);
    EXPECT_EQ(scene.GetHomeBuilding(), home);
    // The home is already at its top level, 0, so there is nothing to start.
    EXPECT_EQ(home->CanStartWork(), -1);
    EXPECT_EQ(home->TickWork(1.0f), 0);
    EXPECT_TRUE(home->GetHintText().empty());
    EXPECT_EQ(home->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_EQ(home->progressOffset, kiln::vec2(0.0f, -50.0f));
    EXPECT_TRUE(home->IsObjectType(101) && home->IsObjectType(10) && !home->IsObjectType(104));
}

TEST_F(HomeBase, FlagWavesOverTheHome)
{
    EXPECT_EQ(home->flagSprite.counter.mode, kiln::ANIM_LOOP_FORWARD);
    // The flag loops, so the number of steps must not make a whole round, which would end on frame
    // 0 again.
    scene.Run(8);
    EXPECT_NE(home->flagSprite.counter.frame, 0);
}

TEST_F(HomeBase, SecondHomeLeavesTheFirst)
{
    cBuild* second = scene.Home(CellCentre(10, 10));
    EXPECT_EQ(scene.GetHomeBuilding(), home);
    EXPECT_NE(second, home);
}

TEST_F(HomeBase, HitOnItsCellsUnlessAWorkerIsIn)
{
    // From cell (2, 2) the footprint covers 2 to 4 each way: (4, 4) is its last cell and (5, 4)
    // lies just outside.
    EXPECT_EQ(home->HitTest(CellCentre(4, 4)), 1);
    EXPECT_EQ(home->HitTest(CellCentre(5, 4)), 0);
    // One place taken out of 1000 is enough to turn the click away.
    home->TakePlace();
    EXPECT_EQ(home->HitTest(CellCentre(3, 3)), 0);
}

} // namespace
