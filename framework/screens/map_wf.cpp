/*
 * Handles the map's two buttons and their keys: Enter or Space for play, Escape for back. Clicks
 * end here with 1, while key events still reach the base class.
 */
#include "framework/screens/map_wf.h"

#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "framework/profile/player_base.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

int cMapWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (IsActive()) {
        if (code == WE_KEY_DOWN) {
            if (p1 == 13 || p1 == 32)
                PressControl(window, "play");
            else if (p1 == 27)
                PressControl(window, "back");
        } else if (code == WE_CLICKED) {
            if (IsControl(window, p2, "play")) {
                const cPlayerBase* player = CurrentPlayer();
                // Level 0 leads to the comics first, and so does having no current player; any
                // other level starts directly.
                ChangeScreenTo(player && player->currentLevel != 0 ? "level" : "comics0", "map");
            } else if (IsControl(window, p2, "back")) {
                ChangeScreenTo("menu", "map");
            }
            return 1;
        }
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}
