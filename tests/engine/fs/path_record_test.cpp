/*
 * Feeds path strings through PathRecord and compares the parts it splits them into: drive,
 * archive, directory, name and extension, plus the normalised full path. Macro expansion reads
 * four global root paths, so the fixture sets them to known values before a test and puts the old
 * ones back afterwards. The later tests join, copy and reassign records; their results pass
 * through the same splitting, so a change to the split rules shows up there as well.
 */
#include "engine/fs/path_record.h"

#include <gtest/gtest.h>

#include "platform/os/os.h"

namespace {

using kiln::PathRecord;

class PathRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_[0] = kiln::g_ExePath;
        saved_[1] = kiln::g_StaticPath;
        saved_[2] = kiln::g_AppPath;
        saved_[3] = kiln::g_UserPath;
        kiln::g_ExePath = "/opt/game";
        kiln::g_StaticPath = "D:\\Games\\X\\data";
        kiln::g_AppPath = "/home/u/.local/share/M/Q/Quillmoor2";
        // A bare word without separators lets a macro expand inside a name: a{UserPath} becomes
        // the single name aQ.
        kiln::g_UserPath = "Q";
    }
    void TearDown() override
    {
        kiln::g_ExePath = saved_[0];
        kiln::g_StaticPath = saved_[1];
        kiln::g_AppPath = saved_[2];
        kiln::g_UserPath = saved_[3];
    }

private:
    // Slots are tied to the globals by index alone, so SetUp and TearDown must keep the same
    // order.
    std::string saved_[4];
};

// The text is the input and the rest are the expected fields, where an empty string means that the
// part is absent.
struct SplitCase {
    const char* text;
    const char *full, *drive, *archive, *directory, *name, *extension;
};

TEST_F(PathRecordTest, SplitsIntoParts)
{
    // An archive is a folder whose name ends in lower-case .zip and which has more path behind it.
    // The last such folder wins, so a/b.zip/c/d.zip/e/f.txt has the archive a\b.zip\c\d.zip and
    // the directory e, counted from behind the archive. As the last component, pack.zip is an
    // ordinary file. The extension starts at the last dot of the last component only, so the dot
    // in dir.old\file does not count. C:foo.txt gains a backslash and then equals C:\foo.txt.
    const SplitCase cases[] = {
        {"{StaticPath}/gui/main.lua", "D:\\Games\\X\\data\\gui\\main.lua", "D", "", "Games\\X\\data\\gui", "main",
         "lua"},
        {"data/pack.zip/gui/a.lua", "data\\pack.zip\\gui\\a.lua", "", "data\\pack.zip", "gui", "a", "lua"},
        {"data/pack.zip/a.lua", "data\\pack.zip\\a.lua", "", "data\\pack.zip", "", "a", "lua"},
        {"data\\pack.zipx\\a.lua", "data\\pack.zipx\\a.lua", "", "", "data\\pack.zipx", "a", "lua"},
        {"DATA\\PACK.ZIP\\a.lua", "DATA\\PACK.ZIP\\a.lua", "", "", "DATA\\PACK.ZIP", "a", "lua"},
        {"a/b.zip/c/d.zip/e/f.txt", "a\\b.zip\\c\\d.zip\\e\\f.txt", "", "a\\b.zip\\c\\d.zip", "e", "f", "txt"},
        {"x.zip/y.zipper/z", "x.zip\\y.zipper\\z", "", "x.zip", "y.zipper", "z", ""},
        {"pack.zip", "pack.zip", "", "", "", "pack", "zip"},
        {"a.b.c", "a.b.c", "", "", "", "a.b", "c"},
        {"dir.old\\file", "dir.old\\file", "", "", "dir.old", "file", ""},
        {"x\\.alpha", "x\\.alpha", "", "", "x", "", "alpha"},
        {"C:foo.txt", "C:\\foo.txt", "C", "", "", "foo", "txt"},
        {"C:\\foo.txt", "C:\\foo.txt", "C", "", "", "foo", "txt"},
        {"", "", "", "", "", "", ""},
        {"{Foo}/x", "{Foo}\\x", "", "", "{Foo}", "x", ""},
        {"a{UserPath}", "aQ", "", "", "", "aQ", ""},
        {"a/{UserPath}/{UserPath}", "a\\Q\\{UserPath}", "", "", "a\\Q", "{UserPath}", ""},
        {"gfx\\", "gfx\\", "", "", "gfx", "", ""},
    };
    for (const auto& c : cases) {
        const PathRecord r(c.text);
        EXPECT_EQ(r.full, c.full) << c.text;
        EXPECT_EQ(r.drive, c.drive) << c.text;
        EXPECT_EQ(r.archive, c.archive) << c.text;
        EXPECT_EQ(r.directory, c.directory) << c.text;
        EXPECT_EQ(r.name, c.name) << c.text;
        EXPECT_EQ(r.extension, c.extension) << c.text;
    }
}

