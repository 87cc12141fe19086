/*
 * Keeps a list control, a slider and a vector of profile ids in step for the profile window.
 * WE_FILLED looks up the two controls and WE_ACTIVATED rebuilds the rows and ids from the game
 * object's players; slider moves, keys and clicks then act on that state. Choices leave through
 * the screen calls, as a switch of player, another screen, or a message box whose command carries
 * the ids.
 */
#include "framework/screens/profile_select_wf.h"

#include "engine/gui/gui_events.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/slider_ctrl.h"
#include "engine/gui/window.h"
#include "engine/text/format.h"
#include "framework/game/middle.h"
#include "framework/profile/player_base.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

void cProfileSelectWF::FillList(cWindow* window)
{
    ids.clear();
    list->Clear();
    const cPlayerBase* player = CurrentPlayer();
    if (g_Middle)
        for (const auto& [id, name] : g_Middle->players) {
            // The size before the push is the new row's number, so row n and ids[n] stay the same
            // profile; the other methods index ids by the selected row.
            const int row = static_cast<int>(ids.size());
            ids.push_back(id);
            list->AddString(row, name, 0);
            if (player && player->id == id) {
                list->SelectItem(row, true, false);
                list->EnsureVisible(row);
            }
        }
    const int rows = list->GetCount();
    slider->SetMinMax(0.0f, static_cast<float>(rows > 0 ? rows - 1 : 0));
    // The slider runs against the rows: with 5 rows the maximum is 4, and top row 1 gives 4 - 1 =
    // 3. This comes after EnsureVisible, which may have moved the top row.
    slider->SetValue(slider->GetMax() - static_cast<float>(list->GetTopIndex()));
    if (rows == 0)
        PressControl(window, "btAdd");
}

void cProfileSelectWF::AskDelete()
{
    const int rows = list->GetCount();
    if (rows <= 1) {
        ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, Text("ErrorOnePlayer"), "profile_select");
        return;
    }
    const int s = list->NextSelected(0);
    // A result at or past the row count means no usable selection; a negative one becomes huge in
    // the cast and fails the second test.
    if (s >= rows || static_cast<size_t>(s) >= ids.size())
        return;
    // The neighbour that can take over: row 0 falls back to row 1, row 3 to row 2. The check for
    // at least two rows above makes sure that it exists.
    const int fallback = s == 0 ? 1 : s - 1;
    const std::string text = FormatString(Text("ConfirmDeletePlayer"), list->GetItemText(s));
    // Nothing is deleted here; the command names the profile to delete first and the fallback
    // second.
    ShowMessageBox(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, text,
                   Format("delete,%s,%s", ids[static_cast<size_t>(s)], ids[static_cast<size_t>(fallback)]));
}

void cProfileSelectWF::Choose()
{
    const int s = list->NextSelected(0);
    if (s >= list->GetCount() || static_cast<size_t>(s) >= ids.size())
        return;
    if (g_Middle)
        g_Middle->SwitchPlayer(ids[static_cast<size_t>(s)]);
    ShowScreen("menu", 1);
}

void cProfileSelectWF::OnClicked(cWindow* window, int index)
{
    if (IsControl(window, index, "btAdd"))
        ShowScreen("profile_add", 1);
    else if (IsControl(window, index, "btDelete"))
        AskDelete();
    else if (IsControl(window, index, "btOk"))
        Choose();
}

int cProfileSelectWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (code == WE_FILLED && IsActive()) {
        list = FindWindowControlOf<cListSysCtrl>(window, "lstProfile");
        slider = FindWindowControlOf<cSliderCtrl>(window, "slProfile");
        if (!list || !slider)
            return RequestClose(window, "List or Slider not found");
    }
    if (IsActive() && list && slider) {
        switch (code) {
        case WE_ACTIVATED:
            FillList(window);
            break;
        case WE_SLIDER_CHANGED:
            if (IsControl(window, p2, "slProfile"))
                list->SetTopIndex(static_cast<int>(slider->GetMax()) - p1);
            break;
        case WE_KEY_DOWN:
            // Enter (13) and Escape (27) both press btOk, so Escape also takes the selected
            // profile.
            if (p1 == 13 || p1 == 27)
                PressControl(window, "btOk");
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
