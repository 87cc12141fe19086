/*
 * Checks how cGUI maps client pixels to its virtual screen, stacks shown windows, delivers queued
 * events and draws, along with the locale word table and the cursor rectangle. Many tests use a
 * fixture: Make registers a window whose function writes its events into a journal, Take hands
 * that journal over and empties it, and Who picks the names that got one code. Tests call Take
 * after their set-up, so that later expectations hold just what the step under test sent. Showing,
 * hiding and rendering send events at once, while PostEvent leaves them waiting for Update.
 */
#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include "engine/gui/locale_texts.h"
#include "gui_fixture.h"
#include "support/log_capture.h"

using namespace kiln;
using gui_test::GuiFixture;
using gui_test::Journal;
using gui_test::Received;

namespace
{

// Client size cw by ch, a point x, y in client pixels with y down, and the GUI point gx, gy
// expected for it with y up.
struct ScreenCase {
    int cw, ch;
    int x, y;
    int gx, gy;
};

TEST(GuiScreenToGui, MapsClientPixelsOntoTheVirtualScreen)
{
    // At 1280 x 720 the 4:3 area is 960 wide, leaving bands of 160. For (1119, 719), x is (1119 -
    // 160) * 1024 / 960 = 1022.9, cut to 1022. The y is scaled and cut before it is flipped: 719 *
    // 768 / 720 = 766.9 becomes 766, and 768 - 766 = 2. Flipping first would give 1. Points in a
    // band are not clamped, so x = 100 gives -64.
    const ScreenCase cases[] = {
        {1280, 720, 160, 0, 0, 768},     // left edge of the centred 4:3 area, top row
        {1280, 720, 1119, 719, 1022, 2}, // integer truncation near the bottom-right
        {1280, 720, 100, 360, -64, 384}, // in the left band: outside the virtual width
        {800, 600, 400, 300, 512, 384},  // 4:3 client, no bands
        {800, 600, 0, 600, 0, 0},        {1024, 768, 1024, 0, 1024, 768},
    };
    for (const auto& c : cases) {
        cGUI gui(1024.0f, 768.0f);
        gui.SetClientRect(0, 0, c.cw, c.ch);
        int x = c.x, y = c.y;
        gui.ScreenToGui(x, y);
        EXPECT_EQ(x, c.gx) << c.cw << "x" << c.ch << " (" << c.x << "," << c.y << ")";
        EXPECT_EQ(y, c.gy) << c.cw << "x" << c.ch << " (" << c.x << "," << c.y << ")";
    }
}

TEST(GuiScreenToGui, LeavesThePointAloneWithoutAClientSize)
{
    // No SetClientRect call here, so there is no client size to scale by and the point must come
    // back as it went in, without even the y flip.
    cGUI gui(1024.0f, 768.0f);
    int x = 17, y = 33;
    gui.ScreenToGui(x, y);
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, 33);
}

TEST(GuiLocaleTexts, HoldsTheBuiltInWordsAndInsertsMissingKeysEmpty)
{
    for (const char* word : {"Ok", "Cancel", "Yes", "No", "Ignore", "Abort", "Help", "Information", "Warning",
                             "Error", "Player"})
        EXPECT_EQ(LocaleTexts.Lookup(word), word);
    // The order of these three checks matters: Lookup itself inserts the missing key, so Contains
    // is false before it and true after it.
    EXPECT_FALSE(LocaleTexts.Contains("[NoSuchKey]"));
    EXPECT_EQ(LocaleTexts.Lookup("[NoSuchKey]"), "");
    EXPECT_TRUE(LocaleTexts.Contains("[NoSuchKey]"));
}

using GuiStack = GuiFixture;

TEST_F(GuiStack, CreateSendsCreatedAndShowSendsShownThenActivated)
{
    Make("a");
    EXPECT_EQ(Take(), (Journal{{"a", WE_CREATED, 0, 0}}));
    gui.ShowWindow("a");
    const Journal j = Take();
    // Stops the test before j[0] and j[1] are read from a journal that is too short. More entries
    // than these two are allowed.
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], (Received{"a", WE_SHOWN, 0, 0}));
    EXPECT_EQ(j[1], (Received{"a", WE_ACTIVATED, 0, 0}));
    EXPECT_TRUE(gui.IsWindowVisible("a"));
}

