/*
 * Checks the arithmetic and pixel operations of Image in memory, with no files: byte sizes by
 * format, mip level counts, and the calls that reorder or widen channels. The expected values are
 * small enough to follow by hand.
 */
#include "engine/fs/image.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace kiln;

namespace {

TEST(ImageTest, ByteSizesFollowTheFormatTable)
{
    struct Case {
        int32_t format, w, h;
        int64_t bytes;
    };
    const Case cases[] = {
        {PF_DXT1, 1, 1, 8},          {PF_PVRTC4_RGB, 2, 2, 32},  {PF_L8A8, 3, 5, 30},
        {PF_R8G8B8, 3, 5, 45},       {PF_R8G8B8A8, 2, 2, 16},    {PF_DXT3, 8, 4, 32},
        {PF_DXT1, 8, 8, 32},         {PF_PVRTC2_RGBA, 16, 8, 32}, {PF_UNKNOWN, 9, 9, 0},
        {15, 4, 4, 0},               {PF_L8, 16384, 16384, int64_t(16384) * 16384},
        {PF_R8G8B8A8, 65536, 65536, int64_t(4) << 32},
    };
    // Block formats round up: a 1 x 1 DXT1 image still takes one 8-byte block. Ids outside the
    // table give 0. The last case is 65536 * 65536 * 4, which needs 64 bits.
    for (const Case& c : cases)
        EXPECT_EQ(ImageByteSize(c.w, PixelFormat::FromId(c.format), c.h), c.bytes) << c.format;
    EXPECT_STREQ(PixelFormat::FromId(PF_PVRTC2_RGB).Name(), "PVRTC2_RGB");
    EXPECT_STREQ(PixelFormat::FromId(99).Name(), "?");
    EXPECT_EQ(PixelFormat::FromId(PF_DXT5).alpha, 1);
}

TEST(ImageTest, LevelCountsAndCreate)
{
    EXPECT_EQ(FullLevelCount(1, 1), 1);
    // The longer side decides: 256 halves down to 1 in 9 levels, and so does 300 with rounding
    // down.
    EXPECT_EQ(FullLevelCount(256, 2), 9);
    EXPECT_EQ(FullLevelCount(3, 300), 9);
    EXPECT_EQ(FullLevelCount(0, 0), 1);

    Image image;
    EXPECT_EQ(image.format.id, PF_UNKNOWN);
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.levelCount, 1);
    EXPECT_EQ(image.LevelSize(0), 0);

    image.Create(0, PF_L8, 64, 16);
    EXPECT_EQ(image.levelCount, 1);
    // Asking for 20 levels gives the 7 that a side of 64 allows. At level 6 the height is held at
    // 1.
    image.Create(20, PF_L8, 64, 16);
    EXPECT_EQ(image.levelCount, 7);
    EXPECT_EQ(image.LevelSize(6), 1);
    EXPECT_EQ(image.LevelSize(2), 16 * 4);
    EXPECT_NE(image.LevelData(6), nullptr);
    // A zero side leaves no levels at all, so the data pointer is null.
    image.Create(3, PF_L8, 0, 16);
    EXPECT_EQ(image.levelCount, 0);
    EXPECT_EQ(image.LevelData(0), nullptr);
}

TEST(ImageTest, CloneSwapExpandAndCopyAlpha)
{
    Image rgb(PF_R8G8B8, 2, 1, 1);
    const uint8_t px[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(rgb.LevelData(0), px, 6);
    // Cloned before the swap, so the check on its first byte shows that the pixels are not shared.
    auto copy = rgb.Clone();
    rgb.SwapRedBlue();
    EXPECT_EQ(std::vector<uint8_t>(rgb.LevelData(0), rgb.LevelData(0) + 6), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(copy->LevelData(0)[0], 1);

    copy->ExpandRGB();
    EXPECT_EQ(copy->format.id, PF_R8G8B8X8);
    EXPECT_EQ(std::vector<uint8_t>(copy->LevelData(0), copy->LevelData(0) + 8),
              (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));

    Image grey(PF_L8, 2, 1, 1);
    grey.LevelData(0)[0] = 7;
    grey.LevelData(0)[1] = 9;
    grey.SwapRedBlue(); // not a colour format: untouched
    EXPECT_EQ(grey.LevelData(0)[0], 7);

    // The mask comes first and the target second. The target is widened to four bytes, with 7 and
    // 9 as its alpha.
    Image::CopyAlpha(grey, rgb);
    EXPECT_EQ(rgb.format.id, PF_R8G8B8A8);
    EXPECT_EQ(std::vector<uint8_t>(rgb.LevelData(0), rgb.LevelData(0) + 8),
              (std::vector<uint8_t>{3, 2, 1, 7, 6, 5, 4, 9}));

    Image other(PF_L8, 3, 1, 1);
    Image::CopyAlpha(other, *copy); // sizes differ: nothing happens
    EXPECT_EQ(copy->format.id, PF_R8G8B8X8);
    // A mask without one readable byte per channel step is ignored, never overread.
    Image packed(PF_R5G6B5, 2, 1, 1);
    Image::CopyAlpha(packed, *copy);
    EXPECT_EQ(copy->format.id, PF_R8G8B8X8);
}

} // namespace
