/*
 * Keeps one rectangle, controlRect, from which Refresh derives the places of the box and the
 * label. A press flips isChecked and posts the new value to the window, while entering and leaving
 * switch the highlight. Rendering picks one of four cells in the box's texture from those two
 * flags.
 */
#include "engine/gui/check_box_sys_ctrl.h"

#include "engine/gui/gui_events.h"

namespace kiln
{

// The parts get no window, so they take no id and are not owned by one; they live and die with
// this control.
cCheckBoxSysCtrl::cCheckBoxSysCtrl(const std::string& controlName, cWindow* owner)
    : cCtrl(controlName, owner), label("", nullptr), box("", nullptr)
{
    label.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
}

void cCheckBoxSysCtrl::Render()
{
    Rect uv = box.GetUVRect();
    // With a cell of 0.5 by 0.5 starting at (0, 0.5), ticked and hovered together give (0.5, 0).
    if (isChecked)
        uv.y -= uv.h;
    if (hovered)
        uv.x += uv.w;
    DrawCtrlQuad(box.GetTexture(), uv, 0xFFFFFFFFu, box.GetRect());
    label.Render();
}

int cCheckBoxSysCtrl::OnEvent(int code, int p1, int p2)
{
    switch (code) {
    case CE_MOUSE_PRESS:
        // Toggled before the post, so that p1 carries the new state.
        SetCheck(!isChecked);
        PostCtrlEvent(*this, WE_CHECKED, isChecked ? 1 : 0);
        PlayCtrlSound("click");
        break;
    case CE_MOUSE_ENTER:
        PlayCtrlSound("mouse_in");
        hovered = true;
        break;
    case CE_MOUSE_LEAVE:
        hovered = false;
        break;
    default:
        break;
    }
    return cCtrl::OnEvent(code, p1, p2);
}

void cCheckBoxSysCtrl::Refresh()
{
    const Rect& r = controlRect;
    // A rectangle of (10, 10, 200, 20) gives the box (10, 10, 20, 20) and the label (30, 10, 180,
    // 20).
    box.SetRect(r.x, r.y, r.h, r.h, 0);
    label.SetRect(r.x + r.h, r.y, r.w - r.h, r.h, 0);
}

void cCheckBoxSysCtrl::Move(float dx, float dy, int)
{
    controlRect.x += dx;
    controlRect.y += dy;
    box.Move(dx, dy, 0);
    label.Move(dx, dy, 0);
    Refresh();
}

void cCheckBoxSysCtrl::SetRect(float x, float y, float w, float h, int)
{
    controlRect = {x, y, w, h};
    box.SetRect(x, y, w, h, 0);
    Refresh();
}

void cCheckBoxSysCtrl::SetUVRect(float u, float v, float w, float h, int)
{
    box.SetUVRect(u, v, w, h, 0);
}

bool cCheckBoxSysCtrl::HitTest(float x, float y)
{
    return box.HitTest(x, y) || label.HitTest(x, y);
}

Rect cCheckBoxSysCtrl::GetRect()
{
    // Only the square box, not controlRect, so this can be smaller than the area HitTest accepts.
    return box.GetRect();
}

void cCheckBoxSysCtrl::SetTexture(const std::string& textureName, int part)
{
    box.SetTexture(textureName, part);
}

void cCheckBoxSysCtrl::SetColor(float r, float g, float b, int part)
{
    label.SetColor(r, g, b, part);
}

void cCheckBoxSysCtrl::SetText(const std::string& text, int part)
{
    label.SetText(text, part);
    Refresh();
    if (caption.empty())
        caption = text;
}

void cCheckBoxSysCtrl::SetFont(const std::string& fontName, int part)
{
    label.SetFont(fontName, part);
    Refresh();
}

void cCheckBoxSysCtrl::SetAlign(int flags, int part)
{
    label.SetAlign(flags, part);
    Refresh();
}

const char* cCheckBoxSysCtrl::GetClassName() const
{
    return "cCheckBoxSysCtrl";
}

void cCheckBoxSysCtrl::SetCheck(bool checked)
{
    isChecked = checked;
}

bool cCheckBoxSysCtrl::GetCheck() const
{
    return isChecked;
}

} // namespace kiln
