/*
 * Writes small level sources with a grid, runs the level builder on them and checks both outcomes.
 * A well-formed grid is built into a level file, read back as bytes and loaded by a test scene,
 * whose cells must match the characters written. A malformed one must make the builder return 1
 * and name the source, the row and the fault on stderr.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "level/support/level_kit.h"
#include "support/test_paths.h"
#include "tools/level_builder/level_builder.h"

namespace
{

std::vector<std::string> Rows(int count, const std::string& row)
{
    return std::vector<std::string>(static_cast<size_t>(count), row);
}

// A source with one node and the grid rows given.
std::string WriteSource(const std::string& folder, const std::vector<std::string>& rows)
{
    std::string text = "return { name = \"004\", objects = { { type = 3, x = 512, y = 384 } },\n"
                       "  grid = {\n";
    for (const std::string& row : rows)
        text += "    \"" + row + "\",\n";
    text += "  } }\n";
    const std::string file = folder + "/grid.lua";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // builder opens it.
    std::ofstream(file) << text;
    return file;
}

// One row of 31 open cells; a full grid has 25 of them.
const std::string kOpen = "0000000000000000000000000000000";

TEST(GridSource, IsWrittenAsTheGridBlockTheControllerReads)
{
    std::vector<std::string> rows = Rows(25, kOpen);
    // Rows are indexed [y][x] but GetCellKind takes (x, y): rows[3][7] = '2' comes back as
    // GetCellKind(7, 3) == 2. A '#' is read as -1, and [24][30] is the last cell.
    rows[0] = "#000000000000000000000000000000";
    rows[3][7] = '2';
    rows[24][30] = '1';
    const std::string folder = kiln_test::MakeTempFolder();
    const std::string out = folder + "/level004.lvl";
    ASSERT_EQ(RunLevelBuilder({"level_builder", WriteSource(folder, rows), out}), 0);
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kiln::ByteStream stream;
    stream.Assign(bytes.data(), bytes.size());
    level_test::TestVorn scene;
    scene.LoadLevel(stream, 100);
    EXPECT_EQ(scene.levelName, "004");
    EXPECT_EQ(scene.Layer(7).size(), 1u);
    EXPECT_EQ(scene.GetCellKind(0, 0), -1);
    EXPECT_EQ(scene.GetCellKind(1, 0), 0);
    EXPECT_EQ(scene.GetCellKind(7, 3), 2);
    EXPECT_EQ(scene.GetCellKind(30, 24), 1);
    EXPECT_EQ(scene.GetCellKind(15, 12), 0);
}

TEST(GridSource, AnotherFormFailsNamingTheSourceAndTheRow)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* message;
    };
    // Rows are counted from 0 in the messages, so a grid of 24 rows lacks row 24 and one of 26 has
    // row 25 too many.
    std::vector<std::string> shortRow = Rows(25, kOpen);
    shortRow[6].pop_back();
    std::vector<std::string> badChar = Rows(25, kOpen);
    badChar[9][4] = 'x';
    const std::vector<Case> cases = {
        {"24 rows", Rows(24, kOpen), "grid.lua: grid row 24: missing"},
        {"26 rows", Rows(26, kOpen), "grid.lua: grid row 25: one too many"},
        {"a short row", shortRow, "grid.lua: grid row 6: 30 characters, not 31"},
        {"a stray character", badChar, "grid.lua: grid row 9: character 4 is not"},
    };
    for (const Case& c : cases) {
        const std::string folder = kiln_test::MakeTempFolder();
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunLevelBuilder({"level_builder", WriteSource(folder, c.rows), folder + "/out.lvl"}), 1)
            << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
}

} // namespace