// The leading separator stays with whichever part comes first: the directory for
// /home/u/data/gui/a.lua, the archive for /srv/pack.zip/a.lua, and the name, \foo, for /foo.txt.
// Without it, the parts of /foo.txt could not be told from those of the relative foo.txt.
TEST_F(PathRecordTest, AbsolutePathsKeepTheirRoot)
{
    const SplitCase cases[] = {
        {"/home/u/data/gui/a.lua", "\\home\\u\\data\\gui\\a.lua", "", "", "\\home\\u\\data\\gui", "a", "lua"},
        {"/foo.txt", "\\foo.txt", "", "", "", "\\foo", "txt"},
        {"\\foo.txt", "\\foo.txt", "", "", "", "\\foo", "txt"},
        {"/srv/pack.zip/a.lua", "\\srv\\pack.zip\\a.lua", "", "\\srv\\pack.zip", "", "a", "lua"},
        {"/", "\\", "", "", "", "\\", ""},
        {"{AppPath}/conf/settings.lua", "\\home\\u\\.local\\share\\M\\Q\\Quillmoor2\\conf\\settings.lua", "", "",
         "\\home\\u\\.local\\share\\M\\Q\\Quillmoor2\\conf", "settings", "lua"},
        {"{ExePath}", "\\opt\\game", "", "", "\\opt", "game", ""},
    };
    for (const auto& c : cases) {
        const PathRecord r(c.text);
        EXPECT_EQ(r.full, c.full) << c.text;
        EXPECT_EQ(r.archive, c.archive) << c.text;
        EXPECT_EQ(r.directory, c.directory) << c.text;
        EXPECT_EQ(r.name, c.name) << c.text;
        EXPECT_EQ(r.extension, c.extension) << c.text;
    }
    // The kept root matters here: turned back into a system path, the record still names the
    // absolute file.
    EXPECT_EQ(plat::ToOsPath(PathRecord("{AppPath}/conf/settings.lua").full),
              "/home/u/.local/share/M/Q/Quillmoor2/conf/settings.lua");
    EXPECT_EQ(plat::ToOsPath(PathRecord("/srv/pack.zip/a.lua").archive), "/srv/pack.zip");
}

// A full path must be a fixed point of the split. For C:foo.txt this means that the backslash
// added after the colon is not added a second time, and for {Foo}/x that an unknown macro stays
// plain text again.
TEST_F(PathRecordTest, FullPathSplitsBackToTheSameRecord)
{
    for (const char* text : {"{StaticPath}/gui/main.lua", "data/pack.zip/gui/a.lua", "C:foo.txt", "x\\.alpha",
                             "/home/u/a.lua", "/foo", "/srv/pack.zip/a.lua", "{AppPath}", "{Foo}/x", "/"}) {
        const PathRecord r(text);
        const PathRecord again(r.full);
        EXPECT_EQ(again.full, r.full) << text;
        EXPECT_EQ(again.drive, r.drive) << text;
        EXPECT_EQ(again.archive, r.archive) << text;
        EXPECT_EQ(again.directory, r.directory) << text;
        EXPECT_EQ(again.name, r.name) << text;
        EXPECT_EQ(again.extension, r.extension) << text;
    }
}

// The search ends at the first opening brace, whatever it holds. In a/{Foo}/{ExePath} the first
// macro is unknown, so the known one behind it stays as text too. Separators are not converted at
// this stage: the result keeps its forward slashes.
TEST_F(PathRecordTest, ExpandsOnlyTheFirstBrace)
{
    EXPECT_EQ(kiln::ExpandPathMacros("{AppPath}/x/{ExePath}"), "/home/u/.local/share/M/Q/Quillmoor2/x/{ExePath}");
    EXPECT_EQ(kiln::ExpandPathMacros("a/{Foo}/{ExePath}"), "a/{Foo}/{ExePath}");
    EXPECT_EQ(kiln::ExpandPathMacros("{ExePath"), "{ExePath");
    EXPECT_EQ(kiln::ExpandPathMacros("no macro"), "no macro");
    EXPECT_EQ(kiln::ExpandPathMacros("{UserPath}"), "Q");
}

// A backslash goes between base and suffix except in three cases: the suffix starts with a dot and
// is glued on as an extension, the base already ends in a separator, or the base is empty.
TEST_F(PathRecordTest, AppendsNamesAndExtensions)
{
    const struct {
        const char* base;
        const char* suffix;
        const char* full;
    } cases[] = {
        {"gfx/tree", ".png", "gfx\\tree.png"},  {"gfx\\", "tree.png", "gfx\\tree.png"},
        {"gfx", "tree.png", "gfx\\tree.png"},   {"", "tree.png", "tree.png"},
        {"", ".png", ".png"},                   {"/data", "a.lua", "\\data\\a.lua"},
        {"data/pack.zip", "gui/a.lua", "data\\pack.zip\\gui\\a.lua"},
    };
    for (const auto& c : cases) {
        const PathRecord base(c.base);
        PathRecord result;
        PathRecord::Append(c.suffix, result, base);
        EXPECT_EQ(result.full, c.full) << c.base << " + " << c.suffix;
        // The joining constructor must agree with Append for every row.
        EXPECT_EQ(PathRecord(base, c.suffix).full, c.full) << c.base << " + " << c.suffix;
    }
    PathRecord result;
    // The joined text is split as a whole: the zip folder comes from the suffix, yet the archive
    // also includes the base, a.
    PathRecord::Append("b.zip/c.txt", result, PathRecord("a"));
    EXPECT_EQ(result.archive, "a\\b.zip");
    EXPECT_EQ(result.name, "c");
}

TEST_F(PathRecordTest, CopiesAndAssigns)
{
    PathRecord a("x/y.z");
    PathRecord b;
    EXPECT_TRUE(b.IsEmpty());
    b.CopyFrom(a);
    EXPECT_EQ(b.full, "x\\y.z");
    EXPECT_EQ(b.directory, "x");
    // Assigning replaces every part, so the directory x from the earlier copy must not linger.
    b.Assign("q.r");
    EXPECT_EQ(b.full, "q.r");
    EXPECT_EQ(b.directory, "");
    // A null pointer is accepted and clears the record.
    b.Assign(nullptr);
    EXPECT_TRUE(b.IsEmpty());
    PathRecord c(a);
    EXPECT_EQ(c.extension, "z");
}

} // namespace
