// The editor's windows on the focused scene: layer switches taken back when "freeze" goes
// away, the selection's fields set by Enter in "object", the level name checked in "name".
#include <gtest/gtest.h>

#include "editor_kit.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/edit_sys_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/text/format.h"
#include "scene/editor/editor_windows.h"
#include "support/log_capture.h"

namespace
{

using editor_test::EditorScene;
using kiln::cWindow;

// An edit that notes the characters it is given (the test has no fonts to type with).
class NotingEdit : public kiln::cEditSysCtrl
{
  public:
    using cEditSysCtrl::cEditSysCtrl;
    // Every event still goes on to the base edit after the noting, so focus and text work as in a
    // plain edit. Only characters the window passes on arrive here, which makes "typed" the proof
    // of what the window swallowed.
    int OnEvent(int code, int p1, int p2) override
    {
        if (code == kiln::CE_CHAR)
            typed += static_cast<char>(p1);
        return cEditSysCtrl::OnEvent(code, p1, p2);
    }
    std::string typed;
};

class FocusMiddle : public scene_test::TestMiddle
{
  public:
    // The windows find the scene they work on through this widget; null stands for no scene in
    // focus.
    kiln::cWidget* GetFocusedWidget() override { return focused; }
    kiln::cWidget* focused = nullptr;
};

struct WindowsFixture : ::testing::Test {
    void SetUp() override
    {
        game.focused = &scene;
        scene.SetMode(SCENE_EDITOR);
    }
    // The window function is chosen by the same name as the window, so a test gets the real
    // behaviour with controls of its own.
    cWindow* Make(const std::string& name) { return gui.CreateWindow(name, MakeEditorWindowFunction(name)); }
    NotingEdit* Edit(cWindow* w, const std::string& name) { return new NotingEdit(name, w); }
    void Key(cWindow* w, int key) { w->SendEvent(kiln::WE_KEY_DOWN, key, 0); }
    void Char(cWindow* w, int c) { w->SendEvent(kiln::WE_CHAR, c, 0); }

