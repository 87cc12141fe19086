/*
 * Exercises the Lua script layer against a live interpreter: creating and destroying the state,
 * running text and files, reading settings back as C++ values, and sending print and alert output
 * to the log. The fixture builds the state before its tests and tears it down afterwards, while a
 * log capture records what was reported. Scripts and tests talk through Lua globals: a chunk
 * assigns one, then a getter or the Lua API reads it. The state, the print target, the application
 * pointer and the application path are process-wide, so a test that changes one must restore it.
 */
#include "engine/script/script.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sstream>
#include <vector>

#include "engine/app/game.h"
#include "engine/fs/data_manager.h"
#include "engine/log/log.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace
{

using namespace kiln;

// A Lua C function receives no fixture pointer, so the target vector is reached through this
// global. It is null until CapturePrint sets it.
std::vector<std::string>* g_printed = nullptr;

int CollectPrint(lua_State* L)
{
    // The argument has to be a string or a number: lua_tostring gives null for other types, and a
    // std::string cannot be built from null.
    if (g_printed)
        g_printed->push_back(lua_tostring(L, 1));
    return 0;
}

// Fills each console call the way the console does, so a text taken as a format shows.
struct RecordingConsole : LogConsoleSink {
    // A message that arrives as the format itself would lose its "%s" here, while one passed as an
    // argument comes through whole.
    void Print(const std::string& format, const FormatArg& first, const FormatArg& second) override
    {
        text += Format(format.c_str(), first, second);
    }
    std::string text;
};

class ScriptTest : public ::testing::Test
{
  protected:
    // A fatal failure here makes gtest skip the test body but still run TearDown, which therefore
    // cannot assume a state exists.
    void SetUp() override { ASSERT_TRUE(CreateScript()); }
    void TearDown() override
    {
        // The vector belongs to the fixture and dies with it, so the global pointer must not
        // outlive this call.
        g_printed = nullptr;
        // A test may have destroyed the state itself; a second DestroyScript would fail and log.
        if (g_LuaState)
            DestroyScript();
    }

    // Replaces _KILN_PRINT so every printed piece is collected.
    std::vector<std::string>& CapturePrint()
    {
        // Replacing the global is enough, because the state's print hands its pieces to whatever
        // _KILN_PRINT holds. The state must already exist.
        RegisterScriptFunction("_KILN_PRINT", CollectPrint);
        g_printed = &printed_;
        return printed_;
    }

    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = kiln_test::MakeTempFolder() + "/" + name;
        // Binary mode keeps the bytes exact, which the encoding tests need. The temporary stream
        // closes at the end of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Constructed before SetUp runs, so start-up messages may precede those of the test. Tests
    // that depend on position clear it or index from the end.
    kiln_test::LogCapture log;

  private:
    std::vector<std::string> printed_;
};

TEST_F(ScriptTest, CreateAndDestroyOnlyOnce)
{
    EXPECT_NE(g_LuaState, nullptr);
    EXPECT_FALSE(CreateScript());
    EXPECT_TRUE(log.Contains("Script system already exists", "CreateScript"));
    EXPECT_TRUE(DestroyScript());
    EXPECT_EQ(g_LuaState, nullptr);
    EXPECT_TRUE(log.Contains("Ok", "DestroyScript"));
    EXPECT_FALSE(DestroyScript());
    EXPECT_TRUE(log.Contains("Script system does not exist", "DestroyScript"));
    // Without a state, running text reports an error status and a number read falls back to the
    // caller's default.
    EXPECT_EQ(RunScriptText("x = 1"), LUA_ERRRUN);
    EXPECT_EQ(GetLuaNumber("x", 3.0f), 3.0f);
}

TEST(Script, CreationIsLogged)
{
    kiln_test::LogCapture log;
    ASSERT_TRUE(CreateScript());
    EXPECT_TRUE(log.Contains("CreateScript: Ok", "cScript"));
    // The standard libraries are there.
    EXPECT_EQ(RunScriptText("x = string.len('abc') + math.floor(1.5) + #table.concat({'a'})"), 0);
    // string.len gives 3, math.floor(1.5) gives 1 and the length of the joined 'a' is 1, so the
    // sum is 5.
    EXPECT_EQ(GetLuaNumber("x", 0), 5.0f);
    EXPECT_EQ(RunScriptText("assert(io.open and os.time and debug.traceback and package.path)"), 0);
    DestroyScript();
}

TEST_F(ScriptTest, OnlyABooleanSelectsWindowedMode)
{
    // Lua truthiness is not applied: the string 'true' and the number 1 are both refused. The
    // false row shows that the result is really written, since the variable starts as true.
    const struct {
        const char* settings;
        bool isBoolean;
        bool value;
    } cases[] = {
        {"runWindowed = true", true, true},    {"runWindowed = false", true, false},
        {"runWindowed = 'true'", false, true}, {"runWindowed = 1", false, true},
        {"runWindowed = nil", false, true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RunScriptText(c.settings), 0) << c.settings;
        bool value = true; // stays untouched unless the global is a boolean
        EXPECT_EQ(GetRunWindowed(&value), c.isBoolean) << c.settings;
        EXPECT_EQ(value, c.value) << c.settings;
    }
}

TEST_F(ScriptTest, SyntaxErrorRunsNothing)
{
    const std::string text = "x = 1\nthis is not lua";
    // The whole text is compiled before its first line runs, so x = 1 has no effect even though it
    // stands before the mistake; the default of -1 read below proves it.
    EXPECT_EQ(RunScriptText(text), LUA_ERRSYNTAX);
    EXPECT_TRUE(log.Contains("Invalid buffer: " + text, "cScript"));
    EXPECT_EQ(GetLuaNumber("x", -1.0f), -1.0f);
    // An error message left behind on the Lua stack would show as a non-zero top.
    EXPECT_EQ(lua_gettop(g_LuaState), 0);
}

TEST_F(ScriptTest, ErrorHalfwayKeepsTheEarlierEffects)
{
    // This text compiles, so the failure comes at run time: a is already 1 when error is raised,
    // and b is not reached and reads as its default.
    EXPECT_EQ(RunScriptText("a = 1\nerror('boom')\nb = 2"), LUA_ERRRUN);
    EXPECT_TRUE(log.Contains("boom", "cScript"));
    EXPECT_EQ(GetLuaNumber("a", 0.0f), 1.0f);
    EXPECT_EQ(GetLuaNumber("b", 0.0f), 0.0f);
    EXPECT_EQ(lua_gettop(g_LuaState), 0);
    // A non-text error value still logs and returns the status.
    EXPECT_EQ(RunScriptText("error({})"), LUA_ERRRUN);
    EXPECT_EQ(RunScriptText(""), 0);
}

TEST_F(ScriptTest, PrintSendsEachPieceSeparately)
{
    // Arguments become text with a tab piece between them and a newline piece last: two arguments
    // give four pieces, none gives just the newline. A percent sign in the text must pass through
    // unexpanded.
    const struct {
        const char* script;
        std::vector<std::string> pieces;
    } cases[] = {
        {"print('text', 5)", {"text", "\t", "5", "\n"}},
        {"print()", {"\n"}},
        {"print('100% %s', nil, true)", {"100% %s", "\t", "nil", "\t", "true", "\n"}},
    };
    std::vector<std::string>& printed = CapturePrint();
    for (const auto& c : cases) {
        printed.clear();
        ASSERT_EQ(RunScriptText(c.script), 0) << c.script;
        EXPECT_EQ(printed, c.pieces) << c.script;
    }
}

TEST_F(ScriptTest, PrintRefusesWhatTostringDoesNotTurnIntoText)
{
    CapturePrint();
    // print looks up the global tostring when it is called, so the override takes effect; the
    // table it returns makes print raise, which ends the run with an error status.
    EXPECT_EQ(RunScriptText("tostring = function() return {} end\nprint('x')"), LUA_ERRRUN);
    EXPECT_TRUE(log.Contains("'tostring' must return a string to 'print'"));
}

TEST_F(ScriptTest, PrintWritesToTheHtmlLogUnchanged)
{
    const std::string folder = kiln_test::MakeTempFolder();
    const std::string savedAppPath = g_AppPath;
    // Must be set before the Logger is created, so that its HTML log lands in the temporary folder
    // read below.
    g_AppPath = folder;
    {
        // Log output is written only while an application object exists; the log never
        // looks inside it.
        alignas(16) static char fakeGame[64];
        auto* logger = new Logger(1024, 768);
        auto console = std::make_unique<RecordingConsole>();
        // Ownership moves to the logger on the next line; this pointer stays usable until the
        // logger is deleted.
        RecordingConsole* seen = console.get();
        logger->SetConsole(std::move(console));
        g_Game = reinterpret_cast<cGame*>(fakeGame);
        EXPECT_EQ(RunScriptText("print('100% %s done', 2)"), 0);
        // The pointer aims at plain bytes, not a real object, so it is cleared as soon as the
        // script has run.
        g_Game = nullptr;
        EXPECT_EQ(seen->text, "100% %s done\t2\n");
        delete logger;
    }
    g_AppPath = savedAppPath;
    std::ifstream in(folder + "/_log.html");
    std::stringstream html;
    html << in.rdbuf();
    // In the HTML form the closing newline becomes a line break tag, while the tab and percent
    // signs stay as they were.
    EXPECT_NE(html.str().find("100% %s done\t2<br />"), std::string::npos) << html.str();
}

TEST_F(ScriptTest, PrintWithoutTheApplicationObjectWritesNothing)
{
    ASSERT_EQ(g_Game, nullptr);
    EXPECT_EQ(RunScriptText("print('quiet')"), 0);
}

TEST_F(ScriptTest, AlertLogsItsText)
{
    EXPECT_EQ(RunScriptText("_ALERT('hello %s')\n_ERROR(5)"), 0);
    ASSERT_GE(log.lines.size(), 2u);
    // Messages are taken from the end because earlier ones may exist. The alert is second to last
    // with its "%s" intact; the number given to _ERROR is not taken as text and leaves an empty
    // message last.
    const auto& hello = log.lines[log.lines.size() - 2];
    EXPECT_EQ(hello.sender, "cScript");
    EXPECT_EQ(hello.level, LOG_WARNING);
    EXPECT_EQ(hello.message, "hello %s");
    EXPECT_EQ(log.lines.back().message, "");
}

TEST_F(ScriptTest, ReadsNumbersAndTheLocale)
{
    ASSERT_EQ(RunScriptText("soundVolume = '0.5'\nmusicVolume = 0.25\nloud = 'very'\ncurrentLocale = 'de'"),
              0);
    const int top = lua_gettop(g_LuaState);
    // Lua converts the numeric string '0.5' to a number. 'very' cannot be converted and 'missing'
    // is nil, so both give the default.
    EXPECT_FLOAT_EQ(GetLuaNumber("soundVolume", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(GetLuaNumber("musicVolume", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(GetLuaNumber("loud", 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(GetLuaNumber("missing", 0.75f), 0.75f);
    EXPECT_EQ(GetCurrentLocale("en"), "de");
    EXPECT_EQ(lua_gettop(g_LuaState), top);

    ASSERT_EQ(RunScriptText("currentLocale = 7"), 0);
    // A number is accepted as a locale and turned into text, whereas a table or nil gives the
    // default.
    EXPECT_EQ(GetCurrentLocale("en"), "7");
    ASSERT_EQ(RunScriptText("currentLocale = {}"), 0);
    EXPECT_EQ(GetCurrentLocale("en"), "en");
    ASSERT_EQ(RunScriptText("currentLocale = nil"), 0);
    EXPECT_EQ(GetCurrentLocale("en"), "en");
}

TEST_F(ScriptTest, MissingFileIsLoggedAndReturnsOne)
{
    const std::string file = kiln_test::MakeTempFolder() + "/none.lua";
    EXPECT_EQ(luafile(PathRecord(file)), 1);
    EXPECT_TRUE(log.Contains("luafile: error in file " + file, "cScript"));
    EXPECT_EQ(luafile(PathRecord("")), 1);
}

TEST_F(ScriptTest, RunsFilesInEachEncoding)
{
    const struct {
        const char* name;
        std::string bytes;
        // Default for rows that give just two values; the Latin-1 row overrides it with its own
        // bytes. The UTF-16 row needs an explicit length because it contains zero bytes: 2 for the
        // mark plus 10 characters of 2 bytes make 22.
        const char* x = "gr\xC3\xBC\xC3\x9F";
    } cases[] = {
        {"plain.lua", "x = 'gr\xC3\xBC\xC3\x9F'"},
        {"bom8.lua", "\xEF\xBB\xBFx = 'gr\xC3\xBC\xC3\x9F'"},
        // UTF-16 LE with its byte-order mark: x = 'grüß'
        {"bom16.lua", std::string("\xFF\xFEx\0 \0=\0 \0'\0g\0r\0\xFC\0\xDF\0'\0", 22)},
        // Saved by a Latin-1 editor: no UTF-8, still run, its bytes kept.
        {"latin1.lua", "x = 'gr\xFC\xDF'", "gr\xFC\xDF"},
    };
    for (const auto& c : cases) {
        // Clears the previous row's result, so a file that fails to assign x cannot pass on an old
        // value.
        ASSERT_EQ(RunScriptText("x = nil"), 0);
        const PathRecord path(WriteFile(c.name, c.bytes));
        EXPECT_EQ(luafile(path), 0) << c.name;
        lua_getglobal(g_LuaState, "x");
        // The pointer is valid while the value stays on the stack, so the pop comes after the
        // comparison.
        const char* x = lua_tostring(g_LuaState, -1);
        EXPECT_STREQ(x ? x : "(nil)", c.x) << c.name;
        lua_pop(g_LuaState, 1);
    }
}

TEST_F(ScriptTest, RunsAScriptFromAZipArchive)
{
    const std::string archive = kiln_test::MakeTempFolder() + "/pack.zip";
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    const std::string script = "fromZip = 3";
    zip_fileinfo info{};
    // The entry is stored with a backslash but requested below with a forward slash, so the lookup
    // has to treat the two alike.
    ASSERT_EQ(zipOpenNewFileInZip(zip, "gui\\a.lua", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, script.data(), static_cast<unsigned>(script.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    // Closing writes the archive's directory, without which the entry could not be found.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

    const PathRecord path(archive + "/gui/a.lua");
    ASSERT_FALSE(path.archive.empty());
    EXPECT_EQ(luafile(path), 0);
    EXPECT_EQ(GetLuaNumber("fromZip", 0.0f), 3.0f);
    EXPECT_EQ(luafile(PathRecord(archive + "/gui/none.lua")), 1);
}

// A failed script file is logged once: the text that did not load, or the run's error,
// which names the file as the system writes its path (never with "\\").
TEST_F(ScriptTest, AFailedScriptFileIsLoggedOnce)
{
    struct Case {
        const char* name;
        const char* text;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"broken.lua", "y = = 1", LUA_ERRSYNTAX, "Invalid buffer: y = = 1"},
        {"fails.lua", "z = 1\nlocal t = nil\nt.field = 2", LUA_ERRRUN, "/fails.lua:3: attempt to index"},
    };
    for (const Case& c : cases) {
        // Cleared per file, so the count of one below covers this run alone.
        log.Clear();
        EXPECT_EQ(luafile(PathRecord(WriteFile(c.name, c.text))), c.status) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].sender, "cScript");
        EXPECT_EQ(log.lines[0].level, LOG_WARNING);
        EXPECT_NE(log.lines[0].message.find(c.line), std::string::npos) << log.lines[0].message;
        EXPECT_EQ(log.lines[0].message.find('\\'), std::string::npos) << log.lines[0].message;
    }
    // What ran before the error stays.
    EXPECT_EQ(GetLuaNumber("z", 0.0f), 1.0f);
}

int Twice(lua_State* L)
{
    // luaL_checknumber raises a Lua error for a non-number instead of returning. The 1 returned
    // afterwards is the count of results, not a status.
    lua_pushnumber(L, 2 * luaL_checknumber(L, 1));
    return 1;
}

TEST_F(ScriptTest, RegistersCFunctionsAsGlobals)
{
    RegisterScriptFunction("twice", Twice);
    ASSERT_EQ(RunScriptText("r = twice(21)"), 0);
    EXPECT_EQ(GetLuaNumber("r", 0.0f), 42.0f);
}

} // namespace

namespace
{

// The settings are read raw: a metatable on the globals that raises (set by any script)
// neither panics the state nor answers for a setting, and a value of the wrong kind gives
// the default with one warning.
TEST_F(ScriptTest, SettingsAreReadRawWhateverTheGlobalsMetatableDoes)
{
    // The metatable is set last: from then on an ordinary read of an absent global raises, which
    // the getters must avoid because they run outside a protected call.
    ASSERT_EQ(RunScriptText("soundVolume = 0.25\nmusicVolume = {}\nrunWindowed = 'yes'\n"
                            "setmetatable(_G, {__index = function(_, k) error('no ' .. k) end})"),
              0);
    const int top = lua_gettop(g_LuaState);
    EXPECT_FLOAT_EQ(GetLuaNumber("soundVolume", 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(GetLuaNumber("musicVolume", 0.5f), 0.5f);
    EXPECT_EQ(log.Count("Global 'musicVolume' is not a number; the default is used"), 1u);
    EXPECT_EQ(GetCurrentLocale("en"), "en");
    bool windowed = false;
    EXPECT_FALSE(GetRunWindowed(&windowed));
    EXPECT_EQ(log.Count("Global 'runWindowed' is not a boolean"), 1u);
    EXPECT_EQ(lua_gettop(g_LuaState), top);
    // Functions are registered raw too: a raising __newindex does not stop the start-up.
    ASSERT_EQ(RunScriptText("getmetatable(_G).__newindex = function() error('no') end"), 0);
    RegisterScriptFunction("kilnTestFunction", CollectPrint);
    // assert and rawget are present in the globals, so looking them up does not trigger the
    // raising __index.
    EXPECT_EQ(RunScriptText("assert(rawget(_G, 'kilnTestFunction'))"), 0);
}

// The settings file may not stop the start-up: it is run under an instruction budget, it
// may not leave a metatable on the globals, and one over the size bound is not run.
TEST_F(ScriptTest, TheSettingsFileCanNeitherLoopNorChangeTheGlobalsNorBeHuge)
{
    const std::string loop = WriteFile("loop.lua", "soundVolume = 0.25\nwhile true do end\n");
    // The loop cannot end by itself; the budget turns it into a runtime error.
    EXPECT_EQ(RunSettingsFile(PathRecord(loop)), LUA_ERRRUN);
    EXPECT_TRUE(log.Contains("instruction budget exceeded"));
    EXPECT_EQ(RunScriptText("local n = 0 for i = 1, 3000000 do n = n + i end x = n"), 0)
        << "only the settings run has a budget";

    const std::string raising = WriteFile(
        "raising.lua",
        "setmetatable(_G, {__index = function() error('r') end, __newindex = function() error('w') end})");
    EXPECT_EQ(RunSettingsFile(PathRecord(raising)), 0);
    EXPECT_TRUE(log.Contains("set a metatable on the globals; it is removed"));
    // Defining a new global and reading an absent one would both raise if the metatable were still
    // in place.
    EXPECT_EQ(RunScriptText("function FillWindow() end\nassert(missing == nil)"), 0);

    // The text is valid Lua and exceeds the bound by the 8 bytes of its first line, so size is the
    // one reason to refuse it.
    const std::string huge = WriteFile("huge.lua", "big = 1\n" + std::string(kPlayerFileBound, ' '));
    EXPECT_EQ(RunSettingsFile(PathRecord(huge)), 1);
    EXPECT_FLOAT_EQ(GetLuaNumber("big", 0.0f), 0.0f);
}

} // namespace
