/*
 * Resolves windows and controls by name, posts simulated clicks and sends refreshes. Lookups in a
 * given window stay silent, while those that start from a window name go through the game's GUI
 * and log a miss. PressControl only queues its event, whereas SendMessage runs the window's
 * handler before it returns.
 */
#include "framework/screens/window_lookup.h"

#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/log/log.h"

using namespace kiln;

namespace
{

cGUI* Gui()
{
    return g_Game ? g_Game->gui : nullptr;
}

} // namespace

bool PressControl(cWindow* window, const std::string& controlName)
{
    if (!window || !window->gui)
        return false;
    window->gui->PostEvent(WE_CLICKED, window, 0, window->FindControl(controlName));
    return true;
}

cCtrl* FindWindowControl(cWindow* window, const std::string& controlName)
{
    if (!window)
        return nullptr;
    return window->GetControl(window->FindControl(controlName));
}

bool IsControl(cWindow* window, int index, const std::string& controlName)
{
    // FindControl answers an unknown name with the control count, not with an error, so comparing
    // indices alone could match a click posted for a missing control. Requiring a real control at
    // the index rules that out.
    return window && window->GetControl(index) && index == window->FindControl(controlName);
}

cCtrl* FindControl(const std::string& windowName, const std::string& controlName)
{
    cGUI* gui = Gui();
    // A missing GUI is treated like an unknown window, with the same warning and null.
    cWindow* window = gui ? gui->FindWindow(windowName) : nullptr;
    if (!window) {
        LogMessage("FindControl", LOG_WARNING, "window '%s' not found", windowName);
        return nullptr;
    }
    cCtrl* control = FindWindowControl(window, controlName);
    if (!control)
        LogMessage("FindControl", LOG_WARNING, "control '%s' not found in window '%s'", controlName,
                   windowName);
    return control;
}

int SendMessage(const std::string& windowName)
{
    cGUI* gui = Gui();
    cWindow* window = gui ? gui->FindWindow(windowName) : nullptr;
    if (!window) {
        LogMessage("SendMessage", LOG_WARNING, "window '%s' not found\n", windowName);
        return 0;
    }
    if (!window->function)
        return 0;
    return window->function->OnEvent(window, WE_REFRESH, 0, 0);
}
