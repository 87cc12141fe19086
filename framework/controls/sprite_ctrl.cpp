#include "framework/controls/sprite_ctrl.h"

#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"

using namespace kiln;

int cSpriteCtrl::OnEvent(int code, int p1, int p2)
{
    (void)p2;
    switch (code) {
    case CE_UPDATE:
        Advance(MsToSeconds(static_cast<unsigned>(p1)));
        return 0;
    case CE_KEY_DOWN:
    case CE_CHAR:
        return 1;
    case CE_MOUSE_ENTER:
    case CE_MOUSE_LEAVE:
        if (window && window->function)
            window->function->OnEvent(window, code, 0, GetId());
        return 0;
    default:
        return 0;
    }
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
