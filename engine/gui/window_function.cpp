/*
 * Routes each window event to the controls it concerns. A mouse move finds the control under the
 * pointer and stores it as hover; presses, releases and the hover timer rely on that stored
 * pointer instead of testing the position again. A press that the control takes gives it the
 * focus, and key events go there. Controls answer 0 for taken while OnEvent answers 1 for handled,
 * so the helpers invert the result.
 */
#include "engine/gui/window_function.h"

#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/input_source.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"

namespace kiln
{

namespace
{

bool Reachable(const cCtrl* c)
{
    return c && c->TestFlags(CF_VISIBLE) && !c->TestFlags(CF_IGNORED);
}

void RenderControls(cWindow* w)
{
    BeginControlBatch();
    for (auto& c : w->controls)
        if (c && c->TestFlags(CF_VISIBLE))
            c->Render();
    EndControlBatch();
}

void UpdateControls(cWindow* w, int p1, int p2)
{
    // Controls that an update adds wait for the next tick.
    const int count = w->GetControlCount();
    for (int i = 0; i < count; ++i)
        if (cCtrl* c = w->GetControl(i); Reachable(c))
            c->OnEvent(CE_UPDATE, p1, p2);
    if (w->hoverTimer >= 0.0f) {
        // p1 is the elapsed time in milliseconds: a tick of 100 takes a fresh 0.5 down to 0.4.
        // Once the timer runs out, WE_HOVER goes out and -1 stops it from repeating.
        w->hoverTimer -= static_cast<float>(static_cast<unsigned>(p1)) / 1000.0f;
        if (w->hoverTimer <= 0.0f) {
            w->SendEvent(WE_HOVER, 0, w->hover ? w->hover->GetId() : -1);
            w->hoverTimer = -1.0f;
        }
    }
}

cCtrl* HitControl(cWindow* w, float x, float y)
{
    // Runs backwards because later controls are drawn later, so where two overlap the one drawn
    // last gets the pointer.
    for (int i = w->GetControlCount() - 1; i >= 0; --i)
        if (cCtrl* c = w->GetControl(i); Reachable(c) && c->HitTest(x, y))
            return c;
    return nullptr;
}

int MouseMove(cWindow* w, int p1, int p2)
{
    // x is in the low 16 bits and y in the high ones: 0x00C80064 gives x 100 and y 200.
    const int x = p2 & 0xFFFF;
    const int y = p2 >> 16;
    cCtrl* h = HitControl(w, static_cast<float>(x), static_cast<float>(y));
    if (h != w->hover) {
        if (w->hover)
            w->SendToControl(w->hover, CE_MOUSE_LEAVE, 0, 0);
        if (h)
            w->SendToControl(h, CE_MOUSE_ENTER, 0, 0);
        w->hoverTimer = h ? 0.5f : -1.0f;
    }
    // Stored after the leave and enter events, so their handlers still see the previous hover.
    w->hover = h;
    const int r = h ? w->SendToControl(h, CE_MOUSE_MOVE, p1, p2) : 1;
    // A control that took a press keeps receiving moves while the pointer is elsewhere.
    if (w->focus && w->focus != h)
        w->SendToControl(w->focus, CE_MOUSE_MOVE, p1, p2);
    return r == 0 ? 1 : 0;
}

int LeftButtonDown(cWindow* w, int p1, int p2)
{
    cCtrl* h = w->hover;
    if (!h || h->TestFlags(CF_DISABLED))
        return 0;
    // A press that is not taken leaves the focus where it was.
    if (w->SendToControl(h, CE_MOUSE_PRESS, p1, p2) != 0)
        return 0;
    w->SetFocusControl(h);
    return 1;
}

int LeftButtonUp(cWindow* w, int p1, int p2)
{
    if (w->hover)
        w->SendToControl(w->hover, CE_MOUSE_RELEASE, p1, p2);
    // Lets the control that took the press see its release even when the pointer has moved off it.
    if (w->focus && w->focus != w->hover)
        w->SendToControl(w->focus, CE_MOUSE_RELEASE, p1, p2);
    return 0; // releases go on down the input walk
}

void Activated(cWindow* w)
{
    // Bring the hover up to date for a control that is already under the pointer.
    int x = 0, y = 0;
    ReadCursorPosition(&x, &y);
    if (w->gui)
        w->gui->ScreenToGui(x, y);
    // Sent through the window function, so a derived screen sees this move as well.
    w->SendEvent(WE_MOUSE_MOVE, 0, PackGuiPoint(x, y));
}

void Deactivated(cWindow* w)
{
    w->SetFocusControl(nullptr);
    if (w->hover)
        w->SendToControl(w->hover, CE_MOUSE_LEAVE, 0, 0);
    // With hover cleared, the move sent on the next activation makes the control under the pointer
    // get CE_MOUSE_ENTER again.
    w->hover = nullptr;
    w->hoverTimer = -1.0f;
}

void LocaleChanged(cWindow* w)
{
    for (int i = 0; i < w->GetControlCount(); ++i) {
        cCtrl* c = w->GetControl(i);
        if (!c)
            continue;
        const std::string caption = c->GetCaption();
        // Only captions starting with '[' are looked up and replaced; other text stays. The empty
        // test must come before the first character is read.
        if (!caption.empty() && caption[0] == '[') {
            const std::string text = LocaleTexts.Lookup(caption);
            c->SetText(text, 0);
        }
    }
}

int KeyToFocus(cWindow* w, int ctrlCode, int p1, int p2)
{
    if (!w->focus)
        return 0;
    return w->SendToControl(w->focus, ctrlCode, p1, p2) == 0 ? 1 : 0;
}

} // namespace

int cWindowFunction::OnEvent(cWindow* w, int code, int p1, int p2)
{
    if (!w)
        return 0;
    switch (code) {
    case WE_RENDER:
        RenderControls(w);
        return 0;
    case WE_UPDATE:
        UpdateControls(w, p1, p2);
        return 0;
    case WE_KEY_DOWN:
        return KeyToFocus(w, CE_KEY_DOWN, p1, p2);
    case WE_CHAR:
        return KeyToFocus(w, CE_CHAR, p1, p2);
    case WE_MOUSE_MOVE:
        return MouseMove(w, p1, p2);
    case WE_LBUTTON_DOWN:
        return LeftButtonDown(w, p1, p2);
    case WE_LBUTTON_UP:
        return LeftButtonUp(w, p1, p2);
    case WE_CLOSE:
        if (w->gui) {
            // A copy, so the name stays valid whatever hiding does to the window.
            const std::string name = w->name;
            w->gui->HideWindow(name);
        }
        return 0;
    case WE_ACTIVATED:
        Activated(w);
        return 0;
    case WE_DEACTIVATED:
        Deactivated(w);
        return 0;
    case WE_LOCALE_CHANGED:
        LocaleChanged(w);
        return 0;
    default:
        return 0;
    }
}

} // namespace kiln
