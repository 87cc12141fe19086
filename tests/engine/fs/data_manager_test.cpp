/*
 * Runs cDataManager against real files in a temporary folder. A read takes a path, fetches the
 * bytes from disk or from inside a zip archive, and delivers them as text, as a ByteStream or as a
 * plain vector, while a DATA_ code reports the outcome. The tests compare these codes together
 * with the log lines and with what happens to the caller's output on failure. Several setups rely
 * on POSIX features such as FIFOs, sparse files and /dev/zero.
 */
#include "engine/fs/data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/fs/byte_stream.h"
#include "engine/fs/file_system.h"
#include "fixture_files.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

using namespace kiln;
using namespace kiln_test;

namespace
{

// SetUp runs before every test, so each one starts with its own folder and sees no files of
// another.
class DataManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override { root = MakeTempFolder(); }

    PathRecord Path(const std::string& name) const { return PathRecord(root + "/" + name); }

    // Overwrites the same t.txt on each call, so a later step of a test finds the bytes of the
    // last one.
    int ReadText(const Bytes& bytes, std::string& text)
    {
        WriteBytes(root + "/t.txt", bytes);
        return cDataManager::ReadTextFile(Path("t.txt"), &text);
    }

    std::string root;
};

// The mark picks the decoding and is not part of the text. The surrogate pair D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8. Text ends at the first zero,
// which is a whole two-byte unit in UTF-16 and a single byte otherwise, and an odd last byte in
// UTF-16 is dropped.
TEST_F(DataManagerTest, TextFilesWithAndWithoutByteOrderMarks)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-16 LE with mark", {0xFF, 0xFE, 0x41, 0x00, 0xE9, 0x00}, "A\xC3\xA9"},
        {"UTF-16 surrogate pair", {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {"UTF-16 odd trailing byte", {0xFF, 0xFE, 0x41, 0x00, 0x42}, "A"},
        {"UTF-16 ends at a zero unit", {0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00}, "A"},
        {"UTF-8 with mark", {0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
        {"plain UTF-8", {'x', '=', 0xC3, 0xA9}, "x=\xC3\xA9"},
        {"single byte", {0x41}, "A"},
        {"two bytes", {0x41, 0x42}, "AB"},
        {"ends at a zero byte", {'a', 'b', 0, 'c'}, "ab"},
        {"only the UTF-16 mark", {0xFF, 0xFE}, ""},
        // Bytes without a UTF-16 mark come through as they are, even when they are no UTF-8.
        {"Latin-1", {'g', 'r', 0xFC, 0xDF}, "gr\xFC\xDF"},
        {"cut UTF-8 sequence", {'a', 0xC3, 0x28}, "a\xC3("},
        {"encoded surrogate after the mark", {0xEF, 0xBB, 0xBF, 0xED, 0xA0, 0x80}, "\xED\xA0\x80"},
        {"lead byte at the end", {'x', 0xF0}, "x\xF0"},
    };
    for (const Case& c : cases) {
        // The old content shows that a read replaces the text, even with an empty one when the
        // file holds nothing but a mark.
        std::string text = "old";
        EXPECT_EQ(ReadText(c.bytes, text), DATA_OK) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

// 0xD800 must be followed by a low surrogate, but 0x0041 comes next. The whole read fails and the
// caller's string stays as it was, without a partly decoded text.
TEST_F(DataManagerTest, InvalidUtf16IsThatFilesFailureAndLogged)
{
    LogCapture log;
    std::string text = "kept";
    EXPECT_EQ(ReadText({0xFF, 0xFE, 0x00, 0xD8, 0x41, 0x00}, text), DATA_FAILED); // lone high surrogate
    EXPECT_TRUE(log.Contains("Invalid UTF-16 in text file " + root + "/t.txt", "Data Manager"));
    EXPECT_EQ(text, "kept");
    // Clears the first failure's line so that the empty log below speaks for the UTF-8 read alone.
    log.Clear();
    EXPECT_EQ(ReadText({'a', 0xC3, 0x28}, text), DATA_OK); // UTF-8 is never refused
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DataManagerTest, TextFileCodesAndRoundTrip)
{
    std::string text = "kept";
    // A file of zero bytes is an error, unlike one that holds only a mark, which reads as empty
    // text.
    EXPECT_EQ(ReadText({}, text), DATA_BAD_FILE);
    EXPECT_EQ(cDataManager::ReadTextFile(Path("missing.txt"), &text), DATA_CANT_OPEN);
    // At this point t.txt is the empty file from above, yet the code is DATA_FAILED and not
    // DATA_BAD_FILE: a null target outranks the state of the file.
    EXPECT_EQ(cDataManager::ReadTextFile(Path("t.txt"), nullptr), DATA_FAILED);
    EXPECT_EQ(text, "kept");

    const std::string written = "runWindowed=true\nname='\xC3\xA9t\xC3\xA9'\n";
    ASSERT_EQ(cDataManager::WriteTextFile(written, Path("conf.lua")), DATA_OK);
    EXPECT_EQ(ReadBytes(root + "/conf.lua"), TextBytes(written)); // no mark, no terminator
    ASSERT_EQ(cDataManager::ReadTextFile(Path("conf.lua"), &text), DATA_OK);
    EXPECT_EQ(text, written);
    // Missing folders are not created on writing.
    EXPECT_EQ(cDataManager::WriteTextFile("x", Path("no/such/folder/x.lua")), DATA_CANT_OPEN);
}

// The archive is addressed like a folder in the path. The entry is found although it was stored
// with a backslash and in lower case, and its UTF-16 content is decoded like that of a loose file.
TEST_F(DataManagerTest, TextFromAnArchive)
{
    ASSERT_TRUE(WriteZip(root + "/data.zip", {{"gui\\main.lua", {0xFF, 0xFE, 0x41, 0x00}}}));
    std::string text;
    ASSERT_EQ(cDataManager::ReadTextFile(PathRecord(root + "/data.zip/GUI/Main.lua"), &text), DATA_OK);
    EXPECT_EQ(text, "A");
}

// The file is the stream's bytes and nothing more: 4 for the int, 4 for the float, 2 for the
// length and 3 for "abc", 13 in all.
TEST_F(DataManagerTest, BinaryFilesRoundTripThroughAStream)
{
    ByteStream out;
    out.WriteInt(-2);
    out.WriteFloat(1.0f);
    out.WriteString("abc");
    // The failing write comes first, so the successful one after it also shows that the stream
    // kept its contents.
    ASSERT_EQ(cDataManager::WriteBinaryFile(&out, Path("no/such/level.lvl")), DATA_CANT_OPEN);
    ASSERT_EQ(cDataManager::WriteBinaryFile(&out, Path("level.lvl")), DATA_OK);
    EXPECT_EQ(ReadBytes(root + "/level.lvl"),
              (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x03, 0x00, 'a', 'b', 'c'}));

    ByteStream in;
    in.WriteInt(99); // replaced, not appended to
    ASSERT_EQ(cDataManager::ReadBinaryFile(Path("level.lvl"), &in), DATA_OK);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadString(), "abc");

    WriteBytes(root + "/empty.lvl", {});
    EXPECT_EQ(cDataManager::ReadBinaryFile(Path("empty.lvl"), &in), DATA_BAD_FILE);
    EXPECT_EQ(cDataManager::ReadBinaryFile(Path("missing.lvl"), &in), DATA_CANT_OPEN);
    EXPECT_EQ(cDataManager::ReadBinaryFile(Path("level.lvl"), nullptr), DATA_FAILED);
    EXPECT_EQ(cDataManager::WriteBinaryFile(nullptr, Path("level.lvl")), DATA_FAILED);
}

// The size is 16 MiB plus 12345 bytes, 16789561 in all, so the data does not end on a round block
// boundary. The loose file and the archive entry must give the same bytes.
TEST_F(DataManagerTest, WholeFilesLargerThanTheFirstReadArriveWhole)
{
    const Bytes big = Pattern((size_t(16) << 20) + 12345);
    WriteBytes(root + "/big.bin", big);
    ASSERT_TRUE(WriteZip(root + "/big.zip", {{"big.bin", big}}));
    for (const char* name : {"big.bin", "big.zip/big.bin"}) {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(cDataManager::ReadWholeFile(Path(name), bytes), DATA_OK);
        EXPECT_TRUE(bytes == big) << name;
    }
}

} // namespace

namespace
{

// Only regular files are read: a FIFO would block the reader until someone writes into it,
// a folder or a device is no file. Each is refused at once with its own log line.
TEST_F(DataManagerTest, OnlyRegularFilesAreRead)
{
    ASSERT_EQ(mkfifo((root + "/fifo.dat").c_str(), 0644), 0);
    std::filesystem::create_directories(root + "/folder.dat");
    // /dev/zero would never come to an end if it were read.
    for (const std::string& path : {root + "/fifo.dat", root + "/folder.dat", std::string("/dev/zero")}) {
        LogCapture log;
        ByteStream in;
        std::string text;
        EXPECT_EQ(cDataManager::ReadBinaryFile(PathRecord(path), &in), DATA_CANT_OPEN) << path;
        EXPECT_EQ(cDataManager::ReadTextFile(PathRecord(path), &text), DATA_CANT_OPEN) << path;
        // Two lines per path, one from the binary and one from the text reader; the log is new in
        // each round.
        EXPECT_EQ(log.Count("is not a regular file; not opened"), 2u) << path;
    }
    // The write side refuses a FIFO too, instead of waiting for a reader.
    FileHandle* h = nullptr;
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(root + "/fifo.dat"), "wb"), FILE_NOT_FOUND);
    // The handle stays null on refusal, leaving the caller nothing to close.
    EXPECT_EQ(h, nullptr);
}

