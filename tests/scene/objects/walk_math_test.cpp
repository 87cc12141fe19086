/*
 * Checks small helpers for walking men: half the smaller side of a rectangle, turning and moving
 * points through a matrix, and whether a resource bag counts as empty. The calls are independent
 * of each other and are compared with results worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/base/base_widget.h"
#include "scene/objects/object.h"
#include "scene/objects/resource_bag.h"
#include "scene/objects/walk_math.h"
#include "scene/support/scene_test_kit.h"

namespace
{

// The rectangle's position plays no part: {3, 4, 10, 40} gives 10 / 2 = 5.
TEST(WalkMath, HalfTheSmallerSide)
{
    EXPECT_EQ(HalfSmallerSide({0, 0, 40, 10}), 5.0f);
    EXPECT_EQ(HalfSmallerSide({3, 4, 10, 40}), 5.0f);
    EXPECT_EQ(HalfSmallerSide({0, 0, 0, 8}), 0.0f);
}

// A quarter turn takes the x axis to the y axis (counter-clockwise, y up); the point's
// own translation row is kept apart from the rotation.
TEST(WalkMath, RotationAboutZAndPointsThroughAMatrix)
{
    const float quarter = 1.5707964f;
    const Vec3 turned = TransformPoint(MakeRotationZ(quarter), {2, 0, 5});
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-6f);
    EXPECT_EQ(turned.z, 5.0f);
    // The sine sits at (0, 1) and its negative at (1, 0); swapping them would turn points the
    // other way.
    const kiln::Matrix4 r = MakeRotationZ(0.5f);
    EXPECT_FLOAT_EQ(r(0, 0), std::cos(0.5f));
    EXPECT_FLOAT_EQ(r(0, 1), std::sin(0.5f));
    EXPECT_FLOAT_EQ(r(1, 0), -std::sin(0.5f));
    EXPECT_EQ(r(2, 2), 1.0f);
    EXPECT_EQ(r(3, 3), 1.0f);
    EXPECT_EQ(r(3, 0), 0.0f);
    kiln::Matrix4 moved;
    moved.SetTranslation(10, 20, 30);
    const Vec3 p = TransformPoint(moved, {1, 2, 3});
    EXPECT_EQ(p.x, 11.0f);
    EXPECT_EQ(p.y, 22.0f);
    EXPECT_EQ(p.z, 33.0f);
}

// A bag needs both a non-zero amount and an origin to count as filled. A negative amount such as
// -2 counts as well, so the test is for non-zero and not for more than zero.
TEST(ResourceBag, EmptyUnlessItCarriesSomethingFromSomewhere)
{
    scene_test::TestScene scene;
    cObject origin(&scene);
    const struct {
        ResourceAmounts amounts;
        cObject* origin;
        bool empty;
    } cases[] = {
        {{0, 0, 0, 0}, &origin, true},
        {{0, 3, 0, 0}, &origin, false},
        {{0, 0, 0, -2}, &origin, false},
        {{5, 0, 0, 0}, nullptr, true},
        {{}, &origin, true},
    };
    for (const auto& c : cases) {
        ResourceBag bag{c.amounts, c.origin};
        EXPECT_EQ(ResourceBag::IsEmpty(bag), c.empty);
    }
}

} // namespace
