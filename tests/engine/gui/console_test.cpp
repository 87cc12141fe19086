/*
 * Drives the drop-down console through printing, sliding, scrolling, line editing and running Lua
 * commands. The first tests use a bare cConsole and call OnChar, OnKeyDown and Render directly;
 * time passes only through the seconds given to Render. The later ones use a fixture that adds a
 * command list on disk, a font and a live script state whose print output comes back to the
 * console. Fonts, the static path, the script state and the Ctrl source are global, so a test that
 * changes them resets them at its end.
 */
#include "engine/log/console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/fs/path_record.h"
#include "engine/gui/input_source.h"
#include "engine/render/font.h"
#include "engine/script/script.h"
#include "platform/window/window.h"
#include "support/test_paths.h"

using namespace kiln;

namespace
{

std::vector<std::string> Lines(const cConsole& c)
{
    return {c.GetLines().begin(), c.GetLines().end()};
}

// The text goes in as an argument and not as the format, so a percent sign in it is not read as a
// conversion. kNoArg fills the unused second argument.
void Print(cConsole& c, const char* text)
{
    c.Print("%s", text, kNoArg);
}

TEST(Console, PrintsGrowThePendingLineUntilALineEnd)
{
    cConsole c(1024, 768, 640);
    Print(c, "abc");
    Print(c, "def\n");
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"abcdef"}));
    // The carriage return and the line feed each end a line, which is why an empty line appears
    // between a and b.
    Print(c, "a\r\nb");
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"abcdef", "a", "", "b"}));
    // At the newest text the scroll position equals the number of lines.
    EXPECT_EQ(c.GetScroll(), 4);
    // The line b has not ended yet, so this print continues it. Colour codes such as ^7 are stored
    // as plain text.
    c.Print("^7%s^6: %s\n", "cGame", "^5x");
    EXPECT_EQ(c.GetLines().back(), "b^7cGame^6: ^5x");
}

TEST(Console, KeepsTheNewestFiveThousandLines)
{
    cConsole c(1024, 768, 640);
    for (int i = 0; i < 5003; ++i)
        c.Print("line %i\n", i, kNoArg);
    ASSERT_EQ(c.GetLines().size(), cConsole::kMaxLines);
    EXPECT_EQ(c.GetLines().front(), "line 3");
    EXPECT_EQ(c.GetLines().back(), "line 5002");
    // Of 5003 lines the first three have dropped out, and the scroll position stops at the number
    // kept.
    EXPECT_EQ(c.GetScroll(), 5000);
}

TEST(Console, TheGraveAccentSlidesItOpenInHalfASecondAndReversesAMovement)
{
    cConsole c(1024, 768, 640);
    EXPECT_FALSE(c.OnKeyDown(plat::VK_UP)); // closed: keys and characters go on
    EXPECT_FALSE(c.OnChar('a'));
    EXPECT_TRUE(c.OnChar('`'));
    // The height of 640 in half a second makes 1280 units per second, so a frame of 0.25 seconds
    // moves it by 320.
    EXPECT_EQ(c.GetSlideSpeed(), 1280.0f);
    c.Render(0.25f);
    EXPECT_EQ(c.GetSlidePosition(), 320.0f);
    c.OnChar('`');
    // A second accent during the movement only flips the sign, so the console returns from where
    // it is. Reaching either end sets the speed to zero.
    EXPECT_EQ(c.GetSlideSpeed(), -1280.0f);
    c.Render(0.25f);
    EXPECT_TRUE(c.IsClosed());
    EXPECT_EQ(c.GetSlideSpeed(), 0.0f);

    c.OnChar('`');
    c.Render(0.5f);
    EXPECT_EQ(c.GetSlidePosition(), 640.0f);
    EXPECT_EQ(c.GetSlideSpeed(), 0.0f);
    EXPECT_TRUE(c.OnKeyDown(plat::VK_F1)); // open: every key is taken
    c.OnChar('`');
    EXPECT_EQ(c.GetSlideSpeed(), -1280.0f);
}

