/*
 * Shows the progress either through an inner image that Refresh cuts to size, or as an arc that
 * Render draws straight from the full rectangles. The uncut rect and uvRect are kept here, so each
 * Refresh starts from whole values and cuts never add up. SetUVRect and SetVertical only store
 * their value; the bar shows it after the next Refresh.
 */
#include "engine/gui/progress_bar_sys_ctrl.h"

#include <algorithm>

namespace kiln
{

namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
} // namespace

cProgressBarSysCtrl::cProgressBarSysCtrl(const std::string& controlName, cWindow* owner)
    : cCtrl(controlName, owner), image("", nullptr)
{
}

void cProgressBarSysCtrl::Render()
{
    if (!radial) {
        image.Render();
        return;
    }
    const vec2 centre(rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
    // Half the shorter side, so the disc fits a rectangle that is not square.
    const float radius = std::min(rect.w, rect.h) * 0.5f;
    // Angles grow counterclockwise, so the sweep is subtracted: progress 0.25 runs from the top to
    // angle 0, three o'clock.
    DrawCtrlArc(image.GetTexture(), uvRect, centre, radius, kHalfPi, kHalfPi - progress * kTwoPi,
                image.GetPackedColor());
}

void cProgressBarSysCtrl::Refresh()
{
    // Rectangle and texture part shrink by the same factor, which crops the picture instead of
    // squeezing it: a bar 200 wide at 0.25 shows the first quarter of the texture, 50 wide.
    if (vertical) {
        image.SetRect(rect.x, rect.y, rect.w, rect.h * progress, 0);
        image.SetUVRect(uvRect.x, uvRect.y, uvRect.w, uvRect.h * progress, 0);
    } else {
        image.SetRect(rect.x, rect.y, rect.w * progress, rect.h, 0);
        image.SetUVRect(uvRect.x, uvRect.y, uvRect.w * progress, uvRect.h, 0);
    }
}

void cProgressBarSysCtrl::Move(float dx, float dy, int)
{
    rect.x += dx;
    rect.y += dy;
    Refresh();
}

void cProgressBarSysCtrl::SetRect(float x, float y, float w, float h, int)
{
    rect = {x, y, w, h};
    Refresh();
}

void cProgressBarSysCtrl::SetUVRect(float u, float v, float w, float h, int)
{
    uvRect = {u, v, w, h};
}

bool cProgressBarSysCtrl::HitTest(float x, float y)
{
    return rect.Contains(x, y);
}

Rect cProgressBarSysCtrl::GetRect()
{
    return rect;
}

void cProgressBarSysCtrl::SetTexture(const std::string& textureName, int part)
{
    image.SetTexture(textureName, part);
}

const char* cProgressBarSysCtrl::GetClassName() const
{
    return "cProgressBarSysCtrl";
}

void cProgressBarSysCtrl::SetProgress(float p)
{
    progress = p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p;
    Refresh();
}

float cProgressBarSysCtrl::GetProgress() const
{
    return progress;
}

void cProgressBarSysCtrl::SetRadial(bool on)
{
    radial = on;
}

void cProgressBarSysCtrl::SetVertical(bool on)
{
    vertical = on;
}

} // namespace kiln
