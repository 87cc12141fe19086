/*
 * Runs cFileSystem against real files: opening, reading, writing, listing, and making and removing
 * folders, with paths that can pass through a zip archive as if it were a folder. Tests build
 * their inputs under root with the fixture writers, then check return codes, bytes and the lines
 * caught by a LogCapture declared before the calls. A handle goes through OpenFile, then ReadFile
 * or WriteFile, then CloseFile, and has to be null again before the next OpenFile. g_AppPath,
 * grantEveryoneAccess and the process umask outlive a test, so the tests that change them put them
 * back.
 */
#include "engine/fs/file_system.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fixture_files.h"
#include "platform/os/files.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

using namespace kiln;
using namespace kiln_test;
namespace fs = std::filesystem;

namespace
{

// GoogleTest builds a new fixture object for each test, so root is set anew and no path carries
// over from the test before.
class FileSystemTest : public ::testing::Test
{
  protected:
    void SetUp() override { root = MakeTempFolder(); }

    // Plain joining, with no clean-up of separators: At("") is the root with a trailing slash, and
    // backslashes in the argument stay as they are.
    std::string At(const std::string& relative) const { return root + "/" + relative; }

    // Opens, reads the whole file through the handle and closes; the open code in `code`.
    Bytes ReadThrough(const std::string& path, int* code = nullptr)
    {
        // Has to start as null, because OpenFile refuses a handle that is already set.
        FileHandle* h = nullptr;
        const int c = cFileSystem::OpenFile(&h, PathRecord(path), "rb");
        if (code)
            *code = c;
        // A failed open must leave the handle null, so there is nothing to close. The empty result
        // also makes a comparison with real content fail in the caller.
        if (c != FILE_OK) {
            EXPECT_EQ(h, nullptr);
            return {};
        }
        // The buffer is sized from the handle, and the element size of 1 makes the count returned
        // by ReadFile a count of bytes.
        Bytes out(size_t(cFileSystem::FileSize(h)));
        EXPECT_EQ(cFileSystem::ReadFile(h, out.size(), out.data(), 1), out.size());
        cFileSystem::CloseFile(&h);
        EXPECT_EQ(h, nullptr);
        return out;
    }

    std::string root;
};

TEST_F(FileSystemTest, SameBytesFromFolderAndFromStoredOrDeflatedEntry)
{
    // The same bytes lie in a folder and in an archive beside it, so one relative name, gui/a.lua,
    // can be read by both routes.
    const Bytes content = Pattern(200000);
    fs::create_directories(At("data/gui"));
    WriteBytes(At("data/gui/a.lua"), content);
    for (bool deflate : {false, true}) {
        SCOPED_TRACE(deflate ? "deflated" : "stored");
        // Each pass writes the archive over the one before, first stored and then deflated. The
        // entry's name holds a backslash while the path that opens it uses a slash.
        ASSERT_TRUE(WriteZip(At("data/pack.zip"), {{"gui\\a.lua", content, deflate}}));
        int code = -1;
        EXPECT_EQ(ReadThrough(At("data/pack.zip/gui/a.lua"), &code), content);
        EXPECT_EQ(code, FILE_OK);
        EXPECT_EQ(ReadThrough(At("data/gui/a.lua")), content);
    }
}

TEST_F(FileSystemTest, ArchiveEntriesMatchLettersWithoutCaseButNotSlashForBackslash)
{
    // The first entry differs from the paths below in letter case alone, once separators are
    // turned into backslashes. The second is stored with a slash, which that form of the name
    // cannot equal.
    ASSERT_TRUE(WriteZip(At("pack.zip"),
                         {{"GUI\\Main.LUA", TextBytes("upper")}, {"conf/x.lua", TextBytes("slash")}}));
    EXPECT_EQ(ReadThrough(At("pack.zip/gui/main.lua")), TextBytes("upper"));
    EXPECT_EQ(ReadThrough(At("pack.zip\\Gui\\MAIN.lua")), TextBytes("upper"));

    LogCapture log;
    int code = -1;
    // The returned bytes are dropped, since the code and the log line are what count here.
    ReadThrough(At("pack.zip/conf/x.lua"), &code);
    EXPECT_EQ(code, FILE_NOT_FOUND);
    // The line shows the name in the form that was looked up, with the slash already turned into a
    // backslash.
    EXPECT_TRUE(log.Contains("File conf\\x.lua not found in ZIP file\n", "File"));
}

TEST_F(FileSystemTest, MissingArchiveMissingEntryAndTruncatedArchiveFailWithTheirLines)
{
    ASSERT_TRUE(WriteZip(At("pack.zip"), {{"a.txt", Pattern(5000)}}));
    LogCapture log;
    FileHandle* h = nullptr;

    // One handle serves the whole test: each failed open leaves it null, so the next is not
    // refused as a handle in use.
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("none.zip/a.txt")), "rb"), FILE_ARCHIVE_NOT_FOUND);
    EXPECT_TRUE(log.Contains("ZIP file " + At("none.zip") + " not found\n", "File"));

    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("pack.zip/b.txt")), "rb"), FILE_NOT_FOUND);
    EXPECT_TRUE(log.Contains("File b.txt not found in ZIP file\n"));

    // A zip keeps its central directory at the end, so half of the file has none. The archive then
    // cannot be opened at all and counts as not found rather than damaged.
    Bytes whole = ReadBytes(At("pack.zip"));
    whole.resize(whole.size() / 2);
    WriteBytes(At("cut.zip"), whole);
    // After this, the level check at the end sees just what the truncated archive logged.
    log.Clear();
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("cut.zip/a.txt")), "rb"), FILE_ARCHIVE_NOT_FOUND);
    EXPECT_TRUE(log.Contains("ZIP file " + At("cut.zip") + " not found\n"));
    EXPECT_EQ(h, nullptr);
    // The loop would pass on an empty log, but the Contains check above has already shown that
    // there is a line.
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, LOG_WARNING);
}

