/*
 * Pins the key lookup of the plain step curve and the values, derivatives and end behaviour of the
 * Catmull-Rom spline built on the same keys. The lookup returns the index of the first key at or
 * after a time, and evaluation builds on that index. The spline is checked in its three end modes:
 * 0 runs on in a straight line, 1 holds the end keys and 2 repeats with a closing segment.
 * Expected numbers are written out by hand, and a helper builds each spline from time and value
 * pairs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/curves/curve.h"

namespace
{

using kiln::vec2;

void ExpectNear(const vec2& got, const vec2& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

curve_CatmullRomSpline Spline(std::initializer_list<std::pair<float, vec2>> keys, int mode, float loop = 0)
{
    curve_CatmullRomSpline s;
    for (const auto& k : keys)
        s.AddKey(k.second, k.first);
    s.SetMode(mode);
    s.SetLoopLength(loop);
    return s;
}

TEST(Curve, FindSegmentIsTheLowerBoundWithOrWithoutTheCache)
{
    // The times jump forwards and backwards so that a remembered segment is often the wrong
    // starting point. With keys at 0, 1 and 2, a time of 0.5 gives 1, a time exactly on key 1 also
    // gives 1, and 2.5 gives 3, the key count.
    const float ts[] = {-1, 0, 0.5f, 1, 1.5f, 2, 2.5f, 0.2f, -3, 2.0f, 1.0f};
    const int want[] = {0, 0, 1, 1, 2, 2, 3, 1, 0, 2, 1};
    curve cached;
    for (float t : {0.0f, 1.0f, 2.0f})
        cached.AddKey(vec2(t, 0), t);
    for (size_t i = 0; i < std::size(ts); ++i) {
        SCOPED_TRACE(ts[i]);
        EXPECT_EQ(cached.FindSegment(ts[i]), want[i]);
        curve fresh;
        for (float t : {0.0f, 1.0f, 2.0f})
            fresh.AddKey(vec2(t, 0), t);
        // Marks the cache as unset, so this curve has to search from scratch and must agree with
        // the one that remembers.
        fresh.cachedSegment = -1;
        EXPECT_EQ(fresh.FindSegment(ts[i]), want[i]);
    }
    curve empty;
    EXPECT_EQ(empty.FindSegment(3), 0);
    EXPECT_EQ(empty.cachedSegment, 0);
}

TEST(Curve, StepCurveAndKeyEditing)
{
    curve c;
    EXPECT_EQ(c.AddKey(vec2(1, 1), 0), 0);
    EXPECT_EQ(c.AddKey(vec2(2, 2), 1), 1);
    EXPECT_EQ(c.AddKey(vec2(9, 9), 1), 1); // before the key of equal time
    EXPECT_EQ(c.values[1], vec2(9, 9));
    EXPECT_EQ(c.values[2], vec2(2, 2));
    // The step curve takes the value of the key ahead, not the one behind: 0.5 lies between times
    // 0 and 1 and yields key 1. Past the last key the index is held at the last value.
    EXPECT_EQ(c.Evaluate(0.5f), vec2(9, 9));
    EXPECT_EQ(c.Evaluate(5), vec2(2, 2));
    EXPECT_EQ(c.Derivative(0.5f), vec2());
    EXPECT_TRUE(c.IsPastEnd(1));
    EXPECT_FALSE(c.IsPastEnd(0.99f));
    c.RemoveKey(1);
    EXPECT_EQ(c.KeyCount(), 2);
    c.Clear();
    // A remembered index would point at keys that no longer exist, so clearing resets it.
    EXPECT_EQ(c.cachedSegment, -1);
    c.AddKey(vec2(4, 4), 3);
    EXPECT_EQ(c.Evaluate(0), vec2(4, 4));
}

// The numbers follow from mirroring the neighbour that is missing at an end. For "tent half" the y
// values around the segment are -10, 0, 10, 0, and the midpoint is (10 + 0 + 90 - 0) / 16 = 6.25.
// In "tent clamped low" the time becomes 0, which belongs to the straight piece leading up to the
// first key, hence a second derivative of zero.
TEST(CatmullRom, ValuesAndDerivativesWorkedByHand)
{
    // The line (0,0) (10,0) (20,0) and the tent (0,0) (10,10) (20,0) at times 0, 1, 2.
    struct Case {
        const char* what;
        vec2 middle;
        int mode;
        float t;
        vec2 value, first, second;
    } cases[] = {
        {"line key", {10, 0}, 0, 1.0f, {10, 0}, {10, 0}, {0, 0}},
        {"line half", {10, 0}, 0, 0.5f, {5, 0}, {10, 0}, {0, 0}},
        {"line past end", {10, 0}, 0, 3.0f, {30, 0}, {10, 0}, {0, 0}},
        {"line before start", {10, 0}, 0, -1.0f, {-10, 0}, {10, 0}, {0, 0}},
        {"tent half", {10, 10}, 0, 0.5f, {5, 6.25f}, {10, 12.5f}, {0, -10}},
        {"tent key", {10, 10}, 0, 1.0f, {10, 10}, {10, 0}, {0, -40}},
        {"tent clamped low", {10, 10}, 1, -5.0f, {0, 0}, {10, 10}, {0, 0}},
        {"tent clamped high", {10, 10}, 1, 7.0f, {20, 0}, {10, -10}, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Spline({{0.0f, {0, 0}}, {1.0f, c.middle}, {2.0f, {20, 0}}}, c.mode);
        ExpectNear(s.Evaluate(c.t), c.value);
        ExpectNear(s.Derivative(c.t), c.first);
        ExpectNear(s.SecondDerivative(c.t), c.second);
    }
}

TEST(CatmullRom, PassesThroughEveryKey)
{
    // The key times are unevenly spaced on purpose, as equal spacing would hide an error in
    // scaling tangents by segment length.
    auto s = Spline({{0.0f, {3, 1}}, {0.7f, {-4, 8}}, {1.9f, {12, 2}}, {2.5f, {5, -6}}, {4.0f, {0, 0}}}, 0);
    for (int mode : {0, 1, 2}) {
        s.SetMode(mode);
        s.SetLoopLength(1.0f);
        for (int i = 0; i < s.KeyCount(); ++i)
            ExpectNear(s.Evaluate(s.times[i]), s.values[i]);
    }
}

TEST(CatmullRom, OneKeyIsConstant)
{
    for (int mode : {0, 1, 2}) {
        // With a single key there is no segment to take a tangent or a length from, so the results
        // are compared exactly.
        auto s = Spline({{1.0f, {7, -2}}}, mode, 3.0f);
        for (float t : {-10.0f, 1.0f, 50.0f}) {
            EXPECT_EQ(s.Evaluate(t), vec2(7, -2));
            EXPECT_EQ(s.Derivative(t), vec2());
            EXPECT_EQ(s.SecondDerivative(t), vec2());
        }
    }
}

TEST(CatmullRom, EndModes)
{
    auto clamp = Spline({{0.0f, {0, 0}}, {1.0f, {10, 0}}}, 1);
    EXPECT_TRUE(clamp.IsPastEnd(1.0f));
    EXPECT_FALSE(clamp.IsPastEnd(0.5f));
    EXPECT_EQ(clamp.GetLoopLength(), 0.0f);

    // A two-key loop of period 2: before the first key runs along the previous period's
    // closing segment, which is the same as after the last key.
    auto loop = Spline({{0.0f, {0, 0}}, {1.0f, {10, 0}}}, 2, 1.0f);
    EXPECT_EQ(loop.GetLoopLength(), 1.0f);
    for (float t : {-100.0f, 0.0f, 1.0f, 1.5f, 1e6f})
        EXPECT_FALSE(loop.IsPastEnd(t));
    // The period is the key span of 1 plus the loop length of 1. Time -0.5 is therefore the same
    // as 1.5, halfway along the closing segment from (10, 0) back to (0, 0).
    ExpectNear(loop.Evaluate(-0.5f), vec2(5, 0));
    ExpectNear(loop.Evaluate(1.5f), vec2(5, 0));
    ExpectNear(loop.Evaluate(2.0f), vec2(0, 0));
    // Indices beyond the keys wrap and shift by whole periods: index -1 is key 1 one period
    // earlier, 1 - 2 = -1, and index 3 is key 1 one period later, 1 + 2 = 3.
    EXPECT_EQ(loop.ExtendedTime(-1), -1.0f);
    EXPECT_EQ(loop.ExtendedTime(3), 3.0f);
    EXPECT_EQ(loop.ExtendedValue(-1), vec2(10, 0));
    EXPECT_EQ(loop.ExtendedValue(-2), vec2(0, 0));
}

TEST(CatmullRom, SamplesAlongASplineAreSmooth)
{
    auto s = Spline({{0.0f, {0, 0}}, {1.0f, {10, 10}}, {2.0f, {20, 0}}, {3.0f, {30, 10}}}, 0);
    vec2 last = s.Evaluate(0);
    for (int k = 1; k <= 60; ++k) {
        const float t = 3.0f * static_cast<float>(k) / 60.0f;
        const vec2 p = s.Evaluate(t);
        // One step is 0.05 in time. The steepest place, the middle of the second segment, moves at
        // about 18 units per unit of time, so 0.9 per step; a jump between segments would exceed
        // the limit.
        EXPECT_LT((p - last).Length(), 1.5f) << t;
        last = p;
    }
}

} // namespace
