/*
 * Keeps a slider's track and thumb as two member controls and passes placement, texture and
 * drawing calls on to them. OnEvent records enter and leave in hovered, and the next Render picks
 * the texture cells from it. The setters that change geometry call Refresh afterwards, while the
 * UV and texture setters do not.
 */
#include "engine/gui/slider_sys_ctrl.h"

#include "engine/gui/gui_events.h"

namespace kiln
{

// Both parts get a null window because AddControl takes ownership of what it is given, and these
// members are destroyed with the slider.
cSliderSysCtrl::cSliderSysCtrl(const std::string& controlName, cWindow* owner)
    : cSliderCtrl(controlName, owner), thumb("", nullptr), track("", nullptr)
{
}

void cSliderSysCtrl::Render()
{
    Rect trackUV = track.GetUVRect();
    // trackUV is a copy, so the shift doesn't add up over frames. A horizontal track with y 0.5
    // and h 0.25 is read from 0.25 while hovered.
    if (hovered) {
        if (vertical)
            trackUV.x += trackUV.w;
        else
            trackUV.y -= trackUV.h;
    }
    DrawCtrlFrame(track.GetTexture(), trackUV, track.GetRect(), track.GetUVBorder(), track.GetBorder(),
                  track.GetDrawInner(), track.GetPackedColor());
    Rect thumbUV = thumb.GetUVRect();
    if (hovered)
        thumbUV.x += thumbUV.w;
    DrawCtrlQuad(thumb.GetTexture(), thumbUV, 0xFFFFFFFFu, thumb.GetRect());
}

int cSliderSysCtrl::OnEvent(int code, int p1, int p2)
{
    if (code == CE_MOUSE_ENTER) {
        hovered = true;
        PlayCtrlSound("mouse_in");
    } else if (code == CE_MOUSE_LEAVE) {
        hovered = false;
    }
    return cSliderCtrl::OnEvent(code, p1, p2);
}

void cSliderSysCtrl::Move(float dx, float dy, int)
{
    thumb.Move(dx, dy, 0);
    track.Move(dx, dy, 0);
    Refresh();
}

void cSliderSysCtrl::SetRect(float x, float y, float w, float h, int)
{
    thumb.SetRect(x, y, w, h, 0);
    Refresh();
}

void cSliderSysCtrl::SetUVRect(float u, float v, float w, float h, int)
{
    thumb.SetUVRect(u, v, w, h, 0);
}

void cSliderSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int)
{
    track.SetFrame(x, y, w, h, borderX, borderY, 0);
    Refresh();
}

void cSliderSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int)
{
    track.SetUVFrame(u, v, w, h, borderU, borderV, 0);
}

void cSliderSysCtrl::SetTexture(const std::string& textureName, int part)
{
    // 6 is 4 | 2, so both tests below pass; a part of 1 changes neither picture.
    if (part == 0)
        part = 6;
    if (part & 4)
        track.SetTexture(textureName, part);
    if (part & 2)
        thumb.SetTexture(textureName, part);
}

const char* cSliderSysCtrl::GetClassName() const
{
    return "cSliderSysCtrl";
}

Rect cSliderSysCtrl::GetTrackRect()
{
    return track.GetRect();
}

Rect cSliderSysCtrl::GetThumbRect()
{
    return thumb.GetRect();
}

} // namespace kiln
