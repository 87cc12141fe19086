/*
 * Checks AlignRect, which moves an inner rectangle to the place in an outer one that the flags ask
 * for and leaves its size alone; y grows upwards, so top means the larger y.
 */
#include "engine/gui/align_rect.h"

#include <gtest/gtest.h>

using namespace kiln;

namespace
{

struct AlignCase {
    const char* name;
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
    int flags;
    float x, y;
};

// Outer (10, 20, 100, 50), inner 20 x 10.
class AlignRectCases : public ::testing::TestWithParam<AlignCase>
{
};

TEST_P(AlignRectCases, PlacesTheInnerRectangleAndKeepsItsSize)
{
    const AlignCase& c = GetParam();
    // The odd start position shows that the old x and y don't enter the result, even with flags 0.
    Rect inner(-5.0f, -5.0f, 20.0f, 10.0f);
    AlignRect({10.0f, 20.0f, 100.0f, 50.0f}, inner, c.flags);
    EXPECT_FLOAT_EQ(inner.x, c.x);
    EXPECT_FLOAT_EQ(inner.y, c.y);
    EXPECT_FLOAT_EQ(inner.w, 20.0f);
    EXPECT_FLOAT_EQ(inner.h, 10.0f);
}

// Centre is 10 + (100 - 20) / 2 = 50 and top is 20 + 50 - 10 = 60. Where two flags of one axis
// meet, right beats centre and top beats middle.
INSTANTIATE_TEST_SUITE_P(Flags, AlignRectCases,
                         ::testing::Values(AlignCase{"None", 0, 10, 20}, AlignCase{"LeftBottom", 33, 10, 20},
                                           AlignCase{"Center", 2, 50, 20}, AlignCase{"Right", 4, 90, 20},
                                           AlignCase{"CenterRightIsRight", 6, 90, 20},
                                           AlignCase{"Middle", 16, 10, 40}, AlignCase{"Top", 8, 10, 60},
                                           AlignCase{"TopMiddleIsTop", 24, 10, 60},
                                           AlignCase{"CenterMiddle", 18, 50, 40},
                                           AlignCase{"RightTop", 12, 90, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlignRect, AnInnerRectangleLargerThanTheOuterOneOverhangsEvenly)
{
    Rect inner(0.0f, 0.0f, 120.0f, 70.0f);
    AlignRect({10.0f, 20.0f, 100.0f, 50.0f}, inner, ALIGN_CENTER | ALIGN_MIDDLE);
    // The spare room is negative and still halved: 10 + (100 - 120) / 2 = 0.
    EXPECT_FLOAT_EQ(inner.x, 0.0f);
    EXPECT_FLOAT_EQ(inner.y, 10.0f);
}

} // namespace
