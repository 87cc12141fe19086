/*
 * Exercises the tank, whose gun sweeps back and forth over a quarter turn and fires at workers in
 * its line. The sweep angle is cut into nine equal parts, the part gives an index, and the index
 * picks both the gun's frame and the direction of fire from a table. A shell then flies to its
 * target and stuns it if it is still there. Tests stop or slow the sweep through a global time
 * factor, which is restored after each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "units/enemies/tank.h"
#include "units/support/enemy_kit.h"

namespace
{

using unit_test::CellCentre;
using unit_test::Place;

// Half of pi in radians, the far end of the sweep; the near end is 0.
constexpr float kQuarterTurn = 1.5707964f;

struct Tanks : ::testing::Test {
    void SetUp() override
    {
        game.RandomState() = 12345u;
        unit_test::AddUnitSheets(game);
        unit_test::AddFireUnitSheets(game);
        scene.SetMode(SCENE_PLAY);
        tank = Place<cTank>(scene, "tank", CellCentre(10, 12));
    }
    // The factor is a global, so a sweep left at a standstill would carry over into the next test.
    void TearDown() override { TankTimeFactor = 1.0f; }

    // Holds the gun at an angle, still sweeping toward the far end at a standstill.
    void AimAt(float angle)
    {
        // A factor of 0 stops the sweep without ending it, so the gun keeps its angle and can
        // still fire.
        TankTimeFactor = 0.0f;
        tank->gunSweep = kiln::Tween(angle, 0.2f);
        tank->gunSweep.Start(kQuarterTurn);
    }
    // A working worker the tank sees from its position in the direction.
    cWorker* WorkingWorker(kiln::vec2 direction, float distance = 300.0f)
    {
        // The direction has to be a unit vector for the distance to come out right.
        cWorker* worker = scene.Worker(tank->GetPosition() + direction * distance);
        unit_test::HoldAtWork(scene, worker);
        return worker;
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
    cTank* tank = nullptr;
};

TEST_F(Tanks, TheIndexStaysWithinTheNineFramesOverTheWholeSweep)
{
    int last = 0;
    // Takes 901 angles from end to end. The index may stay or rise but never fall back, and the
    // last angle, where a plain division would give 9, has to stay at 8.
    for (int k = 0; k <= 900; ++k) {
        tank->gunSweep.current = kQuarterTurn * static_cast<float>(k) / 900.0f;
        const int index = tank->GetGunDirectionIndex();
        ASSERT_GE(index, last) << "at step " << k;
        ASSERT_LE(index, 8) << "at step " << k;
        last = index;
    }
    tank->gunSweep.current = kQuarterTurn;
    EXPECT_EQ(tank->GetGunDirectionIndex(), 8);
    tank->gunSweep.current = 0.0f;
    EXPECT_EQ(tank->GetGunDirectionIndex(), 0);
}

TEST_F(Tanks, EachIndexGivesItsRowsUnitVectorAndAnyOtherPointsAlongX)
{
    // The expected directions are these offsets scaled to length 1. Index 3, for example, is (4,
    // -89) with a length of about 89.09, which gives roughly (0.045, -0.999), almost straight
    // along minus y.
    const kiln::vec2 offsets[] = {{92, -49},  {69, -70},  {42, -84},   {4, -89}, {-38, -88},
                                  {-66, -74}, {-89, -55}, {-106, -33}, {-99, -2}};
    for (int i = 0; i < 9; ++i) {
        const kiln::vec2 d = cTank::DirectionOf(i);
        const float length = offsets[i].Length();
        EXPECT_NEAR(d.x, offsets[i].x / length, 1e-5f) << "index " << i;
        EXPECT_NEAR(d.y, offsets[i].y / length, 1e-5f) << "index " << i;
        EXPECT_NEAR(d.Length(), 1.0f, 1e-6f);
    }
    for (int outside : {-1, 9, 100}) {
        EXPECT_EQ(cTank::DirectionOf(outside).x, 1.0f);
        EXPECT_EQ(cTank::DirectionOf(outside).y, 0.0f);
    }
}

TEST_F(Tanks, AGunWithoutFramesPointsTheFirstWay)
{
    // With nine frames an angle of 1.0 would give 1.0 / 1.5708 * 9 = 5.73 and so index 5. Without
    // frames the index falls back to 0, and the muzzle point, 110 units out, has to follow it.
    tank->gunSprite.counter.count = 0;
    tank->gunSweep.current = 1.0f;
    EXPECT_EQ(tank->GetGunDirectionIndex(), 0);
    const kiln::vec2 muzzle = tank->GetPosition() + cTank::DirectionOf(0) * 110.0f;
    EXPECT_NEAR(tank->GetMuzzlePoint().x, muzzle.x, 1e-3f);
    EXPECT_NEAR(tank->GetMuzzlePoint().y, muzzle.y, 1e-3f);
}

TEST_F(Tanks, AtIndexThreeItFiresStraightAlongMinusYAndNotAtFortyFiveDegrees)
{
    // The middle of the fourth of nine parts, well away from the borders to index 2 and 4. The
    // angle itself is 35 degrees, but the shot follows the table's direction for the index.
    AimAt(3.5f * kQuarterTurn / 9.0f);
    ASSERT_EQ(tank->GetGunDirectionIndex(), 3);
    cWorker* aside = WorkingWorker(kiln::vec2(0.70710677f, -0.70710677f));
    cWorker* ahead = WorkingWorker(kiln::vec2(0.0f, -1.0f));
    scene.Run(12);
    ASSERT_EQ(tank->shells.size(), 1u);
    EXPECT_EQ(tank->shells.front().target, ahead);
    EXPECT_TRUE(scene.flags.tankFlag);
    // 300 units less the muzzle's reach, at 800 a second.
    scene.Run(10);
    // The muzzle reaches 110 units, so 190 remain; at 800 a second that takes 0.24 seconds, about
    // 8 steps, and 10 are enough.
    EXPECT_TRUE(tank->shells.empty());
    EXPECT_FALSE(scene.flags.tankFlag) << "the hit dazes the worker";
    EXPECT_EQ(ahead->GetState(), WORKER_STUNNED);
    EXPECT_EQ(aside->GetState(), WORKER_WORKING);
}

TEST_F(Tanks, OnlyWorkingAvailableWorkersAreAimedAt)
{
    AimAt(3.5f * kQuarterTurn / 9.0f);
    // Both workers stand right in the line of fire, so one is passed over for walking and the
    // other for being frozen. Forty steps are more than three times what a shot takes in the test
    // above.
    cWorker* walking = WorkingWorker(kiln::vec2(0.0f, -1.0f));
    walking->state = WORKER_WALKING;
    cWorker* frozen = WorkingWorker(kiln::vec2(0.0f, -1.0f), 200.0f);
    frozen->frozen = true;
    scene.Run(40);
    EXPECT_TRUE(tank->shells.empty());
}

TEST_F(Tanks, AfterAShotTheGunStandsForOneAndAHalfSecondsThenGoesOn)
{
    AimAt(3.5f * kQuarterTurn / 9.0f);
    // Sets the sweep going again after AimAt stopped it; otherwise a gun resting after its shot
    // would look no different from one held still.
    TankTimeFactor = 1.0f;
    WorkingWorker(kiln::vec2(0.0f, -1.0f));
    int shotAt = -1;
    for (int tick = 1; tick <= 30 && shotAt < 0; ++tick) {
        scene.FixedUpdate();
        if (!tank->shells.empty())
            shotAt = tick;
    }
    ASSERT_GT(shotAt, 0);
    const float angle = tank->gunSweep.current;
    scene.Run(45);
    // An exact comparison, since the gun must not move at all during these 45 steps, which are 1.5
    // seconds.
    EXPECT_EQ(tank->gunSweep.current, angle);
    scene.Run(2);
    EXPECT_GT(tank->gunSweep.current, angle) << "on in the same direction";
}

TEST_F(Tanks, AShellWhoseTargetWasRemovedHitsNothing)
{
    AimAt(3.5f * kQuarterTurn / 9.0f);
    cWorker* worker = WorkingWorker(kiln::vec2(0.0f, -1.0f));
    scene.Run(12);
    ASSERT_EQ(tank->shells.size(), 1u);
    // Removed while the shell is in flight. The shell still has to disappear, but with nobody
    // dazed the flag that a hit clears stays set.
    scene.RemoveObject(worker);
    scene.Run(20);
    EXPECT_TRUE(tank->shells.empty());
    EXPECT_TRUE(scene.flags.tankFlag);
}

TEST_F(Tanks, AtAQuarterOfTheTimeFactorASweepLastsThirtyOneSeconds)
{
    TankTimeFactor = 0.25f;
    int ticks = 0;
    // A quarter turn at 0.2 * 0.25 = 0.05 radians a second takes 31.4 seconds, about 942 steps.
    // The bound of 2000 stops the loop if the sweep never arrives.
    while (tank->gunSweep.current < kQuarterTurn && ticks < 2000) {
        scene.FixedUpdate();
        ++ticks;
    }
    EXPECT_NEAR(static_cast<float>(ticks) / 30.0f, 31.4f, 0.1f);
    // The next step finds the sweep over and turns the gun back.
    scene.Run(2);
    EXPECT_LT(tank->gunSweep.current, kQuarterTurn);
    EXPECT_EQ(tank->gunSweep.end, 0.0f);
}

TEST_F(Tanks, TheGunFrameFollowsTheIndex)
{
    TankTimeFactor = 1.0f;
    // An angle of 1.0 lies in the part of index 5, and one step adds less than 0.007, so the index
    // does not change between the drawing of the frame and the comparison.
    tank->gunSweep = kiln::Tween(1.0f, 0.2f);
    tank->gunSweep.Start(kQuarterTurn);
    scene.Run(1);
    EXPECT_EQ(tank->gunSprite.counter.frame, tank->GetGunDirectionIndex());
    EXPECT_EQ(tank->GetState(), 1);
}

} // namespace
