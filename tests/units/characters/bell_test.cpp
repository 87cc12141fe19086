/*
 * Checks the swing animation of a bell and the alarm it raises. The fixture places one bell at
 * rest, and the tests ring it and step the scene until the animation stops. SwingStarts turns the
 * frames seen on the way into a list with one entry for each swing, so the number of swings and
 * the frame each begins on can be compared at once.
 */
#include <gtest/gtest.h>

#include "units/characters/bell.h"
#include "units/support/obstacle_kit.h"

namespace
{

using unit_test::CellCentre;
using unit_test::Place;

struct Bells : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddObstacleSheets(game);
        scene.SetMode(SCENE_PLAY);
        bell = Place<cBell>(scene, "bell00", CellCentre(10, 10));
    }
    // Frames the swing shows until it rests again, the starting frame of each swing.
    std::vector<int> SwingStarts()
    {
        std::vector<int> starts;
        int last = bell->bellSwing.counter.frame;
        starts.push_back(last);
        // The limit of 300 ticks ends the loop even if the bell never comes to rest.
        for (int i = 0; i < 300 && bell->bellSwing.counter.mode != kiln::ANIM_STOPPED; ++i) {
            scene.FixedUpdate();
            const int frame = bell->bellSwing.counter.frame;
            // Frames rise within a swing, so a lower number than before means the animation has
            // wrapped and a new swing has begun.
            if (frame < last)
                starts.push_back(frame);
            last = frame;
        }
        return starts;
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
    cBell* bell = nullptr;
};

TEST_F(Bells, RestsOnFrameFiveWhateverTheType)
{
    EXPECT_EQ(bell->bellSwing.counter.frame, 5);
    EXPECT_EQ(bell->bellSwing.counter.mode, kiln::ANIM_STOPPED);
    cBell* other = Place<cBell>(scene, "tower", CellCentre(4, 4));
    EXPECT_EQ(other->GetSpriteName(), "life");
    EXPECT_NE(other->GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(other->GetReachRadius(), 50.0f);
}

TEST_F(Bells, OneRingGivesThreeSwingsEndingOnTheRestFrame)
{
    bell->Ring();
    const std::vector<int> starts = SwingStarts();
    // The first swing sets off from the resting frame 5, the other two from frame 0.
    EXPECT_EQ(starts, (std::vector<int>{5, 0, 0}));
    EXPECT_EQ(bell->bellSwing.counter.frame, 5);
    EXPECT_EQ(bell->swingsLeft, 0);
}

TEST_F(Bells, RingingAgainWhileSwingingRestartsTheCount)
{
    bell->Ring();
    scene.Run(2);
    bell->Ring();
    // The second ring sets the count back to three. Were it added to the swings still left, the
    // list would be longer.
    EXPECT_EQ(SwingStarts().size(), 3u);
}

TEST_F(Bells, RingAlarmsEveryWorkerAndClearsTheFlag)
{
    cWorker* worker = scene.Worker(CellCentre(2, 2));
    // The flag is raised by hand so that finding it down afterwards shows Ring's effect.
    scene.flags.bellFlag = true;
    bell->Ring();
    EXPECT_FALSE(scene.flags.bellFlag);
    EXPECT_EQ(worker->target, bell);
}

TEST_F(Bells, ShortSpriteRestsOnItsLastFrame)
{
    // The sheet is in place before the bell is created, because the resting frame is limited by
    // its length. With 4 frames there is no frame 5, so the bell rests on 4 - 1 = 3.
    game.AddSheet("bell00_bell", 4, 30.0f);
    cBell* small = Place<cBell>(scene, "bell00", CellCentre(4, 4));
    EXPECT_EQ(small->bellSwing.counter.frame, 3);
    small->Ring();
    scene.Run(300);
    EXPECT_EQ(small->bellSwing.counter.mode, kiln::ANIM_STOPPED);
    EXPECT_EQ(small->bellSwing.counter.frame, 3);
}

} // namespace
