/*
 * Plays the sounds, swaps the inherited colour between normal and hover on enter and leave, and
 * posts WE_CLICKED on release, then hands each event on to the label.
 */
#include "engine/gui/link_sys_ctrl.h"

#include "engine/gui/gui_events.h"

namespace kiln
{

cLinkSysCtrl::cLinkSysCtrl(const std::string& controlName, cWindow* owner) : cLabelCtrl(controlName, owner) {}

int cLinkSysCtrl::OnEvent(int code, int p1, int p2)
{
    switch (code) {
    case CE_MOUSE_PRESS:
        PlayCtrlSound("click");
        break;
    case CE_MOUSE_RELEASE:
        PostCtrlEvent(*this, WE_CLICKED, 0);
        break;
    case CE_MOUSE_ENTER:
        PlayCtrlSound("mouse_in");
        color = hoverColor.Packed();
        break;
    case CE_MOUSE_LEAVE:
        color = normalColor.Packed();
        break;
    default:
        break;
    }
    return cLabelCtrl::OnEvent(code, p1, p2);
}

void cLinkSysCtrl::SetColor(float r, float g, float b, int part)
{
    // The hover colour is only stored, so a link already under the pointer shows it at the next
    // enter.
    if (part != 0) {
        hoverColor = {r, g, b, 1.0f};
        return;
    }
    normalColor = {r, g, b, 1.0f};
    color = PackColor(r, g, b, 1.0f);
}

const char* cLinkSysCtrl::GetClassName() const
{
    return "cLinkSysCtrl";
}

} // namespace kiln
