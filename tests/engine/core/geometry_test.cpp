/*
 * Checks the small value types and helpers for colours, rectangles, vectors, ray crossings and 4x4
 * matrices, mostly at their edges: ties, borders, near-zero lengths and parallel lines. Expected
 * values are worked out by hand, and the tests share no state.
 */
#include "engine/core/geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace kiln;

TEST(PackColor, TruncatesEachChannel)
{
    // The bytes run alpha, red, green, blue from the top. 0.5 * 255 is 127.5, cut to 127, which is
    // 0x7F.
    EXPECT_EQ(PackColor(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u);
    EXPECT_EQ(PackColor(0.0f, 0.0f, 1.0f, 0.0f), 0x000000FFu);
    EXPECT_EQ(MsToSeconds(1500), 1.5f);
}

TEST(MaxFloat, PrefersTheSecondOnATie)
{
    const float a = 0.0f, b = -0.0f;
    // 0.0f and -0.0f compare equal, so only the addresses show which argument was returned.
    EXPECT_EQ(&MaxFloat(a, b), &b);
    EXPECT_EQ(MaxFloat(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(MaxFloat(3.0f, 2.0f), 3.0f);
}

TEST(Rect, EdgesAreOutside)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(5, 5));
    for (const vec2 p : {vec2(0, 5), vec2(10, 5), vec2(5, 0), vec2(5, 10), vec2(-1, 5)}) {
        EXPECT_FALSE(r.Contains(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_FALSE(PointInRect(p, r));
    }
}

TEST(Vec2, NormalizesOrZeroes)
{
    vec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    // Too short to divide by its length sensibly, so Normalize gives the zero vector instead of a
    // unit one.
    vec2 tiny(1e-8f, 0);
    tiny.Normalize();
    EXPECT_EQ(tiny, vec2(0, 0));
}

TEST(RayIntersect, FindsCrossingsAheadOfBothPoints)
{
    // The crossing is written even when the result is false, as long as the lines meet. In the
    // last row A is y = 2x and B is (1 + 2t, t), which gives t = -2/3 and the point (-1/3, -2/3),
    // behind both starts.
    const struct {
        vec2 pa, da, pb, db;
        bool ahead;
        vec2 crossing;
    } cases[] = {
        {{0, 0}, {1, 0}, {5, -5}, {0, 1}, true, {5, 0}},     // A horizontal, B vertical (B's x is 0)
        {{0, 0}, {0, 1}, {-3, 4}, {1, 0}, true, {0, 4}},     // A vertical: the other formula
        {{0, 0}, {1, 1}, {4, 0}, {-1, 1}, true, {2, 2}},
        {{0, 0}, {1, 0}, {5, 5}, {0, 1}, false, {5, 0}},     // crossing behind B
        {{0, 0}, {-1, 0}, {5, -5}, {0, 1}, false, {5, 0}},   // crossing behind A
        {{0, 0}, {1, 2}, {1, 0}, {2, 1}, false, {-1.0f / 3, -2.0f / 3}}, // behind both
    };
    for (const auto& c : cases) {
        // A value no case expects, so an output that was never written shows up.
        vec2 out(99, 99);
        const bool ahead = RayIntersect(c.pa, c.da, c.pb, c.db, out);
        EXPECT_EQ(ahead, c.ahead);
        EXPECT_NEAR(out.x, c.crossing.x, 1e-5f);
        EXPECT_NEAR(out.y, c.crossing.y, 1e-5f);
    }
}

TEST(RayIntersect, SameXComponentButCrossingIsFound)
{
    // Directions (1, 1) and (1, -1) share their x component but are not parallel.
    vec2 out(99, 99);
    // The lines are y = x and y = 4 - x, which meet at (2, 2).
    EXPECT_TRUE(RayIntersect({0, 0}, {1, 1}, {0, 4}, {1, -1}, out));
    EXPECT_NEAR(out.x, 2.0f, 1e-5f);
    EXPECT_NEAR(out.y, 2.0f, 1e-5f);
}

TEST(RayIntersect, ParallelLinesLeaveTheOutputAlone)
{
    // Twice A's direction, its opposite, and no direction at all: none of them gives a single
    // crossing.
    for (const vec2 db : {vec2(2, 4), vec2(-1, -2), vec2(0, 0)}) {
        vec2 out(99, 99);
        EXPECT_FALSE(RayIntersect({0, 0}, {1, 2}, {3, 0}, db, out));
        EXPECT_EQ(out, vec2(99, 99));
    }
}

TEST(Matrix4, ScaleTranslateAndMultiply)
{
    Matrix4 s, t, out;
    s.SetScale(2, 3, 4);
    t.SetTranslation(10, 20, 30);
    // The order matters: scaling comes first, so the translation row stays 10, 20, 30. The other
    // way round it would be scaled to 20, 60, 120.
    Matrix4::Product(out, s, t);
    // A row vector (1, 1, 1, 1) times scale then translation.
    const float expected[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(out.m[i], expected[i]) << i;

    Matrix4 inPlace = s;
    // The output is also the left operand, so Multiply must not read elements it has already
    // overwritten.
    Matrix4::Multiply(inPlace, inPlace, t);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(inPlace.m[i], expected[i]) << i;
    Matrix4 copy;
    Matrix4::Copy(copy, t);
    // Indices are row, then column: row 3 holds the translation, so (3, 1) is its y.
    EXPECT_FLOAT_EQ(copy(3, 1), 20.0f);
}

} // namespace