// A file over the caller's bound is refused before anything is allocated for it: a sparse
// file of 2 GiB costs no disk and would need 2 GiB of memory.
TEST_F(DataManagerTest, AFileOverTheBoundIsRefusedUnread)
{
    const std::string big = root + "/big.dat";
    WriteBytes(big, {1});
    // truncate extends the one-byte file to 2^31 bytes. The cast matters, because 2 << 30 does not
    // fit into a 32-bit int.
    ASSERT_EQ(truncate(big.c_str(), off_t(2) << 30), 0);
    // This file is exactly as large as the bound, 4194304 bytes or 4 MiB, and is still read below:
    // only a larger one is refused.
    WriteBytes(root + "/small.dat", Bytes(kPlayerFileBound, 'a'));
    LogCapture log;
    ByteStream in;
    std::string text;
    EXPECT_EQ(cDataManager::ReadBinaryFile(PathRecord(big), &in, kPlayerFileBound), DATA_TOO_LARGE);
    EXPECT_EQ(cDataManager::ReadTextFile(PathRecord(big), &text, kPlayerFileBound), DATA_TOO_LARGE);
    EXPECT_EQ(log.Count("is larger than 4194304 bytes; not read"), 2u);
    EXPECT_EQ(cDataManager::ReadBinaryFile(Path("small.dat"), &in, kPlayerFileBound), DATA_OK);
    EXPECT_EQ(in.Size(), kPlayerFileBound);
}

} // namespace