TEST(Console, PagesScrollBetweenTheOldestAndTheNewestPage)
{
    // The lambda captures nothing and can read the flag only because it is static.
    static bool ctrl = false;
    SetLeftCtrlSource([] { return ctrl; });
    cConsole c(1024, 768, 10); // without a font a line is one unit high: 10 lines show
    for (int i = 0; i < 30; ++i)
        c.Print("%i\n", i, kNoArg);
    c.OnChar('`');
    c.Render(1.0f);
    ASSERT_EQ(c.GetVisibleLines(), 10);
    // Without Ctrl, Page Up and Page Down move by one line and stop at the ends: 30 to 29, back to
    // 30, and still 30. With Ctrl they jump to the ends: 9, the visible lines minus one, and 30,
    // the line count.
    c.OnKeyDown(plat::VK_PRIOR);
    EXPECT_EQ(c.GetScroll(), 29);
    c.OnKeyDown(plat::VK_NEXT);
    c.OnKeyDown(plat::VK_NEXT);
    EXPECT_EQ(c.GetScroll(), 30);
    ctrl = true;
    c.OnKeyDown(plat::VK_PRIOR);
    EXPECT_EQ(c.GetScroll(), 9);
    ctrl = false;
    c.OnKeyDown(plat::VK_PRIOR);
    EXPECT_EQ(c.GetScroll(), 9);
    ctrl = true;
    c.OnKeyDown(plat::VK_NEXT);
    EXPECT_EQ(c.GetScroll(), 30);
    // The source is global, so it is reset before another test can read this flag.
    SetLeftCtrlSource(nullptr);
}

// A console opened before its font loaded counted lines one unit high; once the font is
// there the count follows its line height, so Page Up and the scroll bar work.
TEST(Console, VisibleLinesFollowAFontThatArrivesAfterOpening)
{
    cConsole c(1024, 768, 640);
    for (int i = 0; i < 100; ++i)
        c.Print("%i\n", i, kNoArg);
    c.OnChar('`');
    c.Render(1.0f);
    ASSERT_EQ(c.GetVisibleLines(), 640);
    cFont* font = RegisterFont("a_fontsystem14");
    font->Init("a_fontsystem14", "console", 16, 16.0f);
    // A frame of zero seconds is enough for the recount: 640 units at 16 per line give 40 lines.
    // With 640 visible lines, the 100 printed ones left nothing to scroll.
    c.Render(0.0f);
    EXPECT_EQ(c.GetVisibleLines(), 40);
    c.OnKeyDown(plat::VK_PRIOR);
    EXPECT_EQ(c.GetScroll(), 99);
    Fonts().erase("a_fontsystem14");
}

TEST(Console, ReturnOnAnEmptyLineAddsNoHistory)
{
    cConsole c(1024, 768, 640);
    c.OnChar('`');
    c.Render(1.0f);
    // The key still counts as taken although the line is empty.
    EXPECT_TRUE(c.OnKeyDown(plat::VK_RETURN));
    EXPECT_TRUE(c.GetHistory().empty());
    EXPECT_EQ(c.GetHistoryIndex(), 0);
    EXPECT_EQ(c.GetEditLine(), "");
}

