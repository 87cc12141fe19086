/*
 * Checks the life of a worker's cloud: where it sits, when it fades in and out, what it draws, and
 * that it is neither found by type number nor saved. The fixture seeds the generator, registers
 * the sheets and enters play mode before a cloud is spawned. Times are counted in fixed steps, 30
 * to the second.
 */
#include <gtest/gtest.h>

#include "units/support/unit_scene.h"

namespace
{

using unit_test::TestGame;
using unit_test::UnitScene;

struct Clouds : ::testing::Test {
    void SetUp() override
    {
        game.RandomState() = 777u;
        unit_test::AddUnitSheets(game);
        scene.SetMode(SCENE_PLAY);
    }
    // Declared before the scene, so the game is built first and destroyed last.
    TestGame game;
    UnitScene scene;
};

TEST_F(Clouds, SitBesideTheirPointTowardTheMiddle)
{
    EXPECT_FLOAT_EQ(cWorkerCloud::SideOffset(511.0f), 30.0f);
    EXPECT_FLOAT_EQ(cWorkerCloud::SideOffset(512.0f), -30.0f);
}

TEST_F(Clouds, NoneInTheEditorAndNotFoundByTheirType)
{
    cWorkerCloud* cloud = SpawnWorkerCloud(&scene, {100.0f, 100.0f});
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetType(), "worker_cloud");
    EXPECT_EQ(cloud->layer, 9);
    ObjectList found;
    scene.FindObjectsByType(found, 130, -1);
    EXPECT_TRUE(found.empty());
    scene.SetMode(SCENE_EDITOR);
    EXPECT_EQ(SpawnWorkerCloud(&scene, {100.0f, 100.0f}), nullptr);
}

// Hidden 4 to 7 s, a 1 s fade in, shown 8 s from the step after, a fade out, then hidden 18
// to 25 s.
TEST_F(Clouds, ShowAndHideByTurns)
{
    cWorkerCloud* cloud = SpawnWorkerCloud(&scene, {100.0f, 100.0f});
    // Shared by all the runUntil calls, so each returns the time since the spawn, and the limit of
    // 3000 steps (100 s) covers the whole test.
    int step = 0;
    auto runUntil = [&](bool shown) {
        while (cloud->shown != shown && step < 3000) {
            scene.FixedUpdate();
            ++step;
        }
        return step / 30.0f;
    };
    const float in = runUntil(true);
    EXPECT_GE(in, 4.0f);
    EXPECT_LE(in, 7.0f + 0.1f);
    scene.Run(30);
    step += 30;
    EXPECT_NEAR(cloud->fadeTimer.current, 1.0f, 1e-4f);
    const float out = runUntil(false);
    EXPECT_NEAR(out - in, 8.0f, 0.1f);
    const float again = runUntil(true);
    EXPECT_GE(again - out, 18.0f);
    EXPECT_LE(again - out, 25.1f);
}

TEST_F(Clouds, DrawNothingWhileHidden)
{
    cWorkerCloud* cloud = SpawnWorkerCloud(&scene, {100.0f, 100.0f});
    scene.batch.Clear();
    cloud->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), 0);
    cloud->fadeTimer.current = 1.0f;
    cloud->Draw();
    EXPECT_GT(scene.batch.CommandCount(), 0);
}

} // namespace

namespace
{

TEST_F(Clouds, AreNotSavedWithTheLevel)
{
    // Being stranded gives the worker a cloud, so there is one to leave out of the save.
    scene.Worker({100.0f, 100.0f})->SetState(WORKER_STRANDED);
    kiln::ByteStream stream;
    scene.SaveLevel(stream, 100);
    scene.LoadLevel(stream, 100);
    ObjectList clouds;
    // Searched by name, because a search for type 130 finds no cloud even when one exists. The
    // worker count below shows that the load did bring objects back.
    scene.FindObjectsByTypeName(clouds, "worker_cloud", -1);
    EXPECT_TRUE(clouds.empty());
    ObjectList workers;
    scene.FindObjectsByType(workers, 104, -1);
    EXPECT_EQ(workers.size(), 1u);
}

} // namespace
