// The message box: answers by click and shortcut, a fresh answer at each showing, texts on
// line labels, and the pause it holds while shown.
#include <gtest/gtest.h>

#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "framework/screens/message_box_wf.h"
#include "framework/screens/window_lookup.h"
#include "screens_fixture.h"

namespace
{

using namespace kiln;

class MessageBoxTest : public kiln_test::ScreensFixture
{
  protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        box = MakeMessageBox({"title", "line0", "line1", "line2", "line3"});
        wf = dynamic_cast<cMessageBoxWF*>(box->function.get());
    }
    void Show(const std::string& cancelText)
    {
        wf->SetButtons("Ok", cancelText);
        wf->SetCommand("ask");
        Gui().ShowWindow("messagebox");
        Tick(100, 6); // fully open
    }
    // Delivers the posted click and runs the close animation to its end.
    void Settle() { Tick(100, 8); }
    std::string LineText(int i)
    {
        return dynamic_cast<cLabelCtrl*>(FindWindowControl(box, "line" + std::to_string(i)))->GetText();
    }

    cWindow* box = nullptr;
    cMessageBoxWF* wf = nullptr;
};

TEST_F(MessageBoxTest, AnswersByClickAndShortcut)
{
    struct Case {
        const char* cancelText;
        int key; // 0: click the named control instead
        const char* click;
        int result;
    };
    const Case cases[] = {
        {"Cancel", 13, nullptr, 0}, {"Cancel", 27, nullptr, 1}, {"", 27, nullptr, 0},
        {"", 13, nullptr, 0},       {"Cancel", 0, "ok", 0},     {"Cancel", 0, "cancel", 1},
    };
    for (const Case& c : cases) {
        Show(c.cancelText);
        ASSERT_TRUE(Gui().IsWindowVisible("messagebox"));
        EXPECT_EQ(game->pauseCounter, 1);
        if (c.key)
            box->SendEvent(WE_KEY_DOWN, c.key, 0);
        else
            PressControl(box, c.click);
        Settle();
        EXPECT_FALSE(Gui().IsWindowVisible("messagebox")) << c.key;
        EXPECT_EQ(wf->GetResult(), c.result) << c.key << " " << c.cancelText;
        EXPECT_EQ(wf->GetCommand(), "ask");
        EXPECT_EQ(game->pauseCounter, 0);
    }
}

TEST_F(MessageBoxTest, EachShowingStartsUnansweredAndABoxClosedWithoutAClickLeavesNoCommand)
{
    Show("Cancel");
    PressControl(box, "ok");
    Settle();
    ASSERT_EQ(wf->GetResult(), 0);
    // Shown again and closed by a screen switch: the old "ok" does not stand.
    Show("Cancel");
    EXPECT_EQ(wf->GetResult(), 1);
    Gui().CloseWindow("messagebox");
    Settle();
    EXPECT_FALSE(Gui().IsWindowVisible("messagebox"));
    EXPECT_EQ(wf->GetResult(), 1);
    EXPECT_EQ(wf->GetCommand(), "");
    // A box answered and shown again before its close has ended asks afresh too.
    Show("Cancel");
    PressControl(box, "ok");
    Tick(100, 2);
    ASSERT_TRUE(Gui().IsWindowVisible("messagebox"));
    ASSERT_TRUE(wf->IsAnswered());
    Gui().ShowWindow("messagebox");
    EXPECT_FALSE(wf->IsAnswered());
    EXPECT_EQ(wf->GetResult(), 1);
    Gui().CloseWindow("messagebox");
    Settle();
    EXPECT_EQ(wf->GetCommand(), "");
    // A click on another control keeps the box unanswered.
    Show("Cancel");
    PressControl(box, "title");
    Settle();
    EXPECT_FALSE(wf->IsAnswered());
}

TEST_F(MessageBoxTest, TextsFillTheLineLabelsAndButtonsShowOrHideCancel)
{
    EXPECT_EQ(wf->SetTexts("first\nsecond", "Title"), 0);
    EXPECT_EQ(LineText(0), "first");
    EXPECT_EQ(LineText(1), "second");
    EXPECT_EQ(LineText(2), "");
    EXPECT_EQ(LineText(3), "");
    wf->SetButtons("Yes", "");
    EXPECT_FALSE(FindWindowControl(box, "cancel")->TestFlags(CF_VISIBLE));
    wf->SetButtons("Yes", "No");
    EXPECT_TRUE(FindWindowControl(box, "cancel")->TestFlags(CF_VISIBLE));

    // Before its layout is filled the box changes nothing.
    cMessageBoxWF fresh;
    EXPECT_EQ(fresh.SetTexts("a", "b"), 1);
    EXPECT_EQ(fresh.SetImages("a", "b"), 1);
    EXPECT_EQ(fresh.SetButtons("a", "b"), 1);
}

TEST_F(MessageBoxTest, PressAndLookupsByName)
{
    const size_t queued = Gui().GetQueuedEventCount();
    EXPECT_FALSE(PressControl(nullptr, "ok"));
    EXPECT_TRUE(PressControl(box, "missing"));
    EXPECT_EQ(Gui().GetQueuedEventCount(), queued + 1);
    EXPECT_EQ(FindWindowControl(box, "missing"), nullptr);
    kiln_test::LogCapture log;
    EXPECT_EQ(FindControl("nowhere", "ok"), nullptr);
    EXPECT_TRUE(log.Contains("window 'nowhere' not found"));
    EXPECT_EQ(FindControl("messagebox", "nothing"), nullptr);
    EXPECT_TRUE(log.Contains("control 'nothing' not found in window 'messagebox'"));
    EXPECT_NE(FindControl("messagebox", "ok"), nullptr);
    EXPECT_EQ(SendMessage("nowhere"), 0);
    EXPECT_TRUE(log.Contains("window 'nowhere' not found\n"));
}

} // namespace
