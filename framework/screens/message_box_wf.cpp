/*
 * Runs a question from showing to answer. The setters fill in the controls of the window
 * remembered at the fill event, a click records the answer and closes the box, and hiding drops
 * the command if there was no answer. The game's pause counter is held from showing to hiding.
 */
#include "framework/screens/message_box_wf.h"

#include <algorithm>

#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

namespace
{

void ChangePause(bool& held, bool hold)
{
    // The flag makes repeated calls harmless: two showings in a row raise the counter from 0 to 1
    // only, and one hiding brings it back to 0.
    if (held == hold)
        return;
    held = hold;
    if (g_Game)
        g_Game->pauseCounter = std::max(0, g_Game->pauseCounter + (hold ? 1 : -1));
}

} // namespace

void cMessageBoxWF::OnKey(cWindow* w, int key)
{
    if (key == 13) {
        PressControl(w, "ok");
    } else if (key == 27) {
        cCtrl* cancel = FindWindowControl(w, "cancel");
        // Escape means "cancel" only while that button is visible. In a box with one button it
        // presses "ok", giving result 0.
        PressControl(w, cancel && cancel->TestFlags(CF_VISIBLE) ? "cancel" : "ok");
    }
}

void cMessageBoxWF::OnClicked(cWindow* w, int index)
{
    // A click on any control closes the box, but only the two buttons below count as an answer.
    if (w && w->gui)
        w->gui->CloseWindow(w->name);
    // The second lookup proves that the button exists, so the index returned for a missing control
    // cannot pass as a match.
    if (w && index == w->FindControl("ok") && FindWindowControl(w, "ok")) {
        result = 0;
        answered = true;
    } else if (w && index == w->FindControl("cancel") && FindWindowControl(w, "cancel")) {
        result = 1;
        answered = true;
    }
}

int cMessageBoxWF::OnEvent(cWindow* w, int code, int p1, int p2)
{
    if (code == WE_SHOWN) {
        // Each showing asks afresh, also one that reverses a close still running: an
        // earlier answer never decides this one.
        result = 1;
        answered = false;
    }
    if (IsActive()) {
        switch (code) {
        case WE_KEY_DOWN:
            OnKey(w, p1);
            break;
        case WE_SHOWN:
            ChangePause(pauseHeld, true);
            break;
        case WE_FILLED:
            window = w;
            break;
        case WE_HIDDEN:
            ChangePause(pauseHeld, false);
            // A box closed without a click (by a screen switch) leaves nothing to act on.
            if (!answered)
                command.clear();
            break;
        case WE_CLICKED:
            OnClicked(w, p2);
            break;
        default:
            break;
        }
    }
    return cBaseWF::OnEvent(w, code, p1, p2);
}

int cMessageBoxWF::SetImages(const std::string& image, const std::string& icon)
{
    if (!window)
        return 1;
    if (cCtrl* c = FindWindowControl(window, "image"))
        c->SetTexture(image, 0);
    if (cCtrl* c = FindWindowControl(window, "icon"))
        c->SetTexture(icon, 0);
    return 0;
}

int cMessageBoxWF::SetTexts(const std::string& text, const std::string& title)
{
    if (!window)
        return 1;
    if (cCtrl* c = FindWindowControl(window, "title"))
        c->SetText(title, 0);
    if (cCtrl* c = FindWindowControl(window, "text")) {
        c->SetText(text, 0);
        return 0;
    }
    // A layout without "text" spreads the message over "line0", "line1" and so on, up to the first
    // missing number. Two lines of text in a layout of three leave the third blank, which clears
    // an older message; text lines beyond the layout are dropped.
    const std::vector<std::string> lines = SplitString("\n", text);
    for (size_t i = 0;; ++i) {
        cCtrl* line = FindWindowControl(window, Format("line%i", static_cast<int>(i)));
        if (!line)
            break;
        line->SetText(i < lines.size() ? lines[i] : std::string(), 0);
    }
    return 0;
}

int cMessageBoxWF::SetButtons(const std::string& okText, const std::string& cancelText)
{
    if (!window)
        return 1;
    if (cCtrl* c = FindWindowControl(window, "ok"))
        c->SetText(okText, 0);
    if (cCtrl* c = FindWindowControl(window, "cancel")) {
        // An empty text hides the button and makes this a box with one button, which OnKey relies
        // on. Show is called both ways because the same box is used again.
        c->Show(!cancelText.empty());
        if (!cancelText.empty())
            c->SetText(cancelText, 0);
    }
    return 0;
}
