#include "engine/gui/button_sys_ctrl.h"

#include "engine/gui/gui_events.h"

namespace kiln
{

cButtonSysCtrl::cButtonSysCtrl(const std::string& controlName, cWindow* owner)
    : cCtrl(controlName, owner), label("", nullptr), frame("", nullptr)
{
    label.SetAlign(ALIGN_CENTER | ALIGN_MIDDLE, 0);
}

void cButtonSysCtrl::Render()
{
    Rect uv = frame.GetUVRect();
    if (!singleFrame) {
        const int picture = TestFlags(CF_DISABLED) ? 3 : state;
        uv.y -= static_cast<float>(picture) * uv.h;
    }
    DrawCtrlFrame(frame.GetTexture(), uv, frame.GetRect(), frame.GetUVBorder(), frame.GetBorder(), true,
                  0xFFFFFFFFu);
    label.Render();
}

int cButtonSysCtrl::OnEvent(int code, int p1, int p2)
{
    switch (code) {
    case CE_MOUSE_PRESS:
        PlayCtrlSound("click");
        state = BUTTON_PRESSED;
        break;
    case CE_MOUSE_RELEASE:
        if (state == BUTTON_PRESSED) {
            PostCtrlEvent(*this, WE_CLICKED, 0);
            state = BUTTON_NORMAL;
        }
        break;
    case CE_MOUSE_LEAVE:
        state = BUTTON_NORMAL;
        break;
    case CE_MOUSE_ENTER:
        PlayCtrlSound("mouse_in");
        state = BUTTON_HOVER;
        break;
    default:
        break;
    }
    return cCtrl::OnEvent(code, p1, p2);
}

void cButtonSysCtrl::Refresh()
{
    const Rect r = frame.GetRect();
    label.SetRect(r.x, r.y, r.w, r.h, 0);
}

void cButtonSysCtrl::Move(float dx, float dy, int)
{
    label.Move(dx, dy, 0);
    frame.Move(dx, dy, 0);
    Refresh();
}

void cButtonSysCtrl::SetRect(float x, float y, float w, float h, int)
{
    frame.SetRect(x, y, w, h, 0);
    Refresh();
}

void cButtonSysCtrl::SetUVRect(float u, float v, float w, float h, int)
{
    frame.SetUVRect(u, v, w, h, 0);
}

void cButtonSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int)
{
    frame.SetFrame(x, y, w, h, borderX, borderY, 0);
    Refresh();
}

void cButtonSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int)
{
    frame.SetUVFrame(u, v, w, h, borderU, borderV, 0);
}

bool cButtonSysCtrl::HitTest(float x, float y)
{
    return frame.HitTest(x, y);
}

Rect cButtonSysCtrl::GetRect()
{
    return frame.GetRect();
}

void cButtonSysCtrl::SetTexture(const std::string& textureName, int part)
{
    frame.SetTexture(textureName, part);
}

void cButtonSysCtrl::SetColor(float r, float g, float b, int part)
{
    label.SetColor(r, g, b, part);
}

void cButtonSysCtrl::SetText(const std::string& text, int part)
{
    label.SetText(text, part);
    Refresh();
    if (caption.empty())
        caption = text;
}

void cButtonSysCtrl::SetFont(const std::string& fontName, int part)
{
    label.SetFont(fontName, part);
    Refresh();
}

void cButtonSysCtrl::SetAlign(int flags, int part)
{
    label.SetAlign(flags, part);
    Refresh();
}

const char* cButtonSysCtrl::GetClassName() const
{
    return "cButtonSysCtrl";
}

void cButtonSysCtrl::SetSingleFrame(bool single)
{
    singleFrame = single;
}

} // namespace kiln
