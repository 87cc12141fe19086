/*
 * Takes a typed name from key filter to stored profile. Showing the window looks up its controls,
 * and the presence of "cancel" decides between adding a profile and naming the current one.
 * Characters are filtered as they arrive, and "ok" trims and checks the whole name before anything
 * is stored. A refused name leaves the window open.
 */
#include "framework/screens/profile_add_wf.h"

#include <cstring>

#include "engine/app/game.h"
#include "engine/gui/edit_ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "framework/game/middle.h"
#include "framework/profile/player_base.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

bool AcceptNameChar(int c, bool cjk)
{
    if (cjk) {
        static const char kAllowed[] = "_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        // Zero must be excluded first, because strchr also finds the string's closing zero byte.
        return c > 0 && c < 128 && std::strchr(kAllowed, c);
    }
    static const char kRefused[] = "_!$%'()[],.?+-*/:";
    // Codes outside 1 to 127 are accepted, which lets accented and other non-ASCII letters
    // through.
    return !(c > 0 && c < 128 && std::strchr(kRefused, c));
}

std::string TrimName(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    // For "  Ann Lee " the first letter is at 2 and the last at 8, so 7 characters are kept,
    // including the space in the middle.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void cProfileAddWF::FocusName(cWindow* window)
{
    if (name && window)
        window->SetFocusControl(name);
}

void cProfileAddWF::Shown(cWindow* window)
{
    cancel = FindWindowControl(window, "cancel");
    name = FindWindowControl(window, "name");
    if (name)
        name->SetText(Text("Player"), 0);
    FocusName(window);
}

bool cProfileAddWF::Confirm(cWindow* window)
{
    // If the control is not an edit field, the name counts as empty and is refused.
    auto* edit = dynamic_cast<cEditCtrl*>(name);
    const std::string typed = TrimName(edit ? edit->GetText() : std::string());
    std::string error;
    if (typed.empty())
        error = "ErrorEmptyPlayerName";
    else if (g_Middle && !g_Middle->FindPlayerId(typed).empty())
        error = "ErrorPlayerExist";
    if (!error.empty()) {
        // The message box receives this window's name as its command.
        ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, Text(error), window ? window->name : std::string());
        return false;
    }
    if (!g_Middle)
        return true;
    // Without "cancel" the existing player is renamed and no profile is added.
    if (!IsAddWindow()) {
        if (cPlayerBase* player = CurrentPlayer())
            player->SetName(typed);
        return true;
    }
    // A refused profile (no number left) has no id: logging on "" would make a new
    // profile anyway, so the window stays and says why.
    const std::string id = g_Middle->AddPlayer(typed);
    if (id.empty()) {
        ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, Text("ErrorPlayerNotAdded"),
                       window ? window->name : std::string());
        return false;
    }
    // The new profile becomes the current one straight away.
    g_Middle->SwitchPlayer(id);
    return true;
}

int cProfileAddWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (!IsActive())
        return cBaseWF::OnEvent(window, code, p1, p2);
    switch (code) {
    case WE_SHOWN:
        Shown(window);
        break;
    case WE_ACTIVATED:
        FocusName(window);
        break;
    case WE_KEY_DOWN:
        if (p1 == 27)
            PressControl(window, "cancel");
        else if (p1 == 13)
            PressControl(window, "ok");
        break;
    case WE_CHAR:
        // Returning 1 here keeps a refused character from reaching the base class.
        if (!AcceptNameChar(p1, g_Game && g_Game->cjk))
            return 1;
        break;
    case WE_CLICKED:
        // Only "ok" has to pass Confirm. A click on another control, such as "cancel", goes
        // straight on to the next window.
        if (IsControl(window, p2, "ok") && !Confirm(window))
            break;
        ShowScreen(IsAddWindow() ? "profile_select" : "menu", 1);
        break;
    default:
        break;
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}
