/*
 * Turns mouse events into a state that picks the picture to draw, and posts a click when a release
 * finds the button still pressed. The label is laid over the frame by Refresh. Every event then
 * goes on to cCtrl, which tells the window about entering and leaving and supplies the return
 * value.
 */
#include "engine/gui/button_sys_ctrl.h"

#include "engine/gui/gui_events.h"

namespace kiln
{

cButtonSysCtrl::cButtonSysCtrl(const std::string& controlName, cWindow* owner)
    : cFramedLabelCtrl(controlName, owner)
{
    label.SetAlign(ALIGN_CENTER | ALIGN_MIDDLE, 0);
}

void cButtonSysCtrl::Render()
{
    Rect uv = frame.GetUVRect();
    if (!singleFrame) {
        const int picture = TestFlags(CF_DISABLED) ? 3 : state;
        // Lower pictures have smaller v: with uv.h at 0.25, hover (2) shifts y by -0.5 and
        // disabled (3) by -0.75.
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
        // Leaving resets the state, so a release after the pointer went out and came back finds
        // hover and posts nothing.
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

void cButtonSysCtrl::SetText(const std::string& text, int part)
{
    label.SetText(text, part);
    Refresh();
    if (caption.empty())
        caption = text;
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
