/*
 * Checks the ready-made controls: button, check box, link, progress bar, text list, toolbar and
 * text box. Tests with a window send pointer steps or direct events, then compare the control's
 * state, the events the window took and the sounds played. Clicks and checks are read after a
 * tick, while list selections are taken without one. The rest build a control without a window and
 * read its geometry, texts and colours back. Coordinates have y pointing up, except for the client
 * pixels of the cursor source.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/image_list_sys_ctrl.h"
#include "engine/gui/input_source.h"
#include "engine/gui/link_sys_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/text_box_sys_ctrl.h"

using namespace kiln;
using controls_test::Event;

namespace
{

// Pointer steps over a button at (100, 100, 200, 50); "out" is a point off it.
enum Step { IN, OUT, PRESS, RELEASE };

struct ButtonCase {
    const char* name;
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
    std::vector<Step> steps;
    size_t clicks;
    int state;
};

class ButtonClicks : public controls_test::ControlsFixture, public ::testing::WithParamInterface<ButtonCase>
{
  protected:
    ButtonClicks() : button(new cButtonSysCtrl("button", window)) { button->SetRect(100, 100, 200, 50, 0); }
    cButtonSysCtrl* button;
};

TEST_P(ButtonClicks, AClickIsAPressAndAReleaseOnTheButtonWithoutLeavingIt)
{
    // The position outlives each step, so a press or release happens wherever the last IN or OUT
    // left the pointer.
    int x = 150, y = 120;
    for (Step s : GetParam().steps) {
        if (s == IN || s == OUT) {
            x = s == IN ? 150 : 500;
            MoveTo(x, y);
        } else if (s == PRESS) {
            Press(x, y);
        } else {
            Release(x, y);
        }
    }
    Tick();
    EXPECT_EQ(Take({WE_CLICKED}), std::vector<Event>(GetParam().clicks, Event{WE_CLICKED, 0, 0}));
    EXPECT_EQ(button->GetState(), GetParam().state);
}

// Leaving the button cancels the press for good: in LeftAndCameBack the release lands on the
// button but gives no click, only the hover state. A press that began outside does not count
// either, although the release is on the button.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonClicks,
    ::testing::Values(ButtonCase{"PressAndRelease", {IN, PRESS, RELEASE}, 1, BUTTON_NORMAL},
                      ButtonCase{"TwoClicks", {IN, PRESS, RELEASE, PRESS, RELEASE}, 2, BUTTON_NORMAL},
                      ButtonCase{"ReleasedOutside", {IN, PRESS, OUT, RELEASE}, 0, BUTTON_NORMAL},
                      ButtonCase{"LeftAndCameBack", {IN, PRESS, OUT, IN, RELEASE}, 0, BUTTON_HOVER},
                      ButtonCase{"PressedOutsideReleasedOn", {OUT, PRESS, IN, RELEASE}, 0, BUTTON_HOVER},
                      ButtonCase{"HeldDown", {IN, PRESS}, 0, BUTTON_PRESSED},
                      ButtonCase{"OnlyHovered", {IN}, 0, BUTTON_HOVER}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonClicks, PlaysClickOnThePressAndMouseInOnEntering)
{
    MoveTo(150, 120);
    Press(150, 120);
    Release(150, 120);
    // The release completes the click without a second sound.
    EXPECT_EQ(Sounds("click"), 1u);
    EXPECT_EQ(Sounds("mouse_in"), 1u);
}

TEST_F(ButtonClicks, ADisabledButtonTakesNoPress)
{
    // A disabled button must neither report the click nor play its sound, so both are checked.
    button->Enable(false);
    MoveTo(150, 120);
    Press(150, 120);
    Release(150, 120);
    Tick();
    EXPECT_TRUE(Take({WE_CLICKED}).empty());
    EXPECT_EQ(Sounds("click"), 0u);
}

TEST(ButtonSysCtrl, TheLabelIsCentredOverTheFrameAndTextsAreTranslatedAgain)
{
    cButtonSysCtrl b("b", nullptr);
    b.SetFrame(10, 20, 100, 40, 8, 8, 0);
    EXPECT_FLOAT_EQ(b.GetLabel().GetRect().x, 10.0f);
    EXPECT_FLOAT_EQ(b.GetLabel().GetRect().h, 40.0f);
    EXPECT_EQ(b.GetLabel().GetAlign(), ALIGN_CENTER | ALIGN_MIDDLE);
    b.SetText("[Ok]", 0);
    // Setting the plain word after the bracketed one does not replace the caption. It keeps its
    // brackets, while the label shows the text without them.
    b.SetText("Ok", 0);
    EXPECT_EQ(b.GetCaption(), "[Ok]");
    EXPECT_EQ(b.GetLabel().GetText(), "Ok");
    b.Move(5, 5, 0);
    EXPECT_FLOAT_EQ(b.GetRect().x, 15.0f);
    EXPECT_FLOAT_EQ(b.GetLabel().GetRect().y, 25.0f);
}

class CheckBox : public controls_test::ControlsFixture
{
  protected:
    CheckBox() : box(new cCheckBoxSysCtrl("check", window)) { box->SetRect(100, 100, 200, 30, 0); }
    cCheckBoxSysCtrl* box;
};

TEST_F(CheckBox, TogglesAndReportsOnThePressNotOnTheRelease)
{
    MoveTo(110, 110);
    Press(110, 110);
    // The state changes within the press itself, before any tick; just the report to the window
    // waits for the tick below.
    EXPECT_TRUE(box->GetCheck());
    Release(110, 110);
    EXPECT_TRUE(box->GetCheck());
    Press(110, 110);
    Tick();
    EXPECT_FALSE(box->GetCheck());
    // The first parameter carries the new state, so the two presses report 1 and then 0.
    EXPECT_EQ(Take({WE_CHECKED}), (std::vector<Event>{{WE_CHECKED, 1, 0}, {WE_CHECKED, 0, 0}}));
    EXPECT_EQ(Sounds("click"), 2u);
    EXPECT_EQ(Sounds("mouse_in"), 1u);
}

TEST_F(CheckBox, SetCheckNeverReports)
{
    // Only the user's press reports. Code that sets the box from a stored value can therefore do
    // so without triggering its own handler.
    box->SetCheck(true);
    Tick();
    EXPECT_TRUE(box->GetCheck());
    EXPECT_TRUE(Take({WE_CHECKED}).empty());
}

TEST_F(CheckBox, TheBoxIsASquareAtTheLeftAndTheLabelTakesTheRest)
{
    // The box takes its width from the control's height of 30. The label gets what is left: it
    // starts at 130 and is 200 - 30 = 170 wide.
    EXPECT_FLOAT_EQ(box->GetBox().GetRect().w, 30.0f);
    EXPECT_FLOAT_EQ(box->GetRect().w, 30.0f);
    const Rect label = box->GetLabel().GetRect();
    EXPECT_FLOAT_EQ(label.x, 130.0f);
    EXPECT_FLOAT_EQ(label.w, 170.0f);
    EXPECT_EQ(box->GetLabel().GetAlign(), ALIGN_LEFT | ALIGN_MIDDLE);
    // Without a font the label's text has no room, so only the box is hit.
    EXPECT_TRUE(box->HitTest(110, 110));
    // This point is inside the label's rectangle, but the hit test goes by the extent of the text,
    // not by that rectangle.
    EXPECT_FALSE(box->HitTest(200, 110));
    box->Move(-100, 0, 0);
    EXPECT_FLOAT_EQ(box->GetLabel().GetRect().x, 30.0f);
    EXPECT_FLOAT_EQ(box->GetBox().GetRect().x, 0.0f);
}

TEST_F(CheckBox, HoveringFollowsThePointer)
{
    MoveTo(110, 110);
    EXPECT_TRUE(box->IsHovered());
    MoveTo(500, 110);
    EXPECT_FALSE(box->IsHovered());
}

class Link : public controls_test::ControlsFixture
{
  protected:
    // The link gets no rectangle, so its tests call OnEvent directly rather than move a pointer
    // onto it.
    Link() : link(new cLinkSysCtrl("link", window)) {}
    cLinkSysCtrl* link;
};

TEST_F(Link, ReportsEveryReleaseItReceives)
{
    // Unlike the button, the link does not remember whether it was pressed, so this release counts
    // as a click too. The sound belongs to the press, hence two clicks but one sound.
    link->OnEvent(CE_MOUSE_RELEASE, 0, 0); // a press began elsewhere
    link->OnEvent(CE_MOUSE_PRESS, 0, 0);
    link->OnEvent(CE_MOUSE_RELEASE, 0, 0);
    Tick();
    EXPECT_EQ(Take({WE_CLICKED}), (std::vector<Event>(2, Event{WE_CLICKED, 0, 0})));
    EXPECT_EQ(Sounds("click"), 1u);
}

TEST_F(Link, ShowsTheHoverColourUnderThePointer)
{
    EXPECT_EQ(link->GetColor(), 0xFFFFFFFFu);
    // The last argument selects the state, 0 for normal and 1 for under the pointer, and the first
    // three are red, green and blue. Packed colours hold alpha in the top byte, then red, green
    // and blue, so the normal red reads 0xFFFF0000.
    link->SetColor(1, 0, 0, 0);
    link->SetColor(0, 0, 1, 1);
    EXPECT_EQ(link->GetColor(), 0xFFFF0000u);
    link->OnEvent(CE_MOUSE_ENTER, 0, 0);
    EXPECT_EQ(link->GetColor(), 0xFF0000FFu);
    link->OnEvent(CE_MOUSE_LEAVE, 0, 0);
    EXPECT_EQ(link->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(Sounds("mouse_in"), 1u);
    EXPECT_EQ(Take({WE_CTRL_MOUSE_IN, WE_CTRL_MOUSE_OUT}),
              (std::vector<Event>{{WE_CTRL_MOUSE_IN, 0, 0}, {WE_CTRL_MOUSE_OUT, 0, 0}}));
}

struct ProgressCase {
    const char* name;
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }
    bool vertical;
    float set;
    float held;
    Rect image, uv;
};

class ProgressCases : public ::testing::TestWithParam<ProgressCase>
{
};

// Bar (10, 20, 200, 40) with the texture rectangle (0, 0.5, 1, 0.5).
TEST_P(ProgressCases, HoldsTheProgressInsideZeroToOneAndCutsThePictureDown)
{
    const ProgressCase& c = GetParam();
    // The full rectangles are set before the progress, which then cuts the picture and its texture
    // by the same share so that the image is cropped, not squeezed.
    cProgressBarSysCtrl bar("bar", nullptr);
    bar.SetVertical(c.vertical);
    bar.SetUVRect(0, 0.5f, 1, 0.5f, 0);
    bar.SetRect(10, 20, 200, 40, 0);
    bar.SetProgress(c.set);
    EXPECT_FLOAT_EQ(bar.GetProgress(), c.held);
    const Rect r = bar.GetImage().GetRect();
    const Rect& uv = bar.GetImage().GetUVRect();
    EXPECT_FLOAT_EQ(r.x, c.image.x);
    EXPECT_FLOAT_EQ(r.y, c.image.y);
    EXPECT_FLOAT_EQ(r.w, c.image.w);
    EXPECT_FLOAT_EQ(r.h, c.image.h);
    EXPECT_FLOAT_EQ(uv.x, c.uv.x);
    EXPECT_FLOAT_EQ(uv.y, c.uv.y);
    EXPECT_FLOAT_EQ(uv.w, c.uv.w);
    EXPECT_FLOAT_EQ(uv.h, c.uv.h);
}

// A quarter of the lying bar is 200 * 0.25 = 50 wide with a quarter of the texture's width.
// Standing, the height falls to 10 and the texture height to 0.5 * 0.25 = 0.125. The y stays at 20
// because y points up, so the bar grows from its bottom edge.
INSTANTIATE_TEST_SUITE_P(
    Progress, ProgressCases,
    ::testing::Values(
        ProgressCase{"AboveOneHoldsOne", false, 1.5f, 1, {10, 20, 200, 40}, {0, 0.5f, 1, 0.5f}},
        ProgressCase{"BelowZeroHoldsZero", false, -0.2f, 0, {10, 20, 0, 40}, {0, 0.5f, 0, 0.5f}},
        ProgressCase{
            "QuarterFillsFromTheLeft", false, 0.25f, 0.25f, {10, 20, 50, 40}, {0, 0.5f, 0.25f, 0.5f}},
        ProgressCase{
            "VerticalFillsFromTheBottom", true, 0.25f, 0.25f, {10, 20, 200, 10}, {0, 0.5f, 1, 0.125f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressBarSysCtrl, StartsEmptyAndIsHitInsideItsRectangle)
{
    cProgressBarSysCtrl bar("bar", nullptr);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);
    bar.SetRect(10, 20, 200, 40, 0);
    EXPECT_TRUE(bar.HitTest(11, 21));
    // A point exactly on the left edge is not a hit, while one unit further in is.
    EXPECT_FALSE(bar.HitTest(10, 21));
    bar.SetProgress(0.5f);
    // Moving a half-filled bar must keep the cut: the picture shifts to x 20 but stays 100 wide
    // instead of returning to 200.
    bar.Move(10, 0, 0);
    EXPECT_FLOAT_EQ(bar.GetImage().GetRect().x, 20.0f);
    EXPECT_FLOAT_EQ(bar.GetImage().GetRect().w, 100.0f);
    EXPECT_STREQ(bar.GetClassName(), "cProgressBarSysCtrl");
}

class TextList : public controls_test::ControlsFixture
{
  protected:
    TextList() : list(new cListSysCtrl("list", window))
    {
        // The height of 60 shows three of the four rows, so "four" is in the list but out of view.
        list->SetRect(0, 0, 200, 60, 0);
        list->SetFrame(0, 0, 200, 20, 4, 4, 0); // rows 20 high
        list->SetColor(0.5f, 0.5f, 0.5f, 1);    // normal
        list->SetColor(1, 1, 0, 0);             // under the pointer
        for (const char* t : {"one", "two", "three", "four"})
            list->AddString(list->GetCount(), t, 0);
    }
    cListSysCtrl* list;
};

TEST_F(TextList, APressOnARowSelectsItAndReportsTheRow)
{
    MoveTo(50, 30); // the middle row
    Press(50, 30);
    EXPECT_EQ(Take({WE_LIST_SELECTED}), (std::vector<Event>{{WE_LIST_SELECTED, 1, 0}}));
    EXPECT_TRUE(list->IsSelected(1));
    EXPECT_EQ(list->GetVisibleRows(), 3);
}

TEST_F(TextList, RowsTakeTheColoursOfThePointerAndTheTemplate)
{
    // The cast relies on the row having been made by AddString; a row inserted from outside may be
    // of another type.
    auto* row = static_cast<cListItemSysCtrl*>(list->GetItem(0));
    EXPECT_EQ(row->GetColor(), PackColor(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(row->GetAlign(), ALIGN_LEFT | ALIGN_MIDDLE);
    // The list spans y 0 to 60, so y 50 is in the top row and y 30 in the one below it. Leaving
    // the row must bring the normal colour back.
    MoveTo(50, 50);
    EXPECT_EQ(row->GetColor(), 0xFFFFFF00u);
    MoveTo(50, 30);
    EXPECT_EQ(row->GetColor(), PackColor(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(row->HitTest(190, 50)); // the whole row, not only its text
    // The alignment set on the list also reaches rows that already exist, not just those added
    // later.
    list->SetAlign(ALIGN_RIGHT, 0);
    EXPECT_EQ(row->GetAlign(), ALIGN_RIGHT);
}

TEST_F(TextList, TextsOfTheRows)
{
    // Inserting before index 1 moves "two" to index 2, so the SetItemText below rewrites that row.
    // Index 20 is out of range: writing there is ignored and reading gives an empty string.
    list->AddString(1, "inserted", 7);
    EXPECT_EQ(list->GetItemText(1), "inserted");
    EXPECT_EQ(list->GetItemData(1), 7);
    list->SetItemText(2, "TWO");
    list->SetItemText(20, "none");
    EXPECT_EQ(list->GetItemText(2), "TWO");
    EXPECT_EQ(list->GetItemText(20), "");
    EXPECT_EQ(list->GetCount(), 5);
}

TEST_F(TextList, ARowMadeElsewhereIsKeptButNotStyled)
{
    // This row is a plain control without text or font. Styling calls on the list must pass over
    // it instead of treating it as a text row, and its text reads as empty.
    list->InsertItem(0, new cCtrl("", nullptr), 0);
    list->SetFont("none", 0);
    EXPECT_EQ(list->GetItemText(0), "");
    EXPECT_EQ(list->GetCount(), 5);
}

class Toolbar : public controls_test::ControlsFixture
{
  protected:
    Toolbar() : bar(new cToolbarSysCtrl("bar", window))
    {
        // Without a cursor source the layout cannot change the hovered cell by itself, so the
        // hover comes from the moves the tests send.
        SetCursorPositionSource(nullptr);
        bar->SetRect(0, 0, 100, 50, 0);
        bar->SetRect(0, 0, 50, 50, 8); // cells 50 x 50: two visible
        for (int i = 0; i < 3; ++i)
            bar->AddImage(bar->GetCount(), "tool", {0, 0, 1, 1}, i);
    }
    cToolbarSysCtrl* bar;
};

TEST_F(Toolbar, EveryPressOnAToolReportsItAndNothingIsSelected)
{
    // Cells are 50 wide, so x 75 falls into the second one, index 1.
    MoveTo(75, 25);
    Press(75, 25);
    Press(75, 25);
    // An ordinary single-selection list ignores a second press on the same row. A tool acts as a
    // button, so both presses are reported and nothing stays selected.
    EXPECT_EQ(Take({WE_LIST_SELECTED}), (std::vector<Event>(2, Event{WE_LIST_SELECTED, 1, 0})));
    EXPECT_EQ(bar->NextSelected(0), bar->GetCount());
    bar->EnableItem(1, false);
    Press(75, 25);
    EXPECT_TRUE(Take({WE_LIST_SELECTED}).empty());
}

TEST_F(Toolbar, CellsFillRowsFromTheTopLeft)
{
    bar->SetRect(0, 0, 100, 100, 0); // 2 x 2 cells
    EXPECT_EQ(bar->GetVisibleRows(), 4);
    // The row at the top has y 50 because y points up. The third cell wraps to the left end of the
    // row below, at (0, 0).
    const float want[3][2] = {{0, 50}, {50, 50}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(bar->GetItem(i)->GetRect().x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(bar->GetItem(i)->GetRect().y, want[i][1]) << i;
    }
    // Cells without width would make the number per row a division by zero, so none are counted as
    // visible.
    bar->SetRect(0, 0, 0, 50, 8); // cells without width
    EXPECT_EQ(bar->GetVisibleRows(), 0);
}

// The cursor source is a plain function pointer with no context argument, so the position it
// returns has to live in globals.
int g_pointerX = 0, g_pointerY = 0;
void TestPointer(int* x, int* y)
{
    *x = g_pointerX;
    *y = g_pointerY;
}

TEST_F(Toolbar, TheLayoutBringsTheHoveredCellUpToDateWithThePointer)
{
    SetCursorPositionSource(&TestPointer);
    g_pointerX = 60; // client pixels, y down: GUI (60, 743)
    g_pointerY = 25;
    // No pointer event is sent: the layout done by SetRect asks the source itself. The bar covers
    // y 718 to 768, so the pointer at (60, 743) is in its second cell.
    bar->SetRect(0, 718, 100, 50, 0);
    EXPECT_EQ(bar->GetHoverIndex(), 1);
    g_pointerX = 500;
    // Changing the globals has no effect until the next layout, which Refresh brings about.
    bar->Refresh();
    EXPECT_EQ(bar->GetHoverIndex(), -1);
    // The source is set through a free function and outlives this fixture, so it is removed to
    // keep later layouts from reading the test's pointer.
    SetCursorPositionSource(nullptr);
}

TEST(TextBoxSysCtrl, WithoutAFontKeepsItsLinesAndIsHitInsideItsRectangle)
{
    cTextBoxSysCtrl box("box", nullptr);
    box.SetRect(10, 10, 100, 40, 0);
    box.SetText("some words", 0);
    // Lines cannot be broken without a font to measure the words, so none exist although a text
    // has been set.
    EXPECT_TRUE(box.GetLines().empty());
    EXPECT_TRUE(box.HitTest(50, 20));
    EXPECT_FALSE(box.HitTest(10, 20));
    // Asking for a line that does not exist gives a rectangle without size rather than an access
    // past the end of the lines.
    const Rect none = box.GetLineRect(0);
    EXPECT_EQ(none.w + none.h, 0.0f);
    box.SetLineStrike(0, 1); // no such line: ignored
}

} // namespace
