/*
 * Runs the background scene behind the main menu. Gaining the focus loads it from the game
 * object's menu buffer and losing the focus writes it back, while entering and leaving play open
 * and hide the menu window. cMenuWidget starts the music and lays a grey clear under the decor
 * before the base class draws. In the editor, commands either show one of three linked palette
 * pages or save the scene.
 */
#include "scene/screens/menu_widget.h"

#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/sound/music.h"
#include "framework/game/middle.h"
#include "scene/base/scene_draw.h"
#include "scene/editor/editor_link.h"
#include "scene/screens/screen_scene.h"

const PalettePage* MenuPalettePage(const std::string& name)
{
    // An entry of type 0 places nothing: its string is the command that opens another page. So
    // "menu_eye0" leads to "people" here, while on that page the same icon has type 2 and places
    // an object. "editor_back" leads back to this page.
    static const PalettePage second = {
        {"menu_back0", 2, "simple=menu_back0"},
        {"menu_back2", 2, "simple=menu_back2"},
        {"menu_clouds", 2, "offset=menu_clouds;-0.005;0"},
        {"menu_moon", 2, "fade=menu_moon;2"},
        {"menu_stone0", 2, "simple=menu_stone0"},
        {"menu_castle", 2, "simple=menu_castle"},
        {"menu_light0", 2, "simple=menu_light0"},
        {"menu_flag", 2, "anim=menu_flag"},
        {"menu_eye0", 0, "people"},
        {"menu_mushroom0", 0, "tree"},
    };
    static const PalettePage people = {
        {"editor_back", 0, "second"},
        {"menu_people", 2, "simple=menu_people"},
        {"menu_eye0", 2, "anim=menu_eye0"},
        {"menu_feather", 2, "tree=menu_feather;-0.1;0.1;0.2"},
        {"menu_hand0", 2, "wave=menu_hand0;0;0;0;0;1.2;0.035"},
    };
    static const PalettePage tree = {
        {"editor_back", 0, "second"},
        {"menu_mushroom0", 2, "snowman=menu_mushroom0;-0.1;0.1;0.2"},
        {"menu_mushroom1", 2, "snowman=menu_mushroom1;-0.1;0.1;0.2"},
        {"menu_mushroom2", 2, "snowman=menu_mushroom2;-0.1;0.1;0.2"},
        {"menu_bat0", 2, "hqx_bat=menu_bat0"},
        {"menu_bat1", 2, "hqx_bat=menu_bat1"},
        {"menu_bat2", 2, "hqx_bat=menu_bat2"},
        {"menu_tree0", 2, "tree=menu_tree0;-0.05;0.05;0.1"},
        {"menu_tree1", 2, "tree=menu_tree1;-0.1;0.1;0.2"},
        {"menu_tree2", 2, "tree=menu_tree2;-0.1;0.1;0.2"},
        {"menu_tree3", 2, "tree=menu_tree3;-0.1;0.1;0.2"},
        {"menu_tree4", 2, "tree=menu_tree4;-0.1;0.1;0.2"},
        {"menu_flower0", 2, "tree=menu_flower0;-0.1;0.1;0.2"},
    };
    if (name == "second")
        return &second;
    if (name == "people")
        return &people;
    if (name == "tree")
        return &tree;
    // Null tells OnEditorCommand that the command is not a page, so the palette stays as it is.
    return nullptr;
}

void cMenuBaseWidget::OnFocus()
{
    EnterScreenScene(*this, &cMiddle::menuLevel);
}

void cMenuBaseWidget::OnUnfocus()
{
    SaveScreenScene(*this, &cMiddle::menuLevel);
    cBaseWidget::OnUnfocus();
}

int cMenuBaseWidget::OnEnterPlay()
{
    ShowScreenOf("menu");
    return cBaseWidget::OnEnterPlay();
}

int cMenuBaseWidget::OnLeavePlay()
{
    HideScreens();
    return 0;
}

int cMenuBaseWidget::OnEditorCommand(int type, const std::string& command, int index)
{
    if (type == 0 && command == "_save") {
        // The buffer must hold the present scene before SaveMenuLevel runs. EndEditorSave follows
        // even without a game object, and the command is not passed on.
        SaveScreenScene(*this, &cMiddle::menuLevel);
        if (g_Middle)
            g_Middle->SaveMenuLevel();
        EndEditorSave();
        return 0;
    }
    return cBaseWidget::OnEditorCommand(type, command, index);
}

void cMenuWidget::OnFocus()
{
    kiln::PlayMusic("music0");
    cMenuBaseWidget::OnFocus();
}

// What no decor covers shows light grey inside the 4:3 area. The grey goes in as a clear
// of the 4:3 viewport: the same pixels as an opaque quad over the whole virtual screen, at
// a fraction of the rasterizer's cost, which matters under the background that hides it.
void cMenuWidget::Render()
{
    // Without a renderer or a device record there is nothing to clear, and the base class is still
    // called.
    if (kiln::g_Render && kiln::g_Render->deviceRecord) {
        kiln::cRender& render = *kiln::g_Render;
        // Has to precede the clear, which fills just the viewport that is set at that moment.
        render.Begin2D(kVirtualWidth, kVirtualHeight, true);
        // The clear colour is shared device state; it is put back below so that later clears do
        // not come out grey.
        const uint32_t kept = render.deviceRecord->clearColor;
        render.deviceRecord->clearColor = kMenuBackColor;
        render.ClearTarget();
        render.deviceRecord->clearColor = kept;
        render.SetVertexFormat(kiln::kBatchVertexFormat);
        const kiln::IntRect& area = render.fullArea;
        // The 4:3 viewport served the clear alone, so the full area is set again before the decor
        // is drawn.
        render.SetViewport(area.x, area.y, area.width, area.height);
    }
    cMenuBaseWidget::Render();
}

int cMenuWidget::OnEditorCommand(int type, const std::string& command, int index)
{
    if (type == 0) {
        if (const PalettePage* page = MenuPalettePage(command)) {
            ShowPalette(*this, *page);
            // "second" is complete here; the other pages go on to the base, which clicks and
            // refreshes the info button.
            if (command == "second") {
                EditorClick();
                return 0;
            }
        }
    }
    // "people" and "tree" arrive here with their page already shown; "_save" and commands that
    // name no page arrive with nothing done yet.
    return cMenuBaseWidget::OnEditorCommand(type, command, index);
}
