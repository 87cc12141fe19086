/*
 * Runs the pause window in layers: cEscapeGDWF handles the level buttons and the pause counter,
 * cEscapeWF the keys and options, and cBaseWF the animation. Each event passes through all three,
 * but the first two act only while the window is active, so a closing window takes no more clicks.
 */
#include "framework/screens/escape_wf.h"

#include "engine/app/game.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "framework/screens/gameplay_scene.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

void RestartLevel(cWindow* window)
{
    if (window && window->gui)
        window->gui->CloseWindow(window->name);
    if (g_GameplayScene) {
        g_GameplayScene->StartLevel();
        g_GameplayScene->SetMode(1);
    }
}

int cEscapeWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (IsActive()) {
        // Presses the button instead of resuming directly, so that the click handling stays the
        // one place that resumes.
        if ((code == WE_KEY_DOWN && p1 == 27) || code == WE_MBUTTON_DOWN)
            PressControl(window, "btResume");
        else if (code == WE_CLICKED && IsControl(window, p2, "btOptions"))
            ShowScreen("options", 2);
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}

// Each of the three ways out lowers the pause before it closes the window or changes the screen;
// the options button is not among them and leaves the pause up.
void cEscapeGDWF::OnClicked(cWindow* window, int index)
{
    if (IsControl(window, index, "btResume")) {
        LowerPause();
        if (window && window->gui)
            window->gui->CloseWindow(window->name);
        ShowScreen("level", 2);
    } else if (IsControl(window, index, "btRestart")) {
        LowerPause();
        RestartLevel(window);
    } else if (IsControl(window, index, "btEnd")) {
        LowerPause();
        ChangeScreenTo("map", "level");
    }
}

int cEscapeGDWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (IsActive()) {
        // Raised only from 0, so a pause that is already held is not counted twice.
        if (code == WE_SHOWN && g_Game && g_Game->pauseCounter == 0)
            g_Game->pauseCounter = 1;
        else if (code == WE_CLICKED)
            OnClicked(window, p2);
    }
    return cEscapeWF::OnEvent(window, code, p1, p2);
}