TEST_F(FileSystemTest, DamagedEntryHeaderAndDamagedDataAreReported)
{
    const Bytes content = Pattern(50000);
    ASSERT_TRUE(WriteZip(At("pack.zip"), {{"a.txt", content, true}}));
    Bytes zip = ReadBytes(At("pack.zip"));

    // Only the entry's local header is spoiled. The central directory is whole, so the archive
    // opens and the entry is found, and the failure comes when the entry itself is opened.
    Bytes header = zip;
    header[0] = 'X'; // local header signature
    WriteBytes(At("header.zip"), header);
    LogCapture log;
    FileHandle* h = nullptr;
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("header.zip/a.txt")), "rb"), FILE_ARCHIVE_DAMAGED);
    EXPECT_TRUE(log.Contains("Internal error in ZIP file - couldn't open file\n"));
    EXPECT_EQ(h, nullptr);

    Bytes data = zip;
    // The extra field's length is a little-endian pair at bytes 28 and 29. If it is 0, the data of
    // "a.txt" starts at 30 + 5 = 35.
    const size_t start = 30 + 5 + (data[28] | data[29] << 8); // header, name, extra field
    // The low bit of 0xFF marks the last block and the next two bits, both set, give type 3, so
    // inflating stops before it yields a byte.
    data[start] = 0xFF;                                       // a reserved deflate block type
    WriteBytes(At("data.zip"), data);
    // Opening succeeds because the damage lies in the compressed data, which is not inflated until
    // ReadFile.
    ASSERT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("data.zip/a.txt")), "rb"), FILE_OK);
    Bytes out(content.size());
    EXPECT_EQ(cFileSystem::ReadFile(h, out.size(), out.data(), 1), 0u);
    EXPECT_TRUE(log.Contains("Internal error in ZIP file - couldn't read file"));
    // A failed read leaves the handle open, so it still has to be closed.
    cFileSystem::CloseFile(&h);
}

