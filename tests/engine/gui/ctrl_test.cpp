/*
 * Checks the plain control: its flags, its caption, how it joins a window and how it answers
 * events. Controls without a window live on the stack with a null parent, while those given a
 * window are made with new and register there in their constructor.
 */
#include "engine/gui/ctrl.h"

#include <gtest/gtest.h>

#include "gui_fixture.h"

using namespace kiln;

namespace
{

TEST(Ctrl, FlagsAreSetAndTestedByAnyBitOfTheMask)
{
    cCtrl c("c", nullptr);
    EXPECT_TRUE(c.TestFlags(CF_VISIBLE));
    EXPECT_FALSE(c.TestFlags(CF_DISABLED | CF_IGNORED | CF_SELECTED));
    c.Enable(false);
    EXPECT_TRUE(c.TestFlags(CF_DISABLED));
    c.Enable(true);
    EXPECT_FALSE(c.TestFlags(CF_DISABLED));
    c.Show(false);
    EXPECT_FALSE(c.TestFlags(CF_VISIBLE));
    c.Enable(false);
    // One matching bit is enough: the control is hidden but disabled, so the combined mask still
    // passes.
    EXPECT_TRUE(c.TestFlags(CF_VISIBLE | CF_DISABLED));
    c.Ignore(true);
    c.Select(true);
    EXPECT_EQ(c.GetFlags(), CF_DISABLED | CF_IGNORED | CF_SELECTED);
    c.Select(false);
    EXPECT_FALSE(c.TestFlags(CF_SELECTED));
}

TEST(Ctrl, TheFirstNonEmptyTextStaysTheCaption)
{
    cCtrl c("c", nullptr);
    c.SetText("", 0);
    c.SetText("[Key]", 0);
    c.SetText("Translation", 0);
    EXPECT_EQ(c.GetCaption(), "[Key]");
}

TEST(Ctrl, AControlJoinsItsWindowWithTheNextId)
{
    cGUI gui(1024.0f, 768.0f);
    cWindow* w = gui.CreateWindow("w", nullptr);
    for (int i = 0; i < 3; ++i)
        new cCtrl("c", w);
    auto* fourth = new cCtrl("fourth", w);
    // Ids count from 0, so the fourth control gets 3, and GetControl takes the same number.
    EXPECT_EQ(fourth->GetId(), 3);
    EXPECT_EQ(fourth->GetWindow(), w);
    EXPECT_EQ(fourth->GetGui(), &gui);
    EXPECT_EQ(w->GetControl(3), fourth);
}

TEST(Ctrl, DefaultsOfThePlainControl)
{
    cCtrl c("name", nullptr);
    EXPECT_EQ(c.GetName(), "name");
    EXPECT_STREQ(c.GetClassName(), "cCtrl");
    EXPECT_FALSE(c.HitTest(1.0f, 1.0f));
    const Rect r = c.GetRect();
    EXPECT_EQ(r.x + r.y + r.w + r.h, 0.0f);
    // For a control, 1 means that the key was not taken and 0 that it was. Window functions use
    // the opposite sense, where 1 takes the input.
    EXPECT_EQ(c.OnEvent(CE_KEY_DOWN, 65, 0), 1);
    EXPECT_EQ(c.OnEvent(CE_CHAR, 97, 0), 1);
    EXPECT_EQ(c.OnEvent(CE_MOUSE_PRESS, 0, 0), 0);
    EXPECT_EQ(c.OnEvent(CE_MOUSE_ENTER, 0, 0), 0); // no window to report to
}

TEST(Ctrl, PointerInAndOutAreReportedToTheWindowFunction)
{
    gui_test::Journal journal;
    cGUI gui(1024.0f, 768.0f);
    cWindow* w = gui.CreateWindow("w", std::make_unique<gui_test::RecordingFunction>(journal));
    new cCtrl("a", w);
    auto* b = new cCtrl("b", w);
    // Drops anything recorded while the window and its controls were set up.
    journal.clear();
    EXPECT_EQ(b->OnEvent(CE_MOUSE_ENTER, 0, 0), 0);
    EXPECT_EQ(b->OnEvent(CE_MOUSE_LEAVE, 0, 0), 0);
    // The last number is the control's id: b joined second, so it is 1.
    EXPECT_EQ(journal, (gui_test::Journal{{"w", WE_CTRL_MOUSE_IN, 0, 1}, {"w", WE_CTRL_MOUSE_OUT, 0, 1}}));
}

} // namespace
