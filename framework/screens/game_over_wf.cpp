/*
 * Offers a restart of the level or the way back to the map. Keys only press the matching button
 * and the click does the work, so both inputs share one path; RestartLevel also closes this
 * window.
 */
#include "framework/screens/game_over_wf.h"

#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "framework/screens/escape_wf.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

int cGameOverWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (code == WE_KEY_DOWN) {
        if (p1 == 13 || p1 == 32)
            PressControl(window, "restart");
        else if (p1 == 27)
            PressControl(window, "map");
    } else if (code == WE_CLICKED) {
        if (IsControl(window, p2, "map"))
            ChangeScreenTo("map", "level");
        else if (IsControl(window, p2, "restart"))
            RestartLevel(window);
        // Ends clicks here, on whichever control.
        return 1;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}
