/*
 * Checks values that move to a target at a constant speed, as a float, an integer and a 2D vector.
 * Start takes the current value as the new beginning and derives the duration from distance over
 * speed; Step then adds time and reports running, finished or idle.
 */
#include "engine/core/tween.h"

#include <gtest/gtest.h>

namespace {

using namespace kiln;

TEST(Tween, RunsToItsTargetAndGoesIdle)
{
    Tween t(0.0f, 5.0f);
    t.Start(10.0f);
    EXPECT_FLOAT_EQ(t.duration, 2.0f);
    EXPECT_TRUE(t.IsMoving());
    EXPECT_EQ(t.Step(1.0f), TWEEN_RUNNING);
    EXPECT_FLOAT_EQ(t.current, 5.0f);
    // The time reaches 2.5 but is held at the duration of 2, so the value lands exactly on the
    // target. Finished is reported once, then idle.
    EXPECT_EQ(t.Step(1.5f), TWEEN_FINISHED);
    EXPECT_FLOAT_EQ(t.current, 10.0f);
    EXPECT_FLOAT_EQ(t.elapsed, 2.0f);
    EXPECT_EQ(t.Step(1.0f), TWEEN_IDLE);
    EXPECT_FALSE(t.IsMoving());
}

TEST(Tween, StartedTowardItsValueIsIdleAtOnce)
{
    Tween t(3.0f, 1.0f);
    // The gap is small enough to count as arrived, so the value takes the target directly without
    // a Step.
    t.Start(3.00001f);
    EXPECT_FLOAT_EQ(t.current, 3.00001f);
    EXPECT_EQ(t.Step(0.1f), TWEEN_IDLE);
}

TEST(Tween, RestartsFromWhereItIs)
{
    Tween t(0.0f, 2.0f);
    t.Start(4.0f).Step(1.0f);
    // One second at speed 2 has reached 2, so the way back is 2 units and takes 1 second.
    t.Start(0.0f);
    EXPECT_FLOAT_EQ(t.start, 2.0f);
    EXPECT_FLOAT_EQ(t.duration, 1.0f);
}

TEST(Tween, WithoutPositiveSpeedJumpsToTheTarget)
{
    // Dividing the distance by such a speed would give an infinite or negative duration.
    for (const float speed : {0.0f, -1.0f}) {
        Tween t(0.0f, speed);
        t.Start(10.0f);
        EXPECT_EQ(t.current, 10.0f);
        EXPECT_EQ(t.Step(0.5f), TWEEN_IDLE);

        TweenInt ti(0, speed);
        ti.Start(7);
        EXPECT_EQ(ti.current, 7);
        EXPECT_EQ(ti.Step(0.5f), TWEEN_IDLE);

        TweenVec2 tv;
        tv.speed = speed;
        tv.Start(vec2(3, 4));
        EXPECT_EQ(tv.current, vec2(3, 4));
        EXPECT_EQ(tv.duration, 0.0f);
    }
}

TEST(TweenInt, TruncatesTheRunningValue)
{
    TweenInt t(0, 1.0f);
    t.Start(3);
    // Each entry steps first and then reads the value. Braced initialisers are evaluated left to
    // right, so the steps happen in order, at 0.5, 1.5 and 2.5.
    const int seen[] = {(t.Step(0.5f), t.current), (t.Step(1.0f), t.current), (t.Step(1.0f), t.current)};
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 2);
    EXPECT_EQ(t.Step(1.0f), TWEEN_FINISHED);
    EXPECT_EQ(t.current, 3);

    TweenInt down(0, 1.0f);
    down.Start(-3);
    down.Step(1.5f);
    EXPECT_EQ(down.current, -1); // toward zero
}

TEST(TweenInt, SetSpeedRestartsFromTheCurrentValue)
{
    TweenInt t(0, 1.0f);
    t.Start(10);
    t.Step(4.0f);
    // Four units are done and six remain, so the new duration is 6 / 3 = 2.
    t.SetSpeed(3.0f);
    EXPECT_EQ(t.start, 4);
    EXPECT_EQ(t.end, 10);
    EXPECT_FLOAT_EQ(t.elapsed, 0.0f);
    EXPECT_FLOAT_EQ(t.duration, 2.0f);
    EXPECT_EQ(t.Step(2.0f), TWEEN_FINISHED);
}

TEST(TweenInt, ExtremeSpanDoesNotOverflow)
{
    // The distance is 2^32 - 1, more than a 32-bit int can hold. Half way lies next to 0, and the
    // bounds leave room for float rounding.
    TweenInt t(INT32_MIN, 1e9f);
    t.Start(INT32_MAX);
    t.Step(t.duration / 2);
    EXPECT_GT(t.current, -100);
    EXPECT_LT(t.current, 100);
}

TEST(TweenVec2, UsesTheEuclideanDistance)
{
    TweenVec2 t;
    t.speed = 2.5f;
    t.Start(vec2(3, 4));
    // The distance from (0, 0) to (3, 4) is 5, and 5 / 2.5 = 2.
    EXPECT_FLOAT_EQ(t.duration, 2.0f);
    EXPECT_EQ(t.start, vec2(0, 0));
    EXPECT_EQ(t.current, vec2(0, 0));
}

} // namespace
