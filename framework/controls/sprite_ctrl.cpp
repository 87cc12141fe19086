#include "framework/controls/sprite_ctrl.h"

#include "engine/gui/gui_events.h"

using namespace kiln;

int cSpriteCtrl::OnEvent(int code, int p1, int p2)
{
    // The base consumes keys and reports the pointer entering and leaving to the window.
    if (code != CE_UPDATE)
        return cCtrl::OnEvent(code, p1, p2);
    Advance(MsToSeconds(static_cast<unsigned>(p1)));
    return 0;
}

void cSpriteCtrl::Move(float dx, float dy, int)
{
    rect.x += dx;
    rect.y += dy;
    Refresh();
}

void cSpriteCtrl::SetRect(float x, float y, float w, float h, int)
{
    rect = {x, y, w, h};
    Refresh();
}

bool cSpriteCtrl::HitTest(float x, float y)
{
    return rect.Contains(x, y);
}

Rect cSpriteCtrl::GetRect()
{
    return rect;
}
