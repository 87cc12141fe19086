/*
 * Looks up the application's GUI and its controls, checking each step so that a missing
 * application, GUI or window yields null.
 */
#include "scene/base/scene_gui.h"

#include "engine/app/game.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"

kiln::cGUI* SceneGui()
{
    return kiln::g_Game ? kiln::g_Game->gui : nullptr;
}

kiln::cCtrl* FindSceneControl(const std::string& window, const std::string& control)
{
    kiln::cGUI* gui = SceneGui();
    kiln::cWindow* w = gui ? gui->FindWindow(window) : nullptr;
    return w ? w->GetControl(w->FindControl(control)) : nullptr;
}
