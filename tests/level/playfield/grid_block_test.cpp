/*
 * Checks the navigation grid block that ends a saved level: a column count, a row count, then a
 * float cost and an integer tag for each cell. Some tests save a scene and inspect the bytes or
 * load them again; others build or alter a stream by hand. A load that runs out of data keeps the
 * complete cells it has read, leaves the rest as kind -1 and logs the damage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "level/support/level_kit.h"
#include "support/log_capture.h"

namespace
{

using level_test::TestVorn;

// Two 4-byte counts and 775 cells of 8 bytes make 6208 bytes. The block is last in the stream, so
// its start is found by counting back from the end.
constexpr size_t kBlockBytes = 8 + 31 * 25 * 8;

int32_t IntAt(const uint8_t* p)
{
    // The lowest byte comes first. Each byte is widened to unsigned before its shift, because a
    // high byte of 0x80 or more would reach the sign bit of an int.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

float FloatAt(const uint8_t* p)
{
    const uint32_t bits = static_cast<uint32_t>(IntAt(p));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The level's header and no objects, then the bytes given as the grid block.
kiln::ByteStream LevelWithBlock(const std::vector<int32_t>& words)
{
    kiln::ByteStream stream;
    stream.WriteInt(100);
    stream.WriteString("007");
    stream.WriteInt(0);
    stream.WriteInt(0);
    for (int32_t w : words)
        stream.WriteInt(w);
    return stream;
}

int CountKind(TestVorn& scene, int kind)
{
    int n = 0;
    for (int c = 0; c < 31; ++c)
        for (int r = 0; r < 25; ++r)
            n += scene.GetCellKind(c, r) == kind;
    return n;
}

TEST(GridBlock, IsWrittenColumnMajorAfterTheObjects)
{
    TestVorn scene;
    level_test::PaintAll(scene, 0);
    scene.SetCellKind(0, 1, 2);
    scene.SetCellKind(1, 0, 1);
    scene.SetCellKind(30, 24, -1);
    scene.pathFinder.grid.GetCell(1, 0)->value = 42;
    scene.SetCellBlocked(0, 1, 1);
    kiln::ByteStream stream;
    scene.SaveLevel(stream, 100);
    ASSERT_GE(stream.Size(), kBlockBytes);
    const uint8_t* block = stream.Data() + stream.Size() - kBlockBytes;
    EXPECT_EQ(IntAt(block), 31);
    EXPECT_EQ(IntAt(block + 4), 25);
    // Cell (0, 1) lies 8 bytes after cell (0, 0), and cell (1, 0) lies 25 * 8 = 200 bytes after
    // it, so swapped indices fail the checks below.
    auto cell = [&](int c, int r) { return block + 8 + (static_cast<size_t>(c) * 25 + r) * 8; };
    EXPECT_EQ(FloatAt(cell(0, 0)), 0.0f);
    EXPECT_EQ(FloatAt(cell(0, 1)), 10.0f); // the dynamic blocking is never stored
    EXPECT_EQ(FloatAt(cell(1, 0)), 0.7f);
    EXPECT_EQ(IntAt(cell(1, 0) + 4), 42);
    EXPECT_EQ(FloatAt(cell(30, 24)), -1.0f);
    EXPECT_EQ(IntAt(cell(0, 0) + 4), -1);
}

TEST(GridBlock, RoundTripsEveryCostAndTag)
{
    TestVorn scene;
    for (int c = 0; c < 31; ++c)
        for (int r = 0; r < 25; ++r) {
            // The costs run from -1.5 to 2.5 in steps of 1 and match no kind, so storing kinds
            // instead of raw costs would fail here. The tags are unique because rows stay below
            // 100: cell (3, 4) gets cost -1.5 and tag 304.
            scene.pathFinder.grid.StaticCost(c, r) = static_cast<float>((c * 7 + r) % 5) - 1.5f;
            scene.pathFinder.grid.GetCell(c, r)->value = c * 100 + r;
        }
    kiln::ByteStream stream;
    scene.SaveLevel(stream, 100);
    TestVorn loaded;
    loaded.LoadLevel(stream, 100);
    for (int c = 0; c < 31; ++c)
        for (int r = 0; r < 25; ++r) {
            EXPECT_EQ(loaded.pathFinder.grid.StaticCost(c, r), static_cast<float>((c * 7 + r) % 5) - 1.5f);
            EXPECT_EQ(loaded.pathFinder.grid.GetCell(c, r)->value, c * 100 + r);
        }
}

TEST(GridBlock, CellsOutsideTheGridAreReadAndDropped)
{
    // The block is one column wider than the grid, so column 31 has nowhere to go. It gives row 0
    // only, which leaves the other 24 rows at kind -1.
    std::vector<int32_t> words{32, 1};
    for (int c = 0; c < 32; ++c) {
        float cost = 10.0f;
        int32_t bits;
        std::memcpy(&bits, &cost, 4);
        words.push_back(bits);
        words.push_back(c);
    }
    words.push_back(12345); // what follows the block is not read
    kiln::ByteStream stream = LevelWithBlock(words);
    TestVorn scene;
    kiln_test::LogCapture log;
    scene.LoadLevel(stream, 100);
    EXPECT_EQ(CountKind(scene, 2), 31);
    EXPECT_EQ(scene.pathFinder.grid.GetCell(30, 0)->value, 30);
    EXPECT_EQ(CountKind(scene, -1), 31 * 24);
    EXPECT_FALSE(log.Contains("Damaged navigation grid"));
}

TEST(GridBlock, DamagedBlocksLeaveTheUnreadCellsUnwalkable)
{
    struct Case {
        const char* what;
        std::vector<int32_t> words;
        int walkable;
    };
    // A cell counts once both its words are there: 'half a cell' holds a cost and a tag, then a
    // lone cost, so one is walkable. A zero word is cost 0.0, which reads as kind 0. A negative
    // count reads no cell although two words follow.
    const std::vector<Case> cases = {
        {"negative width", {-31, 25, 0, 0}, 0},
        {"negative height", {31, -1, 0, 0}, 0},
        {"no block", {}, 0},
        {"half a count", {31}, 0},
        {"three cells of many", {31, 25, 0, 1, 0, 2, 0, 3}, 3},
        {"counts past 32 bits", {0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 0}, 2},
        {"half a cell", {31, 25, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        kiln::ByteStream stream = LevelWithBlock(c.words);
        TestVorn scene;
        kiln_test::LogCapture log;
        scene.LoadLevel(stream, 100);
        EXPECT_EQ(CountKind(scene, 0), c.walkable) << c.what;
        EXPECT_EQ(CountKind(scene, -1), 31 * 25 - c.walkable) << c.what;
        EXPECT_TRUE(log.Contains("Damaged navigation grid in level '007'")) << c.what;
    }
}

TEST(GridBlock, IsNotReadFromInsideARecordWhenTheObjectsStopEarly)
{
    TestVorn source;
    level_test::PaintAll(source, 0);
    source.levelName = "003";
    kiln::ByteStream stream;
    source.SaveLevel(stream, 100);
    // The count promises one object more than there are: the grid block is read as a record.
    std::vector<uint8_t> bytes(stream.Data(), stream.Data() + stream.Size());
    // Offset 13 is the object count: it follows an int, a 2-byte string length, the three
    // characters of the name and another int. A name of another length would move it.
    const size_t countAt = 4 + 2 + 3 + 4;
    bytes[countAt] = static_cast<uint8_t>(bytes[countAt] + 1);
    kiln::ByteStream damaged;
    damaged.Assign(bytes.data(), bytes.size());
    TestVorn scene;
    kiln_test::LogCapture log;
    scene.LoadLevel(damaged, 100);
    EXPECT_EQ(CountKind(scene, -1), 31 * 25);
    EXPECT_TRUE(log.Contains("Damaged navigation grid in level '003'"));
}

} // namespace
