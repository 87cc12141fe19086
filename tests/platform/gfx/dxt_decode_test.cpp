// Decoding of the block-compressed formats for drivers without S3TC.
#include <gtest/gtest.h>

#include "platform/gfx/dxt_decode.h"

namespace
{

using plat::gfx::DecodeDxt;

TEST(DxtDecodeTest, Dxt1FourColourBlockInterpolatesBetweenItsEndpoints)
{
    // c0 = pure red (0xF800) > c1 = pure blue (0x001F); rows of indices 0, 1, 2, 3.
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    uint8_t rgba[4 * 4 * 4];
    DecodeDxt(plat::D3DFMT_DXT1, block, 8, 4, 4, rgba);
    auto px = [&](int x) { return rgba + x * 4; };
    EXPECT_EQ(px(0)[0], 255);
    EXPECT_EQ(px(1)[2], 255);
    EXPECT_EQ(px(2)[0], 170); // two thirds red
    EXPECT_EQ(px(2)[2], 85);
    EXPECT_EQ(px(3)[0], 85);
    EXPECT_EQ(px(3)[3], 255);
}

TEST(DxtDecodeTest, Dxt1ThreeColourBlockHasATransparentFourthEntry)
{
    // c0 = blue <= c1 = red: index 2 is the mean, index 3 transparent black.
    const uint8_t block[8] = {0x1F, 0x00, 0x00, 0xF8, 0xFE, 0, 0, 0};
    uint8_t rgba[4 * 4 * 4];
    DecodeDxt(plat::D3DFMT_DXT1, block, 8, 4, 4, rgba);
    EXPECT_EQ(rgba[0 * 4 + 2], 127); // index 2: half blue
    EXPECT_EQ(rgba[0 * 4 + 0], 127);
    EXPECT_EQ(rgba[1 * 4 + 3], 0); // index 3
    EXPECT_EQ(rgba[3 * 4 + 3], 0);
}

TEST(DxtDecodeTest, Dxt3AndDxt5CarryTheirAlpha)
{
    uint8_t dxt3[16] = {0x0F, 0xF0}; // pixel 0 alpha 15, pixel 1 alpha 0, pixel 2 alpha 0, pixel 3 alpha 15
    dxt3[8] = 0xFF, dxt3[9] = 0xFF;  // white
    uint8_t rgba[16 * 4];
    DecodeDxt(plat::D3DFMT_DXT3, dxt3, 16, 4, 4, rgba);
    EXPECT_EQ(rgba[0 * 4 + 3], 255);
    EXPECT_EQ(rgba[1 * 4 + 3], 0);
    EXPECT_EQ(rgba[3 * 4 + 3], 255);
    EXPECT_EQ(rgba[0], 255);

    // a0 = 200 > a1 = 100: index 0 -> 200, 1 -> 100, 2 -> (6 * 200 + 100) / 7.
    uint8_t dxt5[16] = {200, 100, 0b10001000, 0};
    DecodeDxt(plat::D3DFMT_DXT5, dxt5, 16, 4, 4, rgba);
    EXPECT_EQ(rgba[0 * 4 + 3], 200);
    EXPECT_EQ(rgba[1 * 4 + 3], 100);
    EXPECT_EQ(rgba[2 * 4 + 3], 185);
    // a0 <= a1: indices 6 and 7 are 0 and 255.
    uint8_t low[16] = {10, 20, 0b00111110, 0};
    DecodeDxt(plat::D3DFMT_DXT5, low, 16, 4, 4, rgba);
    EXPECT_EQ(rgba[0 * 4 + 3], 0);
    EXPECT_EQ(rgba[1 * 4 + 3], 255);
}

TEST(DxtDecodeTest, LevelsSmallerThanABlockTakeItsCorner)
{
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x04, 0, 0, 0}; // pixel (1, 0) blue
    uint8_t rgba[2 * 1 * 4] = {};
    DecodeDxt(plat::D3DFMT_DXT1, block, 8, 2, 1, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[4 + 2], 255);
}

} // namespace