TEST_F(FileSystemTest, OpenCodesForModesPathsAndHandles)
{
    ASSERT_TRUE(WriteZip(At("pack.zip"), {{"a.txt", TextBytes("abc")}}));
    WriteBytes(At("disk.txt"), TextBytes("disk"));
    LogCapture log;
    FileHandle* h = nullptr;

    // An empty path record is reported as a missing file.
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(), "rb"), FILE_NOT_FOUND);
    // Archives are read-only here: both writing over an entry and appending to a new one are
    // refused by mode.
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("pack.zip/a.txt")), "wb"), FILE_MODE_NOT_SUPPORTED);
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("pack.zip/new.txt")), "ab"), FILE_MODE_NOT_SUPPORTED);
    EXPECT_FALSE(fs::exists(At("pack.zip/new.txt")));
    // The file exists, so the code comes from the mode string and not from a failed lookup.
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("disk.txt")), "xb"), FILE_MODE_NOT_SUPPORTED);
    EXPECT_EQ(h, nullptr);

    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("missing.txt")), "rb"), FILE_NOT_FOUND);
    EXPECT_TRUE(log.Contains("File " + At("missing.txt") + " not found on disk", "File"));
    // A folder is not a file, as on the system the engine came from.
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(root), "rb"), FILE_NOT_FOUND);

    ASSERT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("disk.txt")), "rb"), FILE_OK);
    FileHandle* const open = h;
    // The archive path is valid, so the handle in use is the one reason to refuse. Storing a new
    // handle here would lose the open file.
    EXPECT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("pack.zip/a.txt")), "rb"), FILE_HANDLE_IN_USE);
    EXPECT_EQ(h, open);
    char buf[4];
    // The refused open has not disturbed the first file: it still reads from its start.
    EXPECT_EQ(cFileSystem::ReadFile(h, 4, buf, 1), 4u);
    EXPECT_EQ(std::string(buf, 4), "disk");
    cFileSystem::CloseFile(&h);
    cFileSystem::CloseFile(&h); // already null: nothing happens
}

TEST_F(FileSystemTest, SizesAndWholeElementReadsFromDiskAndArchive)
{
    const Bytes ten = TextBytes("0123456789");
    WriteBytes(At("ten.bin"), ten);
    ASSERT_TRUE(WriteZip(At("pack.zip"), {{"ten.bin", ten}}));
    // The same checks run on both routes, as whole-element counting must not depend on where the
    // bytes come from.
    for (const std::string& path : {At("ten.bin"), At("pack.zip/ten.bin")}) {
        SCOPED_TRACE(path);
        FileHandle* h = nullptr;
        ASSERT_EQ(cFileSystem::OpenFile(&h, PathRecord(path), "rb"), FILE_OK);
        EXPECT_EQ(cFileSystem::FileSize(h), 10);
        uint32_t words[3] = {};
        // Three elements of 4 bytes are asked for and 10 bytes are there: 10 / 4 gives 2 whole
        // elements, and the 2 bytes left over are not counted.
        EXPECT_EQ(cFileSystem::ReadFile(h, 3, words, 4), 2u);
        // The size is that of the whole file, not of what is left to read, so it is still 10 after
        // the read.
        EXPECT_EQ(cFileSystem::FileSize(h), 10);
        cFileSystem::CloseFile(&h);
    }
    // A null handle is accepted by both calls and counts as an empty file.
    EXPECT_EQ(cFileSystem::FileSize(nullptr), 0);
    EXPECT_EQ(cFileSystem::ReadFile(nullptr, 1, nullptr, 1), 0u);
}

TEST_F(FileSystemTest, WriteAndAppendOnDisk)
{
    const PathRecord path(At("out.txt"));
    FileHandle* h = nullptr;
    ASSERT_EQ(cFileSystem::OpenFile(&h, path, "wb"), FILE_OK);
    EXPECT_EQ(cFileSystem::WriteFile(h, 3, "abc", 1), 3u);
    // Closing flushes the three bytes and sets h back to null, which the next OpenFile requires.
    cFileSystem::CloseFile(&h);
    // Append mode keeps what is there, so 3 + 2 bytes give "abcde"; a second "wb" would leave just
    // "de".
    ASSERT_EQ(cFileSystem::OpenFile(&h, path, "ab"), FILE_OK);
    EXPECT_EQ(cFileSystem::WriteFile(h, 2, "de", 1), 2u);
    cFileSystem::CloseFile(&h);
    EXPECT_EQ(ReadBytes(At("out.txt")), TextBytes("abcde"));
}

