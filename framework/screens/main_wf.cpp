/*
 * Maps the main menu's keys and buttons to screen changes. The derived class sees each event first
 * and always hands it on to cMainWF, which in turn hands it to the base. Activation either greets
 * the current player or asks for a name.
 */
#include "framework/screens/main_wf.h"

#include "engine/gui/ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/text/format.h"
#include "framework/game/middle.h"
#include "framework/profile/player_base.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

void cMainWF::Greet()
{
    cPlayerBase* player = CurrentPlayer();
    if (!player)
        return;
    // A player without a name is sent to the naming window instead of being greeted.
    if (player->name.empty()) {
        ShowScreen("profile_new", 1);
        return;
    }
    // The label's caption is a text key; the text found under it is a pattern that takes the
    // player's name.
    if (profileLabel)
        profileLabel->SetText(FormatString(Text(profileLabel->GetCaption()), player->name), 0);
}

void cMainWF::OnClicked(cWindow* window, int index)
{
    if (IsControl(window, index, "btProfile"))
        ShowScreen("profile_select", 1);
    else if (IsControl(window, index, "btOptions"))
        ShowScreen("options", 1);
    else if (IsControl(window, index, "btExit"))
        ShowMessageBox(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, Text("ConfirmExitGame"), "exit_game");
}

int cMainWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (IsActive()) {
        switch (code) {
        case WE_KEY_DOWN:
            // Enter and Space press start, Escape presses exit, so the keys need no actions of
            // their own.
            if (p1 == 13 || p1 == 32)
                PressControl(window, "btStart");
            else if (p1 == 27)
                PressControl(window, "btExit");
            break;
        case WE_FILLED:
            profileLabel = FindWindowControl(window, "lbProfile");
            break;
        case WE_ACTIVATED:
            Greet();
            break;
        case WE_CLICKED:
            OnClicked(window, p2);
            break;
        default:
            break;
        }
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}

int cMainGDWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (IsActive() && code == WE_CLICKED) {
        if (IsControl(window, p2, "btStart"))
            ChangeScreenTo("map", "menu");
        else if (IsControl(window, p2, "btAchieves"))
            ChangeScreenTo("achieve", "menu");
    }
    return cMainWF::OnEvent(window, code, p1, p2);
}