TEST_F(GuiStack, ModalWindowDeactivatesAndReactivatesTheWindowsBelowTopFirst)
{
    for (const char* n : {"a", "b", "c"}) {
        Make(n);
        gui.ShowWindow(n);
    }
    Make("m", true, true);
    Take();

    gui.ShowWindow("m");
    // The walk starts at the window directly below the modal one and goes down, the reverse of the
    // order in which a, b and c were shown.
    EXPECT_EQ(Who(Take(), WE_DEACTIVATED), (std::vector<std::string>{"c", "b", "a"}));

    gui.HideWindow("m");
    const Journal j = Take();
    // Hiding brackets the others' events: m is deactivated first, then c, b and a are activated
    // top first, and m hears that it is hidden last.
    EXPECT_EQ(j.front(), (Received{"m", WE_DEACTIVATED, 0, 0}));
    EXPECT_EQ(Who(j, WE_ACTIVATED), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(j.back(), (Received{"m", WE_HIDDEN, 0, 0}));
    EXPECT_FALSE(gui.IsWindowVisible("m"));
}

TEST_F(GuiStack, ModalDeactivationStopsAtTheFirstModalWindowBelow)
{
    Make("a");
    gui.ShowWindow("a");
    Make("m1", true, true);
    gui.ShowWindow("m1");
    Make("b");
    gui.ShowWindow("b");
    Make("m2", true, true);
    Take();
    gui.ShowWindow("m2");
    // The stack from the bottom is a, m1, b, m2. The walk down from m2 includes m1 and ends there;
    // a was already deactivated when m1 was shown. Hiding m2 must reactivate just the same two, or
    // a would become active under a modal window.
    EXPECT_EQ(Who(Take(), WE_DEACTIVATED), (std::vector<std::string>{"b", "m1"}));
    gui.HideWindow("m2");
    EXPECT_EQ(Who(Take(), WE_ACTIVATED), (std::vector<std::string>{"b", "m1"}));
}

TEST_F(GuiStack, ReshowingAShownWindowKeepsItsPlaceButSendsShownAndActivatedAgain)
{
    Make("a");
    Make("b");
    gui.ShowWindow("a");
    gui.ShowWindow("b");
    Take();
    // GetShown lists the stack from the bottom, so a staying at index 0 proves that showing it
    // again does not raise it above b.
    gui.ShowWindow("a");
    ASSERT_EQ(gui.GetShown().size(), 2u);
    EXPECT_EQ(gui.GetShown()[0]->name, "a");
    EXPECT_EQ(gui.GetShown()[1]->name, "b");
    const Journal j = Take();
    EXPECT_EQ(Who(j, WE_SHOWN), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Who(j, WE_ACTIVATED), (std::vector<std::string>{"a"}));
}

TEST_F(GuiStack, UnknownNamesAreLoggedOnShowAndSilentElsewhere)
{
    kiln_test::LogCapture log;
    gui.GetWindows()["empty"]; // an entry without a window, as index lookups leave them
    // Two different failures: a name with no entry gives a warning, and an entry that holds no
    // window gives an error with a longer text. Both return 0 and neither one throws.
    EXPECT_EQ(gui.ShowWindow("nothing"), 0);
    EXPECT_EQ(gui.ShowWindow("empty"), 0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].message, "Window with name 'nothing' not found!");
    EXPECT_EQ(log.lines[0].level, LOG_WARNING);
    EXPECT_EQ(log.lines[1].message, "Window with name 'empty' not found! After checking!!!");
    EXPECT_EQ(log.lines[1].level, LOG_ERROR);
    EXPECT_EQ(log.lines[0].sender, "cGUI");

    log.Clear();
    EXPECT_EQ(gui.HideWindow("nothing"), 0);
    EXPECT_EQ(gui.HideWindow("empty"), 0);
    EXPECT_EQ(gui.CloseWindow("nothing"), 0);
    EXPECT_FALSE(gui.IsWindowVisible("nothing"));
    EXPECT_FALSE(gui.IsWindowVisible("empty"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GuiStack, HidingAWindowThatIsNotShownSendsNothing)
{
    Make("a");
    Take();
    gui.HideWindow("a");
    EXPECT_TRUE(Take().empty());
}

TEST_F(GuiStack, CloseAsksTheWindowFunctionAndTheDefaultHides)
{
    Make("a");
    gui.ShowWindow("a");
    Take();
    gui.CloseWindow("a");
    const Journal j = Take();
    ASSERT_FALSE(j.empty());
    // The close request reaches the window's function first. Hiding follows from the default
    // handling, so a function that handles the event itself could keep its window open.
    EXPECT_EQ(j[0], (Received{"a", WE_CLOSE, 0, 0}));
    EXPECT_EQ(Who(j, WE_HIDDEN), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(gui.IsWindowVisible("a"));
}

TEST_F(GuiStack, NextWindowWalksTheNamesInOrderSkippingEmptyEntries)
{
    cWindow* b = Make("b");
    cWindow* a = Make("a");
    gui.GetWindows()["bb"];
    cWindow* c = Make("c");
    // The windows are made as b, a, c but are kept sorted by name: a, b, bb, c. The walk follows
    // that order, and from b it steps over the empty entry bb to c. The last window and a null
    // argument both give null.
    EXPECT_EQ(gui.GetWindows().begin()->second.get(), a);
    EXPECT_EQ(gui.NextWindow(a), b);
    EXPECT_EQ(gui.NextWindow(b), c);
    EXPECT_EQ(gui.NextWindow(c), nullptr);
    EXPECT_EQ(gui.NextWindow(nullptr), nullptr);
}

TEST_F(GuiStack, LocaleChangeReachesEveryWindowInNameOrderShownOrNot)
{
    Make("zeta");
    Make("alpha");
    Make("mid");
    gui.ShowWindow("zeta");
    Take();
    gui.OnLocaleChanged();
    EXPECT_EQ(Who(Take(), WE_LOCALE_CHANGED), (std::vector<std::string>{"alpha", "mid", "zeta"}));
}

TEST(GuiLifetime, DestructionTellsEveryRegisteredWindowAndDropsQueuedEvents)
{
    // Declared outside the block so that it outlives the GUI, whose destructor still makes the
    // windows write into it.
    Journal journal;
    {
        cGUI gui(1024.0f, 768.0f);
        for (const char* n : {"b", "a"})
            gui.CreateWindow(n, std::make_unique<gui_test::RecordingFunction>(journal));
        gui.PostEvent(WE_CLICKED, gui.FindWindow("a"), 0, 1);
        // Drops the creation events. The click posted above is still queued, and its absence from
        // the final journal shows that destruction discards it.
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{{"a", WE_DESTROYED, 0, 0}, {"b", WE_DESTROYED, 0, 0}}));
}

using GuiQueue = GuiFixture;

TEST_F(GuiQueue, EventsPostedDuringDeliveryArriveInTheSameTick)
{
    cWindow* a = Make("a");
    // Each click posts the next one until p2 reaches 3, so one Update must deliver 1, 2 and 3. The
    // bound matters: without it the queue would refill itself and Update would not return.
    functions["a"]->react = [&](cWindow* w, int code, int, int p2) {
        if (code == WE_CLICKED && p2 < 3)
            gui.PostEvent(WE_CLICKED, w, 0, p2 + 1);
    };
    gui.PostEvent(WE_CLICKED, a, 0, 1);
    Take();
    gui.Update(0.033333335f);
    EXPECT_EQ(Take(), (Journal{{"a", WE_CLICKED, 0, 1}, {"a", WE_CLICKED, 0, 2}, {"a", WE_CLICKED, 0, 3}}));
    EXPECT_EQ(gui.GetQueuedEventCount(), 0u); // not shown: no update event queued
}

TEST_F(GuiQueue, UpdateEventsAreQueuedTopFirstAndDeliveredNextTickEvenWhenHidden)
{
    Make("a");
    Make("b");
    gui.ShowWindow("a");
    gui.ShowWindow("b");
    // Queues one update event for each shown window, b before a because b is on top. They are
    // delivered by the second Update, which is why b still gets its event after being hidden in
    // between. The 33 is the step of 0.0333 s in whole milliseconds.
    gui.Update(0.033333335f);
    Take();
    gui.HideWindow("b");
    Take();
    gui.Update(0.033333335f);
    const Journal j = Take();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], (Received{"b", WE_UPDATE, 33, 0}));
    EXPECT_EQ(j[1], (Received{"a", WE_UPDATE, 33, 0}));
    EXPECT_EQ(gui.GetQueuedEventCount(), 1u); // only "a" is still shown
}