TEST_F(FileSystemTest, ListingIsSortedAndNeverHoldsDotEntries)
{
    fs::create_directories(At("list/sub"));
    // Made out of order on purpose. The sort goes by byte value, so "C.txt" (0x43) comes before
    // "a.txt" (0x61).
    for (const char* n : {"b.txt", "a.txt", "C.txt"})
        WriteBytes(At(std::string("list/") + n), TextBytes("x"));
    FileFinder finder;
    std::vector<std::string> names;
    // An empty record marks the end of the listing, so it is the loop's stop condition.
    for (PathRecord p = cFileSystem::FindFirst(finder, PathRecord(At("list"))); !p.IsEmpty();
         p = cFileSystem::FindNext(finder))
        names.push_back(p.name + (p.extension.empty() ? "" : "." + p.extension));
    EXPECT_EQ(names, (std::vector<std::string>{"C.txt", "a.txt", "b.txt", "sub"}));
    EXPECT_TRUE(cFileSystem::FindNext(finder).IsEmpty());

    // Using the finder again starts a new listing from its first entry.
    const PathRecord first = cFileSystem::FindFirst(finder, PathRecord(At("list")));
    EXPECT_EQ(first.full, PathRecord(At("list/C.txt")).full);

    fs::create_directories(At("empty"));
    EXPECT_TRUE(cFileSystem::FindFirst(finder, PathRecord(At("empty"))).IsEmpty());
    EXPECT_TRUE(cFileSystem::FindFirst(finder, PathRecord(At("missing"))).IsEmpty());
    // The listing begun above still had entries to give, but the FindFirst calls that found
    // nothing have replaced it.
    EXPECT_TRUE(cFileSystem::FindNext(finder).IsEmpty());
}

TEST_F(FileSystemTest, ExistenceTestsLookAtTheDiskOnly)
{
    ASSERT_TRUE(WriteZip(At("pack.zip"), {{"a.txt", TextBytes("abc")}}));
    WriteBytes(At("f.txt"), TextBytes("x"));
    EXPECT_TRUE(cFileSystem::FileExists(PathRecord(At("f.txt"))));
    // FileExists answers true for a folder too, although OpenFile reports a folder as not found.
    EXPECT_TRUE(cFileSystem::FileExists(PathRecord(root)));
    // OpenFile can read this path, so a false here does not mean that the file cannot be opened.
    EXPECT_FALSE(cFileSystem::FileExists(PathRecord(At("pack.zip/a.txt"))));
    EXPECT_FALSE(cFileSystem::FileExists(PathRecord(At("g.txt"))));
    EXPECT_TRUE(cFileSystem::FolderExists(PathRecord(root)));
    EXPECT_FALSE(cFileSystem::FolderExists(PathRecord(At("f.txt"))));
}

TEST_F(FileSystemTest, CreateFolderMakesMissingLevelsAndReportsOnlyNewFolders)
{
    const std::string deep = PathRecord(At("one/two")).full;
    EXPECT_TRUE(cFileSystem::CreateFolder(deep));
    EXPECT_TRUE(fs::is_directory(At("one/two")));
    // True means that a folder was made, not that it exists: the second call finds both levels
    // there and returns false.
    EXPECT_FALSE(cFileSystem::CreateFolder(deep));
    // "/" divides levels as "\\" does, whatever mix a macro's expansion gives.
    const std::string mixed[] = {"one\\conf/", "two/conf/", "three/a\\b/c", "four\\x\\"};
    // Each path needs at least one level that is not there yet, or the call would return false.
    // "one" exists from above, but "one\\conf" does not.
    for (const std::string& m : mixed) {
        // The text is joined on after the record is built, so the mixed separators reach
        // CreateFolder as written.
        EXPECT_TRUE(cFileSystem::CreateFolder(PathRecord(At("")).full + "\\" + m)) << m;
        std::string os = m;
        // std::filesystem takes a backslash as part of a name on this platform, so the path to
        // check needs slashes.
        std::replace(os.begin(), os.end(), '\\', '/');
        EXPECT_TRUE(fs::is_directory(At(os))) << m;
    }
    const std::string savedApp = g_AppPath;
    g_AppPath = At("app");
    // The macro is expanded inside CreateFolder. The "app" folder does not exist either, so two
    // levels are made.
    EXPECT_TRUE(cFileSystem::CreateFolder("{AppPath}/conf/"));
    EXPECT_TRUE(fs::is_directory(At("app/conf")));
    g_AppPath = savedApp;
    EXPECT_FALSE(cFileSystem::CreateFolder(""));
}

