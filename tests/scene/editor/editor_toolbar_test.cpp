// The palette lists of the window "editor": the fixed buttons of "first", the scene's page in
// "second", the chosen entry and the info button shown selected.
#include <gtest/gtest.h>

#include "editor_kit.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "engine/render/texture.h"
#include "framework/controls/editor_toolbar_ctrl.h"
#include "framework/controls/editor_toolbar_item_ctrl.h"
#include "tests/framework/game_fixture.h"

namespace
{

using editor_test::EditorScene;

class ToolbarTest : public kiln_test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        MakeGarden();
        for (const char* name : {"editor_info", "editor_freeze", "editor_save", "pad"})
            kiln::Textures()[name] = std::make_shared<kiln::cTexture>(name);
    }
    void TearDown() override
    {
        kiln::Textures().clear();
        GameFixture::TearDown();
    }
    void MakeEditorWindow()
    {
        kiln::cWindow* w = game->gui->CreateWindow("editor", nullptr);
        first = new cEditorToolbarCtrl("first", w);
        first->SetRect(0, 700, 144, 48, 0);
        second = new cEditorToolbarCtrl("second", w);
        second->SetRect(0, 0, 480, 48, 0);
    }
    std::string Command(cEditorToolbarCtrl* list, int i)
    {
        return dynamic_cast<cEditorToolbarItemCtrl*>(list->GetItem(i))->itemName;
    }
    cEditorToolbarCtrl* first = nullptr;
    cEditorToolbarCtrl* second = nullptr;
};

TEST_F(ToolbarTest, EnteringFillsFirstAndTheChosenEntryAndTheInfoButtonShowSelected)
{
    MakeEditorWindow();
    EditorScene& scene = *new EditorScene(); // the application object owns its widgets
    scene.SetMode(SCENE_EDITOR);
    EXPECT_TRUE(game->gui->IsWindowVisible("editor"));
    ASSERT_EQ(first->GetCount(), 3);
    EXPECT_EQ(Command(first, 0), "_info");
    EXPECT_EQ(Command(first, 1), "_freeze");
    EXPECT_EQ(Command(first, 2), "_save");
    EXPECT_TRUE(first->IsSelected(0));

    scene.ClearToolbar();
    scene.AddToolbarItem("pad", editor_test::kSquareType, "small", 0);
    scene.AddToolbarItem("no_such_icon", editor_test::kSquareType, "lost", 0);
    scene.AddToolbarItem("pad", editor_test::kSquareType, "large", 0);
    ASSERT_EQ(second->GetCount(), 2) << "an icon found nowhere is not added";
    scene.PostEditorCommand(editor_test::kSquareType, "large", 1);
    EXPECT_TRUE(second->IsSelected(1));
    EXPECT_EQ(scene.placeTypeString, "large");

    scene.Key('D');
    EXPECT_FALSE(first->IsSelected(0));
    scene.Key('D');
    EXPECT_TRUE(first->IsSelected(0));

    second->EnableItem(0, false);
    scene.Press(0, 0, 2); // the right button ends placing and resets the page
    EXPECT_FALSE(second->IsSelected(1));
    EXPECT_TRUE(second->IsItemEnabled(0));
    scene.ClearToolbar();
    EXPECT_EQ(second->GetCount(), 0);
}

// A window with the scene's page but without the fixed buttons: operations on the missing
// list, or past the end of the page, leave the page as it was; the page itself still works.
TEST_F(ToolbarTest, OperationsOnAMissingListOrEntryLeaveThePageAlone)
{
    kiln::cWindow* w = game->gui->CreateWindow("editor", nullptr);
    second = new cEditorToolbarCtrl("second", w);
    second->SetRect(0, 0, 480, 48, 0);
    EditorScene& scene = *new EditorScene(); // the application object owns its widgets
    scene.SetMode(SCENE_EDITOR);
    scene.ClearToolbar();
    scene.AddToolbarItem("pad", editor_test::kSquareType, "small", 0);
    scene.AddToolbarItem("pad", editor_test::kSquareType, "large", 0);
    scene.SetEditorButton("second", 1, true);
    scene.SetEditorButton("second", 2, true);
    scene.SetEditorButton("second", -1, true);
    scene.SetEditorButton("first", 0, false);
    scene.ResetToolbar("first");
    scene.FillEditorToolbar();
    ASSERT_EQ(second->GetCount(), 2);
    EXPECT_FALSE(second->IsSelected(0));
    EXPECT_TRUE(second->IsSelected(1));
    EXPECT_EQ(Command(second, 0), "small");
    scene.ResetToolbar("second");
    EXPECT_FALSE(second->IsSelected(1));
}

TEST_F(ToolbarTest, WithoutTheWindowTheEditorStillPlacesAndAWindowMadeLaterIsFilled)
{
    EditorScene& scene = *new EditorScene(); // the application object owns its widgets
    scene.SetMode(SCENE_EDITOR);
    scene.ClearToolbar();
    scene.AddToolbarItem("pad", editor_test::kSquareType, "lost", 0);
    scene.SetEditorButton("first", 0, true);
    scene.ResetToolbar("second");
    scene.Key('H');
    EXPECT_EQ(game->gui->FindWindow("editor"), nullptr);
    EXPECT_EQ(scene.mode, SCENE_EDITOR);
    // A palette command still chooses what a click places.
    scene.PostEditorCommand(editor_test::kSquareType, "small", 0);
    scene.Press(40, 30);
    scene.Release();
    ASSERT_EQ(scene.ObjectCount(), 1u);
    ASSERT_EQ(scene.editorSelection.size(), 1u);
    EXPECT_EQ(scene.editorSelection[0]->GetType(), "small");

    // The lists are looked up at each call: a window that comes later gets the entries.
    MakeEditorWindow();
    EXPECT_EQ(second->GetCount(), 0) << "nothing was kept from the calls without the window";
    scene.AddToolbarItem("pad", editor_test::kSquareType, "large", 0);
    ASSERT_EQ(second->GetCount(), 1);
    EXPECT_EQ(Command(second, 0), "large");
    scene.SetEditorButton("second", 0, true);
    EXPECT_TRUE(second->IsSelected(0));
}

TEST_F(ToolbarTest, HClosesTheEditorWindowAndOpensItAgain)
{
    MakeEditorWindow();
    EditorScene& scene = *new EditorScene(); // the application object owns its widgets
    scene.SetMode(SCENE_EDITOR);
    scene.Key('H');
    EXPECT_FALSE(game->gui->IsWindowVisible("editor"));
    scene.Key('H');
    EXPECT_TRUE(game->gui->IsWindowVisible("editor"));
    scene.Key(EK_TAB); // leaving hides every screen window
    EXPECT_EQ(scene.mode, SCENE_PLAY);
}

} // namespace
