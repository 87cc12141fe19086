/*
 * Adds a self-closing timer to one popup and a fixed size to the other, leaving the rest to the
 * base class.
 */
#include "framework/screens/popup_wfs.h"

#include "engine/core/geometry.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"

using namespace kiln;

int cAchievePopupWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (IsActive()) {
        if (code == WE_SHOWN) {
            displayTime = 5.0f;
        } else if (code == WE_UPDATE && displayTime > 0.0f) {
            // The outer test for time left means the close is requested once, when the count
            // crosses zero.
            displayTime -= MsToSeconds(static_cast<unsigned>(p1));
            if (displayTime <= 0.0f && window && window->gui)
                window->gui->CloseWindow(window->name);
        }
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}

WindowLook cTaskPopupWF::CurrentLook() const
{
    WindowLook look = cBaseWF::CurrentLook();
    // Only the scale is replaced; the base's other values stay.
    look.scale = 1.0f;
    return look;
}
