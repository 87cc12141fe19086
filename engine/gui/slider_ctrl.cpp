/*
 * Turns pointer positions into a value and the value back into a thumb position. Drag maps the
 * pointer along the track, SetValue clamps the result and calls Refresh, and Refresh places the
 * thumb; the posted report follows with the clamped value. Track and thumb rectangles come from
 * virtual getters, so a derived slider supplies the geometry.
 */
#include "engine/gui/slider_ctrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gui/ctrl_links.h"
#include "engine/gui/gui_events.h"

namespace kiln
{

namespace
{

// The value as the report carries it: truncated toward zero, held inside the int range.
int ReportedValue(float v)
{
    // Written as a negated comparison so that NaN, which fails every comparison, ends here and not
    // in the cast, where it would be undefined.
    if (!(v > -2147483648.0f))
        return std::numeric_limits<int>::min();
    // The bound is 2^31, because a float cannot hold the largest int exactly.
    if (!(v < 2147483648.0f))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

} // namespace

cSliderCtrl::cSliderCtrl(const std::string& controlName, cWindow* owner) : cCtrl(controlName, owner) {}

int cSliderCtrl::OnEvent(int code, int p1, int p2)
{
    switch (code) {
    case CE_FOCUS_GAINED:
        focused = true;
        break;
    case CE_FOCUS_LOST:
        focused = false;
        break;
    case CE_MOUSE_PRESS:
        pressed = true;
        Drag(p2);
        break;
    case CE_MOUSE_RELEASE:
        pressed = false;
        break;
    case CE_MOUSE_MOVE:
        Drag(p2);
        break;
    default:
        break;
    }
    return cCtrl::OnEvent(code, p1, p2);
}

void cSliderCtrl::Drag(int p2)
{
    if (!focused || !pressed)
        return;
    const float x = static_cast<float>(p2 & 0xFFFF);
    const float y = static_cast<float>(p2 >> 16);
    const Rect track = GetTrackRect();
    // With a track at x 100, 200 wide, and the range 0 to 100, a pointer at 150 gives t 0.25 and
    // the value 25. Past the ends t leaves 0..1, and SetValue clamps it.
    const float t = vertical ? (y - track.y) / track.h : (x - track.x) / track.w;
    // A track without length has no position along it.
    if (!std::isfinite(t))
        return;
    SetValue(t * (maxValue - minValue) + minValue);
    PostCtrlEvent(*this, WE_SLIDER_CHANGED, ReportedValue(value));
}

void cSliderCtrl::Refresh()
{
    const Rect track = GetTrackRect();
    const Rect thumb = GetThumbRect();
    // A range of a single value would divide zero by zero, so the thumb rests at the start.
    const float t = minValue < maxValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    float x, y;
    if (vertical) {
        y = track.h * t - thumb.h * 0.5f + track.y;
        y = std::max(y, track.y);
        y = std::min(y, track.y + track.h - thumb.h);
        x = track.x + (track.w - thumb.w) * 0.5f;
    } else {
        // The thumb is centred on the value, then held inside the track: at t 0 a thumb 20 wide on
        // a track at 100 would start at 90 and is moved to 100.
        x = track.w * t - thumb.w * 0.5f + track.x;
        x = std::max(x, track.x);
        x = std::min(x, track.x + track.w - thumb.w);
        y = track.y + (track.h - thumb.h) * 0.5f;
    }
    // Placing the thumb refreshes again; a position that is not a number never settles.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // Without this test the nested refresh would place the thumb again and again; it stops once
    // the position matches.
    if (x != thumb.x || y != thumb.y)
        SetRect(x, y, thumb.w, thumb.h, 0);
}

bool cSliderCtrl::HitTest(float x, float y)
{
    return GetTrackRect().Contains(x, y) || GetThumbRect().Contains(x, y);
}

Rect cSliderCtrl::GetRect()
{
    return GetTrackRect();
}

const char* cSliderCtrl::GetClassName() const
{
    return "cSliderCtrl";
}

Rect cSliderCtrl::GetTrackRect()
{
    return {};
}

Rect cSliderCtrl::GetThumbRect()
{
    return {};
}

void cSliderCtrl::SetValue(float v)
{
    value = v < minValue ? minValue : v > maxValue ? maxValue : v;
    Refresh();
}

float cSliderCtrl::GetValue() const
{
    return value;
}

void cSliderCtrl::SetMinMax(float min, float max)
{
    minValue = min;
    maxValue = min > max ? min : max;
    // Clamps the old value to the new range and moves the thumb: 50 becomes 20 in a range of 0 to
    // 20. No report is posted.
    SetValue(value);
}

float cSliderCtrl::GetMin() const
{
    return minValue;
}

float cSliderCtrl::GetMax() const
{
    return maxValue;
}

void cSliderCtrl::SetVertical(bool v)
{
    vertical = v;
}

bool cSliderCtrl::IsVertical() const
{
    return vertical;
}

} // namespace kiln
