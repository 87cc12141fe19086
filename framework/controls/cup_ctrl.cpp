/*
 * Draws one of three cups on the control's centre while a countdown shrinks it and fades it in.
 * ShowCup starts the countdown, Advance runs it down, and GetQuad turns the time left into the
 * size and alpha that Render uses.
 */
#include "framework/controls/cup_ctrl.h"

#include "engine/core/geometry.h"
#include "engine/gui/ctrl_links.h"
#include "framework/controls/sprite_lookup.h"

using namespace kiln;

cCupCtrl::cCupCtrl(const std::string& name, cWindow* window) : cSpriteCtrl(name, window)
{
    cups[0] = LookUpSprite("gui_cup_gold");
    cups[1] = LookUpSprite("gui_cup_silver");
    cups[2] = LookUpSprite("gui_cup_bronze");
    Show(false);
}

void cCupCtrl::SetFrame(float x, float y, float w, float h, float, float, int part)
{
    SetRect(x, y, w, h, part);
}

void cCupCtrl::ShowCup(int newGrade)
{
    grade = newGrade;
    popTimer = kPopTime;
    Show(true);
}

void cCupCtrl::HideCup()
{
    popTimer = 0.0f;
    grade = 0;
    Show(false);
}

void cCupCtrl::Advance(float seconds)
{
    popTimer -= seconds;
    // Held at 0, so the finished cup keeps its own size and full alpha.
    if (popTimer < 0.0f)
        popTimer = 0.0f;
}

bool cCupCtrl::GetQuad(CupQuad* quad) const
{
    if (grade < 0 || grade > 2 || !cups[grade].HasFrame(0))
        return false;
    // Runs from 1 down to 0: with 0.35 s left it is 0.5, so the cup has 1.5 times its size and
    // alpha 0.5.
    const float d = popTimer / kPopTime;
    const vec2 size = cups[grade].sizes[0] * (d + 1.0f);
    const vec2 centre = Centre();
    quad->rect = Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
    quad->alpha = 1.0f - d;
    return true;
}

void cCupCtrl::Render()
{
    CupQuad quad;
    if (GetQuad(&quad))
        DrawCtrlQuad(cups[grade].texture, cups[grade].rects[0], PackColor(1.0f, 1.0f, 1.0f, quad.alpha),
                     quad.rect);
}
