/*
 * Stores the placement, texture part, border widths and colour of a frame and hands them all to
 * DrawCtrlFrame in Render. Setters that change the rectangle finish with Refresh, so that layout
 * depending on it can follow; the others only store a value that the next Render reads. The
 * trailing part argument is ignored throughout.
 */
#include "engine/gui/frame_ctrl.h"

namespace kiln
{

cFrameCtrl::cFrameCtrl(const std::string& controlName, cWindow* owner) : cCtrl(controlName, owner) {}

void cFrameCtrl::Render()
{
    DrawCtrlFrame(texture.get(), uvRect, rect, uvBorder, border, drawInner, color);
}

void cFrameCtrl::Move(float dx, float dy, int)
{
    rect.x += dx;
    rect.y += dy;
    Refresh();
}

void cFrameCtrl::SetRect(float x, float y, float w, float h, int)
{
    // The border widths stay as they are; SetFrame replaces them together with the rectangle.
    rect = {x, y, w, h};
    Refresh();
}

void cFrameCtrl::SetUVRect(float u, float v, float w, float h, int)
{
    uvRect = {u, v, w, h};
}

void cFrameCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int)
{
    rect = {x, y, w, h};
    border = {borderX, borderY};
    Refresh();
}

void cFrameCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int)
{
    uvRect = {u, v, w, h};
    uvBorder = {borderU, borderV};
}

bool cFrameCtrl::HitTest(float x, float y)
{
    return rect.Contains(x, y);
}

Rect cFrameCtrl::GetRect()
{
    return rect;
}

void cFrameCtrl::SetTexture(const std::string& textureName, int)
{
    texture = FindCtrlTexture(textureName);
}

void cFrameCtrl::SetColor(float r, float g, float b, int)
{
    // Alpha is fixed at 1, so a colour set here is opaque.
    color = PackColor(r, g, b, 1.0f);
}

const char* cFrameCtrl::GetClassName() const
{
    return "cFrameCtrl";
}

void cFrameCtrl::SetDrawInnerRect(bool draw)
{
    drawInner = draw;
}

} // namespace kiln