    // Members are destroyed in reverse order: the windows go first, then the scene, and the game
    // object that both may ask goes last.
    FocusMiddle game;
    EditorScene scene;
    kiln::cGUI gui{1024.0f, 768.0f};
};

TEST_F(WindowsFixture, FreezeTakesItsBoxesBackIntoTheSceneOnlyWhenItGoesAway)
{
    cWindow* w = Make("freeze");
    kiln::cCheckBoxSysCtrl* freeze[kLayerCount];
    kiln::cCheckBoxSysCtrl* hide[kLayerCount];
    for (int i = 0; i < kLayerCount; ++i) {
        freeze[i] = new kiln::cCheckBoxSysCtrl(kiln::FormatString("freeze%i", i), w);
        hide[i] = new kiln::cCheckBoxSysCtrl(kiln::FormatString("hide%i", i), w);
    }
    for (const char* name : {"close", "freeze-", "freeze+", "hide-", "hide+"})
        new kiln::cButtonSysCtrl(name, w);
    // The controls are added by hand here, so the window is told that it is filled only once all
    // of them exist.
    w->SendEvent(kiln::WE_FILLED, 0, 0);
    // Set before the window is shown, because showing it copies the scene's switches into the
    // boxes.
    scene.layerHidden[3] = true;
    gui.ShowWindow("freeze");
    EXPECT_TRUE(hide[3]->GetCheck());
    EXPECT_FALSE(freeze[3]->GetCheck());
    // "freeze+" ticks all freeze boxes and "hide-" clears all hide boxes, among them hide3, which
    // was ticked. The scene's own switches must not follow yet.
    w->SendEvent(kiln::WE_CLICKED, 0, w->FindControl("freeze+"));
    w->SendEvent(kiln::WE_CLICKED, 0, w->FindControl("hide-"));
    for (int i = 0; i < kLayerCount; ++i)
        EXPECT_FALSE(scene.layerFrozen[i]) << "not before the window goes away";
    Key(w, 'F'); // presses "close" through the queue
    EXPECT_TRUE(gui.IsWindowVisible("freeze"));
    // The queued click is delivered here; until then the window is still visible.
    gui.Update(0.0f);
    EXPECT_FALSE(gui.IsWindowVisible("freeze"));
    for (int i = 0; i < kLayerCount; ++i) {
        EXPECT_TRUE(scene.layerFrozen[i]) << i;
        EXPECT_FALSE(scene.layerHidden[i]) << i;
    }
    // Shown again, the boxes are read back from the scene, which now has every layer frozen.
    gui.ShowWindow("freeze");
    for (int i = 0; i < kLayerCount; ++i)
        EXPECT_TRUE(freeze[i]->GetCheck()) << i;
}

TEST_F(WindowsFixture, ObjectShowsOneObjectsFieldsAndEnterSetsThemOnTheWholeSelection)
{
    cWindow* w = Make("object");
    NotingEdit* name = Edit(w, "name");
    kiln::cEditSysCtrl* tag = Edit(w, "tag");
    kiln::cEditSysCtrl* data = Edit(w, "data");
    w->SendEvent(kiln::WE_FILLED, 0, 0);
    cObject* a = scene.Add(10, 10);
    cObject* b = scene.Add(50, 10);
    a->SetName("first");
    a->SetTag("red");
    a->SetData(12);
    scene.editorSelection = {a};
    gui.ShowWindow("object");
    EXPECT_EQ(name->GetText(), "first");
    EXPECT_EQ(tag->GetText(), "red");
    EXPECT_EQ(data->GetText(), "12");
    EXPECT_EQ(w->focus, name);
    Char(w, 'o'); // the O that opened the window
    Char(w, 'x');
    EXPECT_EQ(name->typed, "x");
    // Tab moves the focus from name to tag to data and then round to name.
    Key(w, 0x09);
    EXPECT_EQ(w->focus, tag);
    Key(w, 0x09);
    EXPECT_EQ(w->focus, data);
    Key(w, 0x09);
    EXPECT_EQ(w->focus, name);
    gui.CloseWindow("object");
    // Two selected: empty fields, and Enter gives both an empty name and tag and data 0.
    scene.editorSelection = {a, b};
    // The fields are filled when the window is shown, so the new selection needs a new showing.
    gui.ShowWindow("object");
    EXPECT_EQ(name->GetText(), "");
    EXPECT_EQ(data->GetText(), "");
    // Enter writes the fields as they stand: the empty data text becomes 0, replacing the 12 that
    // "a" had.
    Key(w, 0x0D);
    EXPECT_FALSE(gui.IsWindowVisible("object"));
    for (cObject* o : {a, b}) {
        EXPECT_EQ(o->GetName(), "");
        EXPECT_EQ(o->GetTag(), "");
        EXPECT_EQ(o->GetData(), 0);
    }
}

TEST_F(WindowsFixture, NameTakesOnlyALevelNameAndKeepsTheWindowOpenOtherwise)
{
    cWindow* w = Make("name");
    NotingEdit* edit = Edit(w, "name");
    w->SendEvent(kiln::WE_FILLED, 0, 0);
    scene.SetLevelName("007");
    const struct {
        const char* typed;
        // Letters, digits, underscore and hyphen pass; an empty name, a path, a space or a letter
        // outside ASCII is refused.
        bool taken;
    } cases[] = {{"012", true}, {"a_b-9", true}, {"", false}, {"../x", false}, {"a b", false}, {"é", false}};
    for (const auto& c : cases) {
        kiln_test::LogCapture log;
        // Taken names carry over: after "012" and "a_b-9" are accepted, each refused case must
        // leave "a_b-9" in place.
        const std::string before = scene.levelName;
        gui.ShowWindow("name");
        EXPECT_EQ(edit->GetText(), before);
        edit->typed.clear();
        Char(w, 'l'); // swallowed: the L that opened the window
        Char(w, '1');
        EXPECT_EQ(edit->typed, "1");
        edit->SetText(c.typed, 0);
        Key(w, 0x0D);
        EXPECT_EQ(scene.levelName, c.taken ? std::string(c.typed) : before) << c.typed;
        EXPECT_EQ(gui.IsWindowVisible("name"), !c.taken) << c.typed;
        EXPECT_EQ(log.Contains("refused", "cNameWF"), !c.taken) << c.typed;
        // A refused name leaves the window open, so it is closed here to let the next case start
        // with a fresh showing.
        gui.CloseWindow("name");
    }
}

TEST_F(WindowsFixture, WithoutAFocusedSceneTheWindowsLeaveEverythingAlone)
{
    // Without a focused scene, both showing the window and pressing Enter must do nothing to the
    // level name.
    game.focused = nullptr;
    cWindow* w = Make("name");
    kiln::cEditSysCtrl* edit = Edit(w, "name");
    w->SendEvent(kiln::WE_FILLED, 0, 0);
    scene.SetLevelName("001");
    gui.ShowWindow("name");
    edit->SetText("002", 0);
    Key(w, 0x0D);
    EXPECT_EQ(scene.levelName, "001");
    // A name that belongs to no editor window gives no window function.
    EXPECT_EQ(MakeEditorWindowFunction("menu"), nullptr);
}

} // namespace