// A console over a data folder of the test's own, with the given command list, and a
// script host whose printing goes to that console (there is no application object here).
class ConsoleCommands : public ::testing::Test
{
  protected:
    void Open(const std::string& commandList)
    {
        const std::string folder = kiln_test::MakeTempFolder();
        std::filesystem::create_directories(folder + "/conf");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the console is built. Binary mode keeps bytes such as \r as given.
        std::ofstream(folder + "/conf/concom.txt", std::ios::binary) << commandList;
        savedStatic_ = g_StaticPath;
        g_StaticPath = folder;
        MakeFont();
        console_ = std::make_unique<cConsole>(1024.0f, 768.0f, 640.0f);
        ASSERT_TRUE(CreateScript());
        printTarget_ = console_.get();
        // This needs the state made by CreateScript. Lua takes a plain C function, which cannot
        // capture the console, so the lambda reaches it through the static printTarget_.
        lua_register(g_LuaState, "_KILN_PRINT", [](lua_State* L) {
            printTarget_->Print("%s", lua_tostring(L, 1), kNoArg);
            return 0;
        });
        // A closed console passes characters on, so it is opened here; one second is more than the
        // slide needs.
        console_->OnChar('`');
        console_->Render(1.0f);
    }
    // The console's font with a glyph for printable ASCII but "~", and for "é".
    static void MakeFont()
    {
        cFont* font = RegisterFont("a_fontsystem14");
        font->Init("a_fontsystem14", "console", 14, 14.0f);
        for (char c = ' '; c < '~'; ++c)
            font->AddSymbol({0, 0, 8, 14}, std::string(1, c), 8.0f, 0.0f, 8.0f);
        font->AddSymbol({0, 0, 8, 14}, "\xC3\xA9", 8.0f, 0.0f, 8.0f);
    }
    // Sends one character code per byte, which suits ASCII text only. The cast keeps bytes above
    // 127 from turning negative.
    void Type(const std::string& text)
    {
        for (char c : text)
            EXPECT_TRUE(console_->OnChar(static_cast<unsigned char>(c)));
    }
    // The script is destroyed while the console and printTarget_ still exist, so output during its
    // shutdown would still have a target. The console itself lives until the fixture is destroyed.
    void TearDown() override
    {
        Fonts().erase("a_fontsystem14");
        if (g_LuaState)
            DestroyScript();
        printTarget_ = nullptr;
        g_StaticPath = savedStatic_;
    }
    void Key(int key) { console_->OnKeyDown(key); }
    bool HasLine(const std::string& text) const
    {
        const auto& lines = console_->GetLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    std::unique_ptr<cConsole> console_;
    std::string savedStatic_;
    static inline cConsole* printTarget_ = nullptr;
};

TEST_F(ConsoleCommands, TheCommandListPrefillsTheHistoryWithoutEmptyLines)
{
    Open("print(1+1)\n\nx = 1\r\n");
    // Only the line feed separates entries, so the carriage return stays part of the second one.
    EXPECT_EQ(console_->GetHistory(), (std::vector<std::string>{"print(1+1)", "x = 1\r"}));
    // An index equal to the history size stands for the line being typed, one past the newest
    // entry.
    EXPECT_EQ(console_->GetHistoryIndex(), 2);
    Key(plat::VK_UP);
    EXPECT_EQ(console_->GetEditLine(), "x = 1\r");
    Key(plat::VK_UP);
    // Already at the oldest entry, a further Up stays there.
    Key(plat::VK_UP);
    EXPECT_EQ(console_->GetEditLine(), "print(1+1)");
    EXPECT_EQ(console_->GetCursor(), 10);
    Key(plat::VK_DOWN);
    Key(plat::VK_DOWN);
    EXPECT_EQ(console_->GetEditLine(), "");
    EXPECT_EQ(console_->GetHistoryIndex(), 2);
}

TEST_F(ConsoleCommands, ReturnRunsTheLineAsLuaAndStoresARepeatOnce)
{
    Open("print(1+1)\n");
    Key(plat::VK_UP);
    Key(plat::VK_RETURN);
    EXPECT_TRUE(HasLine("2"));
    EXPECT_EQ(console_->GetEditLine(), "");
    EXPECT_EQ(console_->GetCursor(), 0);
    // Return has put the index past the newest entry again, so Up recalls the same command.
    // Running it unchanged adds no second entry.
    Key(plat::VK_UP);
    Key(plat::VK_RETURN);
    EXPECT_EQ(console_->GetHistory().size(), 1u);
    EXPECT_EQ(console_->GetHistoryIndex(), 1);
    EXPECT_TRUE(RunConsoleCommand("x = 1"));
    EXPECT_FALSE(RunConsoleCommand("x = = 1"));
}

TEST_F(ConsoleCommands, TypingACommandAndReturnShowsItsOutput)
{
    Open("");
    Type("print(1+1)");
    EXPECT_EQ(console_->GetEditLine(), "print(1+1)");
    Key(plat::VK_RETURN);
    EXPECT_TRUE(HasLine("2"));
    EXPECT_EQ(console_->GetHistory(), (std::vector<std::string>{"print(1+1)"}));
}

TEST_F(ConsoleCommands, TheEditLineMovesAndDeletesByCharacters)
{
    Open("");
    Type("abc");
    Key(plat::VK_LEFT);
    Key(plat::VK_BACK);
    EXPECT_EQ(console_->GetEditLine(), "ac");
    EXPECT_EQ(console_->GetCursor(), 1);
    EXPECT_TRUE(console_->OnChar(0xE9)); // é: two bytes, one character
    // The literal is split because a \x escape takes in all hex digits that follow, and c is one.
    EXPECT_EQ(console_->GetEditLine(), "a\xC3\xA9"
                                       "c");
    // The cursor counts characters: a and é make 2, although they take three bytes.
    EXPECT_EQ(console_->GetCursor(), 2);
    EXPECT_TRUE(console_->OnChar('~')); // no glyph: swallowed, not inserted
    EXPECT_EQ(console_->GetEditLine(), "a\xC3\xA9"
                                       "c");
    // Left steps over the whole é, and Delete then removes both of its bytes.
    Key(plat::VK_LEFT);
    Key(plat::VK_DELETE);
    EXPECT_EQ(console_->GetEditLine(), "ac");
    Key(plat::VK_HOME);
    Key(plat::VK_BACK); // nothing before the cursor
    Key(plat::VK_LEFT);
    EXPECT_EQ(console_->GetCursor(), 0);
    Key(plat::VK_END);
    Key(plat::VK_RIGHT);
    Key(plat::VK_DELETE); // nothing after it
    EXPECT_EQ(console_->GetCursor(), 2);
    EXPECT_EQ(console_->GetEditLine(), "ac");
}

// The command list may hold bytes that are no UTF-8: a recalled entry is edited by the
// characters drawing reads (a damaged byte is one), never past its end.
TEST_F(ConsoleCommands, EntriesThatAreNoUtf8AreEditedWithinTheirBytes)
{
    Open("x\xF0\nab\xFC\n\xF0"
         "ab\n");
    struct Step {
        int key;
        std::string line;
        int cursor;
    };
    // Each row is a key and the state after it. \xF0 would begin a four-byte character, but too
    // few bytes follow, so it counts as one character and the first entry has the cursor at 3.
    // Edits touch only a copy: ab\xFC is cut to ab, yet Down later recalls it in full.
    const Step steps[] = {
        {plat::VK_UP,
         "\xF0"
         "ab",
         3},
        {plat::VK_LEFT,
         "\xF0"
         "ab",
         2},
        {plat::VK_BACK,
         "\xF0"
         "b",
         1},
        {plat::VK_UP, "ab\xFC", 3},
        {plat::VK_LEFT, "ab\xFC", 2},
        {plat::VK_DELETE, "ab", 2},
        {plat::VK_UP, "x\xF0", 2},
        {plat::VK_BACK, "x", 1},
        {plat::VK_END, "x", 1},
        {plat::VK_DOWN, "ab\xFC", 3},
        {plat::VK_HOME, "ab\xFC", 0},
        {plat::VK_DELETE, "b\xFC", 0},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(console_->GetEditLine(), s.line) << s.key;
        EXPECT_EQ(console_->GetCursor(), s.cursor) << s.key;
    }
}

TEST_F(ConsoleCommands, TabRecallsTheNewestMatchingEntryElseCompletesAGlobalName)
{
    Open("older\nnewest\n");
    Key(plat::VK_TAB); // an empty line matches the newest entry
    EXPECT_EQ(console_->GetEditLine(), "newest");
    Key(plat::VK_DOWN); // back to an empty line

    ASSERT_EQ(RunScriptText("uniqueGlobalName = 1 abcdOne = 1 abcdOther = 2"), 0);
    // No history entry matches this line, so Tab completes the last word from the Lua globals and
    // keeps the text before it. The cursor ends at 4 + 16 = 20.
    Type("x = uniqueGl");
    Key(plat::VK_TAB);
    EXPECT_EQ(console_->GetEditLine(), "x = uniqueGlobalName");
    EXPECT_EQ(console_->GetCursor(), 20);

    // Down past the newest entry also empties a typed line.
    Key(plat::VK_DOWN);
    Type("abcd");
    Key(plat::VK_TAB); // several globals complete as far as they agree
    // abcdOne and abcdOther agree up to abcdO, and completion stops there.
    EXPECT_EQ(console_->GetEditLine(), "abcdO");
}

} // namespace
