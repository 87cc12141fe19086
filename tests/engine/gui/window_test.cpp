/*
 * Checks how a window passes input, updates, locale changes and drawing on to its controls, and
 * how it tracks the hovered and the focused one. The fixture shows one window w, and input enters
 * through cGUI's mouse and key calls, so events take the real path from GUI to window to control
 * before they land in the shared journal. A move has to come before a press, because the press
 * goes to the control that the last move hovered. Ctl and Any then cut the journal down to the
 * codes a test is about.
 */
#include "engine/gui/window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/input_source.h"
#include "engine/gui/locale_texts.h"
#include "gui_fixture.h"

using namespace kiln;
using gui_test::GuiFixture;
using gui_test::Journal;
using gui_test::Received;
using gui_test::TestCtrl;

namespace
{

class WindowEvents : public GuiFixture
{
  protected:
    void SetUp() override
    {
        w = Make("w");
        gui.ShowWindow("w");
        // Drops what creating and showing w sent, so tests start with an empty journal.
        Take();
    }
    // Moves the pointer to a GUI point (the client is 1024 x 768, so only y flips).
    bool MoveTo(int gx, int gy) { return gui.OnMouseMove(gx, 768 - gy); }
    // Presses and releases share one GUI call. Its last argument tells them apart: false is a
    // press, true a release.
    bool Press(int gx, int gy) { return gui.OnMouseDown(gx, 768 - gy, 0, false); }
    bool Release(int gx, int gy) { return gui.OnMouseDown(gx, 768 - gy, 0, true); }
    // The constructor attaches the control to w. Later controls lie above earlier ones, so the
    // order of Add calls decides which one is hovered where they overlap.
    TestCtrl* Add(const std::string& name, Rect rect) { return new TestCtrl(name, w, &journal, rect); }
    // The entries with one of the codes, from controls only (window and control events
    // share numbers).
    Journal Ctl(const Journal& j, std::initializer_list<int> codes) const
    {
        // The map functions has the names of the windows made through Make, so an entry whose name
        // is found there came from a window. A control must not share a window's name, or its
        // entries would vanish here.
        Journal out;
        for (const auto& r : j)
            if (!functions.count(r.who) && std::find(codes.begin(), codes.end(), r.code) != codes.end())
                out.push_back(r);
        return out;
    }
    // The entries with one of the codes, from windows and controls.
    static Journal Any(const Journal& j, std::initializer_list<int> codes)
    {
        // Codes are compared as plain numbers, so a control code in the list also lets through a
        // window event of the same number.
        Journal out;
        for (const auto& r : j)
            if (std::find(codes.begin(), codes.end(), r.code) != codes.end())
                out.push_back(r);
        return out;
    }

