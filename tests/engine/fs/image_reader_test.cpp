/*
 * Checks that cDataManager::ReadImage turns PNG, JPEG and PVR files into the expected pixel
 * formats and bytes, and refuses bad ones with the right code and log line. Read writes made-up
 * bytes under root and loads them back by path, so a file's extension picks the decoder.
 * DATA_BAD_FILE stands for a file turned down by its name or header, DATA_FAILED for a decode that
 * broke off. A failed read must leave the caller's Image as it was, which is why tests reuse one
 * object and look at its format afterwards.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "engine/fs/data_manager.h"
#include "engine/fs/image_readers.h"
#include "fixture_files.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

using namespace kiln;
using namespace kiln_test;

namespace {

class ImageReaderTest : public ::testing::Test {
protected:
    void SetUp() override { root = MakeTempFolder(); }

    // Writes the bytes under the name and reads them back as an image.
    int Read(const std::string& name, const Bytes& bytes, Image& image)
    {
        // Writing replaces an earlier file of the same name, so a test can reuse one name for
        // changed bytes.
        WriteBytes(root + "/" + name, bytes);
        return cDataManager::ReadImage(&image, PathRecord(root + "/" + name));
    }

    // The file's path as the log shows it.
    std::string Full(const std::string& name) const { return root + "/" + name; }

    std::string root;
};

TEST_F(ImageReaderTest, PngColourTypesBecomeTheirFormatsWithRedAndBlueSwapped)
{
    Image image;
    ASSERT_EQ(Read("rgb.png", MakePng(4, 3, "rgb"), image), DATA_OK);
    // RGB is widened to four bytes, blue first.
    EXPECT_EQ(image.format.id, PF_R8G8B8X8);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);
    const uint8_t* p = image.LevelData(0) + (2 * 4 + 3) * 4; // pixel (3, 2)
    // The source pixel is red 3, green 2, blue 3 ^ 2 = 1. Blue comes first, so the bytes are 1, 2,
    // 3, and the added fourth byte is 255.
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{3 ^ 2, 2, 3, 255}));

    ASSERT_EQ(Read("pal.png", MakePng(2, 1, "palette_trns"), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_R8G8B8A8);
    // Pixel 0 has index 0, colour (10, 20, 30) with alpha 0; pixel 1 has index 1, which is opaque.
    // Both come out blue first.
    EXPECT_EQ(std::vector<uint8_t>(image.LevelData(0), image.LevelData(0) + 8),
              (std::vector<uint8_t>{30, 20, 10, 0, 60, 50, 40, 255}));

    ASSERT_EQ(Read("grey.png", MakePng(5, 2, "grey"), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_L8);
    // One byte per pixel at width 5, so (3, 1) is at 5 + 3 = 8.
    EXPECT_EQ(image.LevelData(0)[5 + 3], 3); // (x=3, y=1): first byte x, not swapped

    ASSERT_EQ(Read("grey16.png", MakePng(3, 3, "grey16"), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_L8);
    // 3 * 3 = 9 bytes rather than 18: the 16-bit samples are cut down to 8 bits.
    EXPECT_EQ(image.LevelSize(0), 9);

    ASSERT_EQ(Read("rgba.png", MakePng(2, 2, "rgba"), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_R8G8B8A8);
    // The fourth byte is alpha, which the red and blue swap leaves in place.
    EXPECT_EQ(image.LevelData(0)[3], 200);
}

TEST_F(ImageReaderTest, ExtensionsAreMatchedExactly)
{
    LogCapture log;
    Image image;
    // The contents are valid in both files, so the name alone causes the refusal.
    EXPECT_EQ(Read("a.PNG", MakePng(2, 2, "rgb"), image), DATA_BAD_FILE);
    EXPECT_EQ(Read("a.jpeg", MakeJpeg(8, 8, false), image), DATA_BAD_FILE);
    // No file was written as "a.png", yet the code is not DATA_CANT_OPEN: the null image is turned
    // down before the file matters.
    EXPECT_EQ(cDataManager::ReadImage(nullptr, PathRecord(root + "/a.png")), DATA_FAILED);
    EXPECT_EQ(cDataManager::ReadImage(&image, PathRecord(root + "/missing.png")), DATA_CANT_OPEN);
    EXPECT_TRUE(log.Contains("not found on disk", "File"));
}

TEST_F(ImageReaderTest, BrokenPngsFailWithTheirLines)
{
    LogCapture log;
    Image image;
    EXPECT_EQ(Read("sig.png", TextBytes("not a png at all"), image), DATA_BAD_FILE);
    EXPECT_TRUE(log.Contains("Invalid PNG format: Unknown signature in file " + Full("sig.png"), "Data Manager"));
    // An empty file has no signature either, so it is refused like a wrong one.
    EXPECT_EQ(Read("empty.png", {}, image), DATA_BAD_FILE);

    // The first half keeps the signature and header, so the file passes those checks and fails in
    // the decode, with DATA_FAILED.
    Bytes half = MakePng(64, 64, "rgb");
    half.resize(half.size() / 2);
    EXPECT_EQ(Read("half.png", half, image), DATA_FAILED);
    EXPECT_TRUE(log.Contains("Internal error in PNG file " + Full("half.png")));
    EXPECT_EQ(image.format.id, PF_UNKNOWN); // untouched by the failed decode
}

// Rewrites the size in a PNG's header chunk and its checksum, so only the size is wrong.
Bytes WithPngSize(Bytes png, uint32_t w, uint32_t h);

TEST_F(ImageReaderTest, PngHeadersClaimingTooMuchAreRefusedBeforeDecoding)
{
    LogCapture log;
    Image image;
    // A valid picture whose header alone is changed below. The checksum is made to match, so the
    // size is the one thing left to refuse.
    const Bytes small = MakePng(4, 4, "rgba");
    // One more than the longest side allowed, 16384.
    EXPECT_EQ(Read("wide.png", WithPngSize(small, 16385, 4), image), DATA_BAD_FILE);
    EXPECT_TRUE(log.Contains("Invalid PNG format: Bad image size in file " + Full("wide.png")));
    // Within the side limit but far more pixels than a file this small can hold.
    log.Clear();
    // 16384 * 16384 pixels of 4 bytes would need 1 GiB. The log was cleared, so the line checked
    // next belongs to this file.
    EXPECT_EQ(Read("big.png", WithPngSize(small, 16384, 16384), image), DATA_BAD_FILE);
    EXPECT_TRUE(log.Contains("Bad image size"));
}

TEST_F(ImageReaderTest, PngChunkLongerThanTheFileFailsTheDecode)
{
    // A suggested-palette chunk that states 0x73737373 bytes in a file of 79: libpng would
    // allocate the stated length before reading it.
    const Bytes png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x20, 0x43, 0x08, 0x03, 0x00, 0x00, 0x00, 0xaa, 0xaa, 0x96,
        0x28, 0x00, 0x00, 0x00, 0x06, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73,
        0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x73, 0x50, 0x4c, 0x54, 0x45, 0x0a, 0x14, 0x1e, 0x28,
        0x32, 0x3c, 0xd5, 0x1b, 0xb4, 0xe9, 0x00, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    LogCapture log;
    Image image;
    // The code is that of a broken decode, as for the PNG cut in half, and not that of a refused
    // header.
    EXPECT_EQ(Read("splt.png", png, image), DATA_FAILED);
    EXPECT_TRUE(log.Contains("Internal error in PNG file " + Full("splt.png")));
    EXPECT_EQ(image.format.id, PF_UNKNOWN);
}

TEST_F(ImageReaderTest, JpegsDecodeCutOffAndFailOnDamagedHeadersOrNothing)
{
    Image image;
    // Quality 100 keeps the loss small enough for the tolerance of 3 below.
    ASSERT_EQ(Read("c.jpg", MakeJpeg(16, 8, false, 100), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_R8G8B8X8);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    // Pixel (8, 4) was stored as red 131, green 135, blue 139: it comes blue first, widened.
    const uint8_t* p = image.LevelData(0) + (4 * 16 + 8) * 4;
    // The offset above is (4 * 16 + 8) * 4 = 288, with four bytes per pixel after widening.
    const int expected[4] = {139, 135, 131, 255};
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(p[c], expected[c], 3) << c;

    // A file named ".alpha" is read as a JPEG, and one grey component gives a one-byte format.
    ASSERT_EQ(Read("g.alpha", MakeJpeg(8, 8, true), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_L8);

    // libjpeg takes missing scan data as a warning and fills in the rest, so a cut JPEG loads at
    // full size where a cut PNG fails.
    Bytes cut = MakeJpeg(64, 64, false);
    cut.resize(cut.size() / 2);
    ASSERT_EQ(Read("cut.jpg", cut, image), DATA_OK);
    EXPECT_EQ(image.width, 64);

    LogCapture log;
    Bytes damaged = MakeJpeg(16, 16, false);
    // The first two bytes, the start-of-image marker, are kept, so the file still begins like a
    // JPEG.
    for (size_t i = 2; i < 40; ++i)
        damaged[i] = 0x00; // no marker where the header's segments should be
    // The image still holds the cut picture. Without this reset the format check below could not
    // show that the failed read left it alone.
    image = Image();
    EXPECT_EQ(Read("bad.jpg", damaged, image), DATA_FAILED);
    EXPECT_TRUE(log.Contains("Internal error in JPEG file: " + Full("bad.jpg"), "Data Manager"));
    EXPECT_EQ(image.format.id, PF_UNKNOWN);
    // Nothing is checked ahead of the JPEG decoder here, so an empty file gives DATA_FAILED, where
    // an empty PNG gives DATA_BAD_FILE.
    EXPECT_EQ(Read("empty.jpg", {}, image), DATA_FAILED);
}

TEST_F(ImageReaderTest, JpegHeadersClaimingTooMuchAreRefused)
{
    Bytes jpeg = MakeJpeg(8, 8, false);
    // The frame header (0xFFC0): length, precision, then height and width, big-endian.
    size_t sof = 2;
    // Starts past the two-byte start marker and ends because a baseline JPEG has this frame
    // header.
    while (!(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0))
        ++sof;
    LogCapture log;
    Image image;
    for (uint16_t side : {uint16_t(16384), uint16_t(20000)}) {
        // Marker 2, length 2 and precision 1 put the height at sof + 5 and the width at sof + 7.
        // For 20000, which is 0x4E20, the bytes are 0x4E and 0x20.
        jpeg[sof + 5] = uint8_t(side >> 8);
        jpeg[sof + 6] = uint8_t(side);
        jpeg[sof + 7] = uint8_t(side >> 8);
        jpeg[sof + 8] = uint8_t(side);
        EXPECT_EQ(Read("huge.jpg", jpeg, image), DATA_BAD_FILE) << side;
    }
    // Both sizes use the same file name, so the count shows that each read logged its own line.
    EXPECT_EQ(log.Count("Invalid JPEG format: Bad image size in file " + Full("huge.jpg")), 2u);
}

TEST_F(ImageReaderTest, PvrFilesByTypeAndTheirChecks)
{
    Image image;
    // 16 * 8 pixels at 4 bits make the 64 bytes given. The unequal sides would show a mix-up of
    // width and height.
    ASSERT_EQ(Read("a.pvr", MakePvr(16, 8, 0x19, true, 64), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_PVRTC4_RGBA);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    EXPECT_EQ(image.LevelSize(0), 64);
    EXPECT_EQ(image.LevelData(0)[63], 0xAB);
    // At 2 bits per pixel, 8 * 8 pixels need 16 bytes.
    ASSERT_EQ(Read("b.pvr", MakePvr(8, 8, 0x18, false, 16), image), DATA_OK);
    EXPECT_EQ(image.format.id, PF_PVRTC2_RGB);

    LogCapture log;
    EXPECT_EQ(Read("t.pvr", MakePvr(8, 8, 0x0D, false, 32), image), DATA_BAD_FILE);
    EXPECT_TRUE(log.Contains("Invalid PVR format: Unsupported pixel type in file " + Full("t.pvr")));
    EXPECT_EQ(Read("id.pvr", MakePvr(8, 8, 0x19, false, 32, 0x12345678), image), DATA_BAD_FILE);
    EXPECT_TRUE(log.Contains("Invalid PVR format: Unknown identifier in file " + Full("id.pvr")));
    // Shorter than the 52-byte header, so there are no complete fields to read.
    EXPECT_EQ(Read("s.pvr", Bytes(20, 0), image), DATA_BAD_FILE);

    // The sides multiply to about 2 to the power 61, far beyond 32 bits. A product that wrapped
    // round could look small enough to accept.
    EXPECT_EQ(Read("huge.pvr", MakePvr(0x7FFFFFFF, 0x40000000, 0x19, true, 32), image), DATA_BAD_FILE);
    EXPECT_TRUE(log.Contains("Invalid PVR format: Bad image size in file " + Full("huge.pvr")));
    EXPECT_EQ(Read("zero.pvr", MakePvr(0, 8, 0x19, true, 32), image), DATA_BAD_FILE);
    // 1024 * 1024 pixels at 4 bits need 524288 bytes, and 100 are there.
    EXPECT_EQ(Read("short.pvr", MakePvr(1024, 1024, 0x19, true, 100), image), DATA_BAD_FILE);
    EXPECT_TRUE(log.Contains("Invalid PVR format: Image data cut short in file " + Full("short.pvr")));
    EXPECT_EQ(image.format.id, PF_PVRTC2_RGB); // the last good image, untouched since
}

TEST_F(ImageReaderTest, ImagesReadFromAnArchiveLikeFromDisk)
{
    const Bytes png = MakePng(8, 8, "rgba");
    ASSERT_TRUE(WriteZip(root + "/gfx.zip", {{"Sprites\\Tree.png", png}}));
    Image fromZip, fromDisk;
    // The path differs from the stored name in case and separator, as archive lookup allows.
    ASSERT_EQ(cDataManager::ReadImage(&fromZip, PathRecord(root + "/gfx.zip/sprites/tree.png")), DATA_OK);
    ASSERT_EQ(Read("tree.png", png, fromDisk), DATA_OK);
    // Has to hold before the comparison below, which reads that many bytes from both images.
    ASSERT_EQ(fromZip.LevelSize(0), fromDisk.LevelSize(0));
    EXPECT_EQ(0, std::memcmp(fromZip.LevelData(0), fromDisk.LevelData(0), size_t(fromDisk.LevelSize(0))));
}

// CRC-32 worked out bit by bit, low bit first, as PNG chunks use it. The inner mask is all ones
// when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc(const uint8_t* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

Bytes WithPngSize(Bytes png, uint32_t w, uint32_t h)
{
    // PNG numbers are big-endian, so the high byte goes first.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    put(16, w); // signature 8, length 4, "IHDR" 4
    put(20, h);
    // Comes after both sizes, since it covers them: 4 bytes of chunk type and 13 of data, from
    // byte 12 to 28. The checksum itself follows at 29.
    put(29, Crc(png.data() + 12, 17));
    return png;
}

} // namespace
