/*
 * Sends keys, characters and mouse input to a cGUI and checks which windows hear of it, in what
 * order and with which codes. Input walks down from the topmost shown window until a function
 * answers 1 or a modal window stops it. Recording functions write what they receive into a
 * journal, which the tests compare with the expected events. The return value tells whether the
 * input was taken or is left to the caller.
 */
#include <gtest/gtest.h>

#include "gui_fixture.h"

using namespace kiln;
using gui_test::GuiFixture;
using gui_test::Journal;
using gui_test::Received;

namespace
{

class GuiInput : public GuiFixture
{
  protected:
    // Shows the windows bottom first; their functions answer with the fixed result.
    void Stack(std::initializer_list<std::tuple<const char*, bool, bool, int>> windows)
    {
        for (const auto& [name, active, modal, result] : windows) {
            Make(name, active, modal);
            // Without the default handling the function only records and returns its fixed answer,
            // so the answers alone steer the walk.
            functions[name]->useDefault = false;
            functions[name]->result = result;
            gui.ShowWindow(name);
        }
        // Drops the events that showing the windows caused.
        Take();
    }
};

TEST_F(GuiInput, KeysWalkFromTheTopUntilAWindowAnswersOne)
{
    Stack({{"bottom", true, false, 1}, {"middle", false, false, 1}, {"top", true, false, 0}});
    EXPECT_TRUE(gui.OnKeyDown(65));
    // The inactive window is passed over; the bottom one takes the key.
    EXPECT_EQ(Take(), (Journal{{"top", WE_KEY_DOWN, 65, 0}, {"bottom", WE_KEY_DOWN, 65, 0}}));
    EXPECT_TRUE(gui.OnChar(97));
    EXPECT_EQ(Who(Take(), WE_CHAR), (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(GuiInput, InputNobodyTakesIsLeftToTheWidget)
{
    // Only the answer 1 takes the input: 2 lets the walk go on just as 0 does.
    Stack({{"a", true, false, 0}, {"b", true, false, 2}});
    EXPECT_FALSE(gui.OnKeyDown(65));
    EXPECT_EQ(Who(Take(), WE_KEY_DOWN), (std::vector<std::string>{"b", "a"}));
}

TEST_F(GuiInput, AModalWindowBlocksTheWalkEvenWhenItLeavesTheInputOrIsInactive)
{
    for (bool active : {true, false}) {
        // Declared before the GUI and so destroyed after it, because the window functions hold a
        // reference to the journal.
        Journal j;
        cGUI local(1024.0f, 768.0f);
        for (auto [name, modal] : {std::pair{"below", false}, std::pair{"modal", true}}) {
            auto fn = std::make_unique<gui_test::RecordingFunction>(j);
            fn->useDefault = false;
            cWindow* w = local.CreateWindow(name, std::move(fn));
            w->active = modal ? active : true;
            w->modal = modal;
            local.ShowWindow(name);
        }
        j.clear();
        // The modal window's function answers 0, yet the input counts as taken and does not reach
        // what lies behind the GUI.
        EXPECT_TRUE(local.OnKeyDown(65)) << "active " << active;
        EXPECT_TRUE(local.OnMouseDown(10, 10, 2, false)) << "active " << active;
        EXPECT_TRUE(local.OnMouseDown(10, 10, 0, true)) << "active " << active;
        for (const auto& r : j)
            EXPECT_EQ(r.who, "modal") << "active " << active;
        // An active modal window hears all three inputs; an inactive one hears none but still
        // blocks them.
        EXPECT_EQ(j.size(), active ? 3u : 0u);
    }
}

TEST_F(GuiInput, MouseButtonsMapToTheirCodesAndOtherButtonsToZero)
{
    Stack({{"a", true, false, 0}});
    gui.OnMouseDown(100, 700, 0, false);
    gui.OnMouseDown(100, 700, 0, true);
    gui.OnMouseDown(100, 700, 1, false);
    gui.OnMouseDown(100, 700, 1, true);
    EXPECT_FALSE(gui.OnMouseDown(100, 700, 2, false));
    // The position is packed with y in the upper 16 bits and x in the lower: 768 - 700 = 68.
    const int packed = 68 * 65536 + 100; // client y 700 is GUI y 68
    EXPECT_EQ(Take(), (Journal{{"a", WE_LBUTTON_DOWN, 0, packed},
                               {"a", WE_LBUTTON_UP, 0, packed},
                               {"a", WE_MBUTTON_DOWN, 0, packed},
                               {"a", WE_MBUTTON_UP, 0, packed},
                               {"a", 0, 0, packed}}));
}

TEST_F(GuiInput, MouseMovesCarryGuiCoordinatesAndMoveTheCursorPicture)
{
    gui.SetClientRect(0, 0, 1280, 720);
    Stack({{"a", true, false, 0}});
    gui.OnMouseMove(1119, 719);
    // The numbers fit a picture 960 wide, centred in 1280 with a margin of 160: (1119 - 160) *
    // 1024 / 960 is 1022.9, cut to 1022. For y, 719 * 768 / 720 is 766.9, cut to 766, and 768 -
    // 766 = 2. The cursor picture stays in client pixels with y flipped, 720 - 719 = 1.
    EXPECT_EQ(Take(), (Journal{{"a", WE_MOUSE_MOVE, 0, 2 * 65536 + 1022}}));
    EXPECT_EQ(gui.GetCursor().x, 1119.0f);
    EXPECT_EQ(gui.GetCursor().y, 1.0f);

    gui.drawCursor = false;
    // With the cursor picture switched off, moves no longer update its position.
    gui.OnMouseMove(5, 5);
    EXPECT_EQ(gui.GetCursor().x, 1119.0f);
}

TEST_F(GuiInput, TheWalkSurvivesWindowsShownAndHiddenByTheFunctionsItCalls)
{
    Stack({{"bottom", true, false, 0}, {"middle", true, false, 0}, {"top", true, false, 0}});
    Make("popup");
    functions["popup"]->useDefault = false;
    // The reaction changes the list of shown windows in the middle of the walk. Windows added now
    // must wait for the next input, and hidden ones must be skipped although their turn had not
    // come yet.
    functions["top"]->react = [&](cWindow*, int code, int, int) {
        if (code != WE_KEY_DOWN)
            return;
        gui.HideWindow("top");
        gui.HideWindow("middle");
        gui.ShowWindow("popup");
    };
    Take();
    EXPECT_FALSE(gui.OnKeyDown(13));
    // The hidden middle window and the new popup are not visited; the bottom one is.
    EXPECT_EQ(Who(Take(), WE_KEY_DOWN), (std::vector<std::string>{"top", "bottom"}));
    ASSERT_EQ(gui.GetShown().size(), 2u);
    EXPECT_EQ(gui.GetShown().back()->name, "popup");
}

TEST_F(GuiInput, AWindowReplacedWhileItHandlesInputOutlivesTheCall)
{
    Stack({{"a", true, false, 0}});
    functions["a"]->react = [&](cWindow* w, int code, int, int) {
        if (code != WE_KEY_DOWN)
            return;
        gui.HideWindow("a");
        // Creates a second window under the same name while the first one's function is still
        // running. If the first were destroyed here, the next line would write to freed memory.
        Make("a");
        w->name = "old"; // still a live window: the walk holds it
    };
    Take();
    EXPECT_FALSE(gui.OnKeyDown(13));
    // The old window was hidden and the new one never shown, so the list is empty.
    EXPECT_TRUE(gui.GetShown().empty());
}

} // namespace