TEST_F(FileSystemTest, RemoveFolderRemovesTheTreeAndNeverFollowsLinks)
{
    fs::create_directories(At("tree/a/b"));
    WriteBytes(At("tree/a/b/f.txt"), TextBytes("1"));
    WriteBytes(At("tree/top.txt"), TextBytes("2"));
    fs::create_directories(At("outside"));
    WriteBytes(At("outside/keep.txt"), TextBytes("keep"));
    // A removal that went through this link would delete keep.txt, which lies outside the tree.
    fs::create_directory_symlink(At("outside"), At("tree/a/linked_folder"));
    fs::create_symlink(At("outside/keep.txt"), At("tree/linked_file"));
    // A test that follows links would call this one missing. Left in place, it would keep its
    // folder from being empty and so from being removed.
    fs::create_symlink(At("nowhere"), At("tree/dangling"));

    EXPECT_TRUE(cFileSystem::RemoveFolder(PathRecord(At("tree"))));
    // symlink_status does not follow links, so an entry of any kind left under this name would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(At("tree"))));
    EXPECT_EQ(ReadBytes(At("outside/keep.txt")), TextBytes("keep"));

    // A link named as the folder to remove is left alone, and so is its target.
    fs::create_directory_symlink(At("outside"), At("link"));
    EXPECT_FALSE(cFileSystem::RemoveFolder(PathRecord(At("link"))));
    EXPECT_TRUE(fs::is_symlink(At("link")));
    EXPECT_TRUE(fs::exists(At("outside/keep.txt")));
    EXPECT_FALSE(cFileSystem::RemoveFolder(PathRecord(At("missing"))));

    // Also when the link's path ends in separators, which would make the kernel follow it.
    for (const char* tail : {"/", "//", "\\", "/\\/"}) {
        EXPECT_FALSE(cFileSystem::RemoveFolder(PathRecord(At("link") + tail))) << tail;
        // The platform function gets the raw string with no PathRecord in between, so it has to
        // deal with the tail by itself.
        EXPECT_FALSE(plat::RemoveFolderTree(At("link") + tail)) << tail;
        EXPECT_TRUE(fs::is_symlink(At("link"))) << tail;
        EXPECT_EQ(ReadBytes(At("outside/keep.txt")), TextBytes("keep")) << tail;
    }
    // A real folder named with a trailing separator is removed.
    fs::create_directories(At("plain/inner"));
    // The counterpart to the links above: a trailing separator alone is no reason to refuse.
    EXPECT_TRUE(cFileSystem::RemoveFolder(PathRecord(At("plain") + "/")));
    EXPECT_FALSE(fs::exists(At("plain")));
}

TEST_F(FileSystemTest, EveryoneAccessIsOffAndNeverWidensModes)
{
    EXPECT_FALSE(cFileSystem::grantEveryoneAccess);
    // With the mask cleared the kernel removes no permission bits, so the modes checked below are
    // the ones asked for at creation. Under a mask of 022 the write checks would pass in any case.
    const mode_t old = umask(0);
    LogCapture log;
    FileHandle* h = nullptr;
    ASSERT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("plain.txt")), "wb"), FILE_OK);
    cFileSystem::CloseFile(&h);
    // With the switch off, nothing is said about access rights.
    EXPECT_TRUE(log.lines.empty());

    cFileSystem::grantEveryoneAccess = true;
    ASSERT_EQ(cFileSystem::OpenFile(&h, PathRecord(At("shared.txt")), "wb"), FILE_OK);
    cFileSystem::CloseFile(&h);
    const std::string folder = PathRecord(At("shared")).full;
    EXPECT_TRUE(cFileSystem::CreateFolder(folder));
    cFileSystem::grantEveryoneAccess = false;
    // Modes are fixed when a file or folder is made, so the mask can go back before they are
    // checked.
    umask(old);

    // The switch adds a log line and changes no rights. Files log it under "File" and folders
    // under "cFileSystem".
    EXPECT_TRUE(log.Contains("File " + At("shared.txt") + " security info not changed", "File"));
    EXPECT_TRUE(log.Contains("Folder " + At("shared") + " security info not changed", "cFileSystem"));
    for (const char* name : {"plain.txt", "shared.txt", "shared"}) {
        struct stat st {
        };
        // stat reads the mode as it is on disk: 0644 would pass the two checks below, while 0664
        // or 0666 would not.
        ASSERT_EQ(stat(At(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IWOTH, 0u) << name;
        EXPECT_EQ(st.st_mode & S_IWGRP, 0u) << name;
    }
}

} // namespace