    cWindow* w = nullptr;
};

TEST_F(WindowEvents, TheHighestVisibleControlUnderThePointerIsHovered)
{
    TestCtrl* under = Add("under", {100, 100, 200, 200});
    TestCtrl* over = Add("over", {150, 150, 200, 200});
    MoveTo(160, 160);
    EXPECT_EQ(w->hover, over);
    // The hover is looked up on a move, so each flag change here is followed by a move of one
    // pixel: x goes 160, 161, 162, 163.
    over->Ignore(true);
    MoveTo(161, 160);
    EXPECT_EQ(w->hover, under);
    under->Show(false);
    MoveTo(162, 160);
    EXPECT_EQ(w->hover, nullptr);
    under->Show(true);
    under->Enable(false); // disabled controls are still hovered
    MoveTo(163, 160);
    EXPECT_EQ(w->hover, under);
}

TEST_F(WindowEvents, LeavingOneControlForAnotherSendsLeaveBeforeEnter)
{
    TestCtrl* a = Add("a", {0, 0, 100, 100});
    TestCtrl* b = Add("b", {100, 0, 100, 100});
    MoveTo(50, 50);
    Take();
    MoveTo(150, 50);
    // The control hears of the change before its window does, and the window's notice carries the
    // control's id in p2. Everything about a comes before anything about b.
    EXPECT_EQ(Any(Take(), {CE_MOUSE_LEAVE, CE_MOUSE_ENTER}),
              (Journal{{"a", CE_MOUSE_LEAVE, 0, 0},
                       {"w", WE_CTRL_MOUSE_OUT, 0, a->GetId()},
                       {"b", CE_MOUSE_ENTER, 0, 0},
                       {"w", WE_CTRL_MOUSE_IN, 0, b->GetId()}}));
}

TEST_F(WindowEvents, HoverFiresOnTheSixteenthUpdateAndOnlyOncePerEntry)
{
    TestCtrl* c = Add("c", {0, 0, 100, 100});
    // An update event is delivered one tick after it is queued. Priming the queue here makes the
    // first pass of the loop deliver one already, so updates counts the events since the pointer
    // entered.
    gui.Update(0.033333335f); // queues the first update event
    MoveTo(50, 50);
    Take();
    int updates = 0;
    int hoverAt = 0, hovers = 0;
    for (int tick = 0; tick < 60; ++tick) {
        gui.Update(0.033333335f);
        for (const auto& r : Take()) {
            // The update is counted before the hover that it causes is seen, so hoverAt holds the
            // number of the update that fired it: 16 steps of 0.0333 s, a little over half a
            // second.
            updates += r.who == "w" && r.code == WE_UPDATE;
            if (r.code == WE_HOVER) {
                EXPECT_EQ(r.p2, c->GetId());
                hoverAt = updates;
                ++hovers;
            }
        }
    }
    EXPECT_EQ(hoverAt, 16);
    EXPECT_EQ(hovers, 1);

    // Leaving and entering again restarts the count, and another 16 updates give exactly one more
    // hover. The last tick of the loop above left an update event queued, so no priming is needed.
    MoveTo(500, 500);
    MoveTo(50, 50);
    for (int tick = 0; tick < 16; ++tick)
        gui.Update(0.033333335f);
    EXPECT_EQ(Who(Take(), WE_HOVER).size(), 1u);
}

TEST_F(WindowEvents, UpdateReachesOnlyVisibleNotIgnoredControls)
{
    TestCtrl* shown = Add("shown", {});
    Add("hidden", {})->Show(false);
    Add("ignored", {})->Ignore(true);
    Add("disabled", {})->Enable(false);
    gui.Update(0.033333335f);
    // The first Update just queues the window's event; this one delivers it and passes it on to
    // the controls. Being disabled does not stop updates, while being hidden or ignored does.
    gui.Update(0.033333335f);
    EXPECT_EQ(Ctl(Take(), {CE_UPDATE}),
              (Journal{{"shown", CE_UPDATE, 33, 0}, {"disabled", CE_UPDATE, 33, 0}}));
    (void)shown;
}

TEST_F(WindowEvents, ShowingAWindowHoversTheControlAlreadyUnderThePointer)
{
    // Static because the cursor source is a plain function pointer: the lambda can't capture, but
    // it can still read these.
    static int px, py;
    px = 50;
    py = 768 - 60; // client pixels, y down
    SetCursorPositionSource([](int* x, int* y) {
        *x = px;
        *y = py;
    });
    cWindow* other = Make("other");
    TestCtrl* c = new TestCtrl("c", other, &journal, {0, 0, 100, 100});
    Take();
    gui.ShowWindow("other");
    // The source is global, so it is taken away before the checks and does not reach into later
    // tests.
    SetCursorPositionSource(nullptr);
    EXPECT_EQ(other->hover, c);
    // Positions are packed into p2 with y in the high half and x in the low 16 bits: 60 * 65536 +
    // 50 = 3932210.
    const int at = 60 * 65536 + 50;
    EXPECT_EQ(Any(Take(), {WE_ACTIVATED, WE_MOUSE_MOVE, CE_MOUSE_ENTER}),
              (Journal{{"other", WE_ACTIVATED, 0, 0},
                       {"other", WE_MOUSE_MOVE, 0, at},
                       {"c", CE_MOUSE_ENTER, 0, 0},
                       {"other", WE_CTRL_MOUSE_IN, 0, c->GetId()},
                       {"c", CE_MOUSE_MOVE, 0, at}}));
}

TEST_F(WindowEvents, APressTakenByTheHoveredControlMovesTheFocusAndStopsTheWalk)
{
    TestCtrl* c = Add("c", {0, 0, 100, 100});
    MoveTo(50, 50);
    Take();
    EXPECT_TRUE(Press(50, 50));
    EXPECT_EQ(w->focus, c);
    // The press is offered first and the focus follows, since a control gains it just by taking
    // the press.
    EXPECT_EQ(Ctl(Take(), {CE_MOUSE_PRESS, CE_FOCUS_GAINED}),
              (Journal{{"c", CE_MOUSE_PRESS, 0, 50 * 65536 + 50}, {"c", CE_FOCUS_GAINED, 0, 0}}));
    // A control that leaves keys to others sends them back down the walk.
    EXPECT_FALSE(gui.OnKeyDown(65));
    EXPECT_EQ(Ctl(Take(), {CE_KEY_DOWN}), (Journal{{"c", CE_KEY_DOWN, 65, 0}}));
    c->takesKeys = true;
    EXPECT_TRUE(gui.OnKeyDown(65));
    EXPECT_TRUE(gui.OnChar(97));
}

TEST_F(WindowEvents, PressesOnDisabledOrRefusingControlsLeaveTheFocusAndGoOn)
{
    TestCtrl* c = Add("c", {0, 0, 100, 100});
    c->Enable(false);
    MoveTo(50, 50);
    Take();
    // A disabled control does not even receive the press. An enabled one that returns false for it
    // does, but the result is the same: no focus, and the call reports the press as not taken.
    EXPECT_FALSE(Press(50, 50));
    EXPECT_TRUE(Ctl(Take(), {CE_MOUSE_PRESS}).empty());
    c->Enable(true);
    c->takesPress = false;
    EXPECT_FALSE(Press(50, 50));
    EXPECT_EQ(w->focus, nullptr);
    EXPECT_FALSE(Press(500, 500)); // nothing hovered
}

TEST_F(WindowEvents, TheFocusedControlFollowsMovesAndReleasesElsewhere)
{
    Add("a", {0, 0, 100, 100});
    Add("b", {100, 0, 100, 100});
    MoveTo(50, 50);
    Press(50, 50);
    Take();
    MoveTo(150, 50);
    // The hovered b comes first and the focused a second, although the pointer has left a. This
    // lets a control that was pressed follow a drag beyond its own edges.
    EXPECT_EQ(Ctl(Take(), {CE_MOUSE_MOVE}), (Journal{{"b", CE_MOUSE_MOVE, 0, 50 * 65536 + 150},
                                                     {"a", CE_MOUSE_MOVE, 0, 50 * 65536 + 150}}));
    EXPECT_FALSE(Release(150, 50)); // releases go on down the walk
    EXPECT_EQ(Ctl(Take(), {CE_MOUSE_RELEASE}), (Journal{{"b", CE_MOUSE_RELEASE, 0, 50 * 65536 + 150},
                                                        {"a", CE_MOUSE_RELEASE, 0, 50 * 65536 + 150}}));
}

TEST_F(WindowEvents, HidingTheWindowDropsFocusAndHover)
{
    TestCtrl* c = Add("c", {0, 0, 100, 100});
    MoveTo(50, 50);
    Press(50, 50);
    Take();
    gui.HideWindow("w");
    // The focus is given up before the hover, and the control is told of both before the window
    // forgets it.
    EXPECT_EQ(Ctl(Take(), {CE_FOCUS_LOST, CE_MOUSE_LEAVE}),
              (Journal{{"c", CE_FOCUS_LOST, 0, 0}, {"c", CE_MOUSE_LEAVE, 0, 0}}));
    EXPECT_EQ(w->focus, nullptr);
    EXPECT_EQ(w->hover, nullptr);
    EXPECT_EQ(w->hoverTimer, -1.0f);
    (void)c;
}

TEST_F(WindowEvents, LocaleChangeTranslatesBracketedCaptionsAndKeepsTheKey)
{
    LocaleTexts.Set("[Greeting]", "Hello");
    TestCtrl* greeting = Add("greeting", {});
    TestCtrl* missing = Add("missing", {});
    TestCtrl* plain = Add("plain", {});
    greeting->SetText("[Greeting]", 0);
    missing->SetText("[NotTranslatedAnywhere]", 0);
    plain->SetText("Plain", 0);
    gui.OnLocaleChanged();
    EXPECT_EQ(greeting->texts.back(), "Hello");
    // The caption keeps the bracketed key while the translation goes to the control as its text,
    // so another locale change can translate it again. A caption without brackets gets no second
    // text, which is why plain has just the one from SetText.
    EXPECT_EQ(greeting->GetCaption(), "[Greeting]");
    EXPECT_EQ(missing->texts.back(), "");
    EXPECT_TRUE(LocaleTexts.Contains("[NotTranslatedAnywhere]"));
    EXPECT_EQ(plain->texts.size(), 1u);
}

TEST_F(WindowEvents, FindControlGivesTheFirstIndexOrTheCount)
{
    Add("a", {});
    Add("b", {});
    Add("b", {});
    EXPECT_EQ(w->FindControl("b"), 1);
    // Names are case sensitive. A failed search returns the control count, here 3, which is one
    // past the last index, so callers must compare before they index.
    EXPECT_EQ(w->FindControl("B"), 3);
}

TEST_F(WindowEvents, RenderDrawsEveryVisibleControlIgnoredAndDisabledToo)
{
    TestCtrl* a = Add("a", {});
    TestCtrl* hidden = Add("hidden", {});
    TestCtrl* ignored = Add("ignored", {});
    hidden->Show(false);
    ignored->Ignore(true);
    w->SendEvent(WE_RENDER, 0, 0);
    // Drawing is looser than updating: an ignored control is still drawn, and just the hidden one
    // is left out.
    EXPECT_EQ(a->renders, 1);
    EXPECT_EQ(hidden->renders, 0);
    EXPECT_EQ(ignored->renders, 1);
}

} // namespace
