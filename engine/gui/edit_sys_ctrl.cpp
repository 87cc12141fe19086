#include "engine/gui/edit_sys_ctrl.h"

#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"

namespace kiln
{

cEditSysCtrl::cEditSysCtrl(const std::string& controlName, cWindow* owner)
    : cEditCtrl(controlName, owner), label("", nullptr), frame("", nullptr)
{
    maxLength = 256;
    label.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
    Refresh();
}

void cEditSysCtrl::Render()
{
    frame.Render();
    label.Render();
    if (gui && gui->caretVisible && window && window->focus == this) {
        const Rect t = label.GetTextRect();
        DrawCtrlCaret(label.GetFont(), {t.x + t.w, t.y}, label.GetColor());
    }
}

int cEditSysCtrl::OnEvent(int code, int p1, int p2)
{
    // Refused characters go on to the widget, unheard.
    if (code == CE_CHAR && !CtrlFontHasGlyph(label.GetFont(), static_cast<unsigned>(p1) & 0xFFFFu))
        return 1;
    return cEditCtrl::OnEvent(code, p1, p2);
}

void cEditSysCtrl::Refresh()
{
    const Rect r = frame.GetRect();
    label.SetRect(r.x + inset.x, r.y + inset.y, r.w - 2.0f * inset.x, r.h - 2.0f * inset.y, 0);
}

void cEditSysCtrl::Move(float dx, float dy, int)
{
    label.Move(dx, dy, 0);
    frame.Move(dx, dy, 0);
    Refresh();
}

void cEditSysCtrl::SetRect(float x, float y, float w, float h, int)
{
    frame.SetRect(x, y, w, h, 0);
    Refresh();
}

void cEditSysCtrl::SetUVRect(float u, float v, float w, float h, int)
{
    frame.SetUVRect(u, v, w, h, 0);
}

void cEditSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int)
{
    frame.SetFrame(x, y, w, h, borderX, borderY, 0);
    Refresh();
}

void cEditSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int)
{
    frame.SetUVFrame(u, v, w, h, borderU, borderV, 0);
}

bool cEditSysCtrl::HitTest(float x, float y)
{
    return frame.HitTest(x, y);
}

Rect cEditSysCtrl::GetRect()
{
    return frame.GetRect();
}

void cEditSysCtrl::SetTexture(const std::string& textureName, int part)
{
    frame.SetTexture(textureName, part);
}

void cEditSysCtrl::SetColor(float r, float g, float b, int part)
{
    label.SetColor(r, g, b, part);
}

void cEditSysCtrl::SetText(const std::string& text, int part)
{
    label.SetText(text, part);
}

void cEditSysCtrl::SetFont(const std::string& fontName, int part)
{
    label.SetFont(fontName, part);
    Refresh();
}

void cEditSysCtrl::SetAlign(int flags, int part)
{
    label.SetAlign(flags, part);
    Refresh();
}

const char* cEditSysCtrl::GetClassName() const
{
    return "cEditSysCtrl";
}

std::string cEditSysCtrl::GetText() const
{
    return label.GetText();
}

} // namespace kiln
