// The results window's counters: one phase after the other, speed 1 at a total of 0.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/screens/finish_wf.h"

namespace
{

// Steps until the score counter stands at its target; the number of steps taken.
int RunToEnd(FinishCounters& c, float dt)
{
    int steps = 0;
    // Phase 3 alone is not the end, as its counter may still be running. The limit stops a counter
    // that never arrives; the caller sees that as a result of 10000.
    while (!(c.phase == 3 && c.Done()) && steps < 10000) {
        c.Step(dt);
        ++steps;
    }
    return steps;
}

TEST(FinishCounters, EveryTotalCountsToItsEndIncludingZero)
{
    struct Case {
        float elapsed;
        int resources, builds, previous, score;
        int endScore;
        std::string values;
    };
    // 125.6 seconds are 2 * 60 + 5, so "02:05", and 59.99 stays "00:59" because fractions are cut
    // off. Negative times and resources show as 0. The end score is the previous total plus the
    // score: 100 + 400 = 500, and 10 - 10 = 0.
    const Case cases[] = {
        {125.6f, 40, 3, 100, 400, 500, "02:05\n40\n3"}, {0.0f, 0, 0, 0, 0, 0, "00:00\n0\n0"},
        {0.0f, -7, 0, 250, 0, 250, "00:00\n0\n0"},      {59.99f, 1, 1, 0, 1, 1, "00:59\n1\n1"},
        {-3.0f, 0, 0, 10, -10, 0, "00:00\n0\n0"},
    };
    for (const Case& k : cases) {
        FinishCounters c;
        c.Start(k.elapsed, k.resources, k.builds, k.previous, k.score);
        // A speed of zero would never reach the target, and one that is not finite would spoil the
        // counter, so totals of 0 need a real speed too.
        for (const float speed : {c.time.speed, c.resources.speed, c.score.speed}) {
            EXPECT_TRUE(std::isfinite(speed));
            EXPECT_GT(speed, 0.0f);
        }
        EXPECT_LT(RunToEnd(c, 0.05f), 10000) << k.values;
        EXPECT_EQ(c.score.current, k.endScore);
        EXPECT_EQ(c.Values(), k.values);
    }
}

TEST(FinishCounters, ScoreZeroKeepsThePreviousTotalThroughout)
{
    FinishCounters c;
    c.Start(10.0f, 5, 1, 700, 0);
    for (int i = 0; i < 200; ++i) {
        c.Step(0.05f);
        EXPECT_EQ(c.score.current, 700);
    }
}

TEST(FinishCounters, CompletingJumpsToTheTargetsAndThePhasesFollowOnePerStep)
{
    FinishCounters c;
    c.Start(30.0f, 100, 4, 0, 1000);
    c.Step(0.1f);
    EXPECT_EQ(c.phase, 0);
    // A step of 0.1 moves the time by a tenth of its 30 seconds, to 3, while the later counters
    // wait at 0.
    EXPECT_EQ(c.Values(), "00:03\n0\n0");
    // Completing brings the counters to their targets but leaves the phase alone; each Step after
    // it moves on by one phase.
    c.Complete();
    EXPECT_TRUE(c.Done());
    EXPECT_TRUE(c.Step(0.01f)); // the time counter has ended: the cup shows now
    EXPECT_EQ(c.phase, 1);
    c.Step(0.01f);
    EXPECT_EQ(c.phase, 2);
    c.Step(0.01f);
    EXPECT_EQ(c.phase, 3);
    EXPECT_EQ(c.Values(), "00:30\n100\n4");
}

TEST(FinishCounters, TheScreenAfterALevel)
{
    const std::pair<const char*, const char*> cases[] = {
        {"022", "comics2"}, {"023", "comics1"}, {"034", "comics3"}, {"005", "map"}, {"", "map"}};
    for (const auto& [level, screen] : cases)
        EXPECT_STREQ(ScreenAfterLevel(level), screen);
}

} // namespace