TEST_F(GuiQueue, AReplacedWindowKeepsItsQueuedEventsAlive)
{
    // A journal of its own tells the two windows named "a" apart. The queued click must reach the
    // old window, which the queue keeps alive after the GUI has let go of it, and not its
    // replacement.
    Journal oldJournal;
    cWindow* old = gui.CreateWindow("a", std::make_unique<gui_test::RecordingFunction>(oldJournal));
    gui.PostEvent(WE_CLICKED, old, 0, 7);
    Make("a"); // replaces and releases the first window of that name
    gui.Update(0.033333335f);
    EXPECT_EQ(oldJournal.back(), (Received{"a", WE_CLICKED, 0, 7}));
    EXPECT_TRUE(Who(Take(), WE_CLICKED).empty());
}

TEST_F(GuiQueue, CaretBlinksEverySixteenTicks)
{
    for (int tick = 1; tick <= 32; ++tick) {
        gui.Update(0.033333335f);
        // The caret starts hidden, turns visible on tick 16 and hidden again on tick 32.
        EXPECT_EQ(gui.caretVisible, tick >= 16 && tick < 32) << "tick " << tick;
    }
}

} // namespace

namespace
{

TEST(GuiCursor, TheAlignmentPlacesThePictureAroundThePointer)
{
    struct Case {
        int align;
        Rect expected;
    };
    // GUI y grows upward and a rectangle starts at its lower edge. Top alignment therefore hangs
    // the picture below the pointer: 200 - 32 = 168. Centred it is 100 - 32 = 68 and 200 - 16 =
    // 184, and right aligned 100 - 64 = 36. With no flag the lower left corner sits on the
    // pointer.
    const Case cases[] = {
        {9, {100, 168, 64, 32}}, // Left | Top: top-left corner on the pointer
        {18, {68, 184, 64, 32}}, // Center | Middle
        {36, {36, 200, 64, 32}}, // Right | Bottom
        {0, {100, 200, 64, 32}},
    };
    for (const auto& c : cases) {
        CursorSprite cursor;
        cursor.x = 100;
        cursor.y = 200;
        cursor.h = 32;
        cursor.align = c.align;
        const Rect r = CursorRect(cursor);
        EXPECT_EQ(r.x, c.expected.x) << c.align;
        EXPECT_EQ(r.y, c.expected.y) << c.align;
        EXPECT_EQ(r.w, 64.0f);
        EXPECT_EQ(r.h, 32.0f);
    }
}

TEST(GuiRender, SendsRenderToTheShownWindowsBottomFirst)
{
    Journal journal;
    cGUI gui(1024.0f, 768.0f);
    for (const char* n : {"a", "b", "c"})
        gui.CreateWindow(n, std::make_unique<gui_test::RecordingFunction>(journal));
    gui.ShowWindow("c");
    gui.ShowWindow("a");
    journal.clear();
    gui.Render();
    // Drawing runs in show order, c before a, so that upper windows paint over lower ones. The
    // window b is registered but not shown and gets nothing.
    EXPECT_EQ(journal, (Journal{{"c", WE_RENDER, 0, 0}, {"a", WE_RENDER, 0, 0}}));
}

} // namespace
