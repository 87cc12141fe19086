/*
 * Checks how a frame counter turns elapsed time into whole frame steps and what each play mode
 * does at the ends of the sequence. Advance adds the time, returns the number of periods used up
 * and moves the frame, keeping the rest for the next call. ApplyMode prepares the frame, direction
 * and elapsed time for the chosen mode, so the tests call it before the first Advance. The last
 * test checks ApplyMode on its own, with and without a reset.
 */
#include "engine/core/animation_counter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace kiln;

// Sets the frame after ApplyMode(true), because the reset would otherwise overwrite it with the
// mode's own start frame.
AnimationCounter Counter(int mode, int count, int frame, float period = 0.1f)
{
    AnimationCounter a;
    a.mode = mode;
    a.count = count;
    a.period = period;
    a.ApplyMode(true);
    a.frame = frame;
    return a;
}

TEST(AnimationCounter, LoopForwardKeepsTheRemainder)
{
    AnimationCounter a = Counter(ANIM_LOOP_FORWARD, 4, 2);
    // 0.25 holds two periods of 0.1, so the frame goes 2, 3, 0 and 0.05 is left over.
    EXPECT_EQ(a.Advance(0.25f), 2);
    EXPECT_EQ(a.frame, 0);
    EXPECT_NEAR(a.elapsed, 0.05f, 1e-6f);
}

TEST(AnimationCounter, BelowOnePeriodOnlyAccumulates)
{
    AnimationCounter a = Counter(ANIM_LOOP_FORWARD, 4, 1);
    EXPECT_EQ(a.Advance(0.05f), 0);
    EXPECT_EQ(a.frame, 1);
    EXPECT_EQ(a.Advance(0.06f), 1);
    EXPECT_EQ(a.frame, 2);
}

TEST(AnimationCounter, OnceModesStopAtTheirEnd)
{
    AnimationCounter fwd = Counter(ANIM_FORWARD_ONCE, 4, 3);
    // The step counts in the return value even though the frame is already the last and stays
    // there.
    EXPECT_EQ(fwd.Advance(0.1f), 1);
    EXPECT_EQ(fwd.frame, 3);
    EXPECT_EQ(fwd.mode, ANIM_STOPPED);
    EXPECT_EQ(fwd.elapsed, 0.0f);

    AnimationCounter back = Counter(ANIM_BACKWARD_ONCE, 4, 1);
    // All three periods are reported although the frame reaches 0 after the first. Stopping also
    // drops the remaining 0.05.
    EXPECT_EQ(back.Advance(0.35f), 3);
    EXPECT_EQ(back.frame, 0);
    EXPECT_EQ(back.mode, ANIM_STOPPED);
    EXPECT_EQ(back.elapsed, 0.0f);
}

TEST(AnimationCounter, LoopBackwardWraps)
{
    AnimationCounter a = Counter(ANIM_LOOP_BACKWARD, 5, 0);
    // Five steps over five frames come full circle. The extra 0.01 carries over and keeps the
    // later sums clear of an exact multiple of the period, where float rounding could lose a step.
    EXPECT_EQ(a.Advance(0.5f + 0.01f), 5);
    EXPECT_EQ(a.frame, 0);
    EXPECT_EQ(a.Advance(0.1f), 1);
    EXPECT_EQ(a.frame, 4);
    a.frame = 1;
    EXPECT_EQ(a.Advance(0.3f), 3);
    EXPECT_EQ(a.frame, 3);
}

TEST(AnimationCounter, PingPongTurnsAtBothEnds)
{
    AnimationCounter a = Counter(ANIM_PING_PONG, 3, 0);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        a.Advance(0.1f);
        frames.push_back(a.frame);
    }
    // Each end frame shows once per turn: 2 is followed by 1, not by a second 2.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 0, 1}));
}

TEST(AnimationCounter, StoppedOrSingleFrameDoesNotAccumulate)
{
    AnimationCounter stopped = Counter(ANIM_STOPPED, 4, 2);
    EXPECT_EQ(stopped.Advance(1.0f), 0);
    EXPECT_EQ(stopped.elapsed, 0.0f);
    AnimationCounter single = Counter(ANIM_LOOP_FORWARD, 1, 0);
    EXPECT_EQ(single.Advance(1.0f), 0);
    EXPECT_EQ(single.elapsed, 0.0f);
}

TEST(AnimationCounter, NoPositivePeriodDoesNotAdvance)
{
    // NaN fails every ordered comparison, so a test for period <= 0 alone would let it through and
    // spoil elapsed.
    for (const float period : {0.0f, -0.1f, NAN}) {
        AnimationCounter a = Counter(ANIM_LOOP_FORWARD, 4, 2, period);
        EXPECT_EQ(a.Advance(0.5f), 0);
        EXPECT_EQ(a.frame, 2);
        EXPECT_FALSE(std::isnan(a.elapsed));
    }
}

TEST(AnimationCounter, ApplyModeSetsStartFrameAndDirection)
{
    const struct {
        int mode;
        bool reset;
        int frame, direction;
        float elapsed;
    } cases[] = {
        {ANIM_STOPPED, false, 2, 1, 0.0f},       {ANIM_STOPPED, true, 0, 1, 0.0f},
        {ANIM_FORWARD_ONCE, false, 2, 1, 0.05f}, {ANIM_LOOP_FORWARD, true, 0, 1, 0.0f},
        {ANIM_BACKWARD_ONCE, true, 3, -1, 0.0f}, {ANIM_LOOP_BACKWARD, false, 2, -1, 0.05f},
        {ANIM_PING_PONG, false, 2, -1, 0.05f},   {ANIM_PING_PONG, true, 0, 1, 0.0f},
    };
    for (const auto& c : cases) {
        AnimationCounter a;
        a.count = 4;
        a.frame = 2;
        a.direction = -1;
        a.elapsed = 0.05f;
        a.mode = c.mode;
        a.ApplyMode(c.reset);
        EXPECT_EQ(a.frame, c.frame) << c.mode << c.reset;
        // Stopping leaves the direction as it was, so the direction column is not used for the
        // stopped rows.
        EXPECT_EQ(a.direction, c.mode == ANIM_STOPPED ? -1 : c.direction) << c.mode << c.reset;
        EXPECT_EQ(a.elapsed, c.elapsed) << c.mode << c.reset;
    }
    // With no count set, a backward reset must still not produce a negative frame.
    AnimationCounter empty;
    empty.mode = ANIM_LOOP_BACKWARD;
    empty.ApplyMode(true);
    EXPECT_EQ(empty.frame, 0);
}

} // namespace
