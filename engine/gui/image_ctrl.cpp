/*
 * Keeps what a textured quad needs and passes it to DrawCtrlQuad on each Render. Changes of the
 * rectangle call Refresh, while texture, texture part and colour simply take effect at the next
 * draw.
 */
#include "engine/gui/image_ctrl.h"

namespace kiln
{

cImageCtrl::cImageCtrl(const std::string& controlName, cWindow* owner) : cCtrl(controlName, owner) {}

void cImageCtrl::Render()
{
    DrawCtrlQuad(texture.get(), uvRect, color, rect);
}

void cImageCtrl::Move(float dx, float dy, int)
{
    rect.x += dx;
    rect.y += dy;
    Refresh();
}

void cImageCtrl::SetRect(float x, float y, float w, float h, int)
{
    rect = {x, y, w, h};
    Refresh();
}

void cImageCtrl::SetUVRect(float u, float v, float w, float h, int)
{
    uvRect = {u, v, w, h};
}

bool cImageCtrl::HitTest(float x, float y)
{
    // Tests the rectangle alone; transparent parts of the picture count as hits.
    return rect.Contains(x, y);
}

Rect cImageCtrl::GetRect()
{
    return rect;
}

void cImageCtrl::SetTexture(const std::string& textureName, int)
{
    texture = FindCtrlTexture(textureName);
}

void cImageCtrl::SetColor(float r, float g, float b, int)
{
    // The colour is packed with full alpha.
    color = PackColor(r, g, b, 1.0f);
}

const char* cImageCtrl::GetClassName() const
{
    return "cImageCtrl";
}

} // namespace kiln
