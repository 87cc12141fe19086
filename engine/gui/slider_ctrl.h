#pragma once
// The value logic of a slider: a range, a value clamped to it, and dragging along a track.
// Its look (track and thumb) comes from the derived slider.
#include "engine/gui/ctrl.h"

namespace kiln
{

class cSliderCtrl : public cCtrl
{
  public:
    cSliderCtrl(const std::string& name, cWindow* window);

    // Dragging needs both the focus and a press, so the first press on an unfocused slider
    // only takes the focus; a press on the focused slider jumps the value to the pointer.
    int OnEvent(int code, int p1, int p2) override;
    // Places the thumb on the track by the value.
    void Refresh() override;
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    const char* GetClassName() const override;

    virtual Rect GetTrackRect();
    virtual Rect GetThumbRect();
    virtual void SetValue(float value);
    virtual float GetValue() const;
    // A minimum above the maximum makes the range that single value.
    virtual void SetMinMax(float min, float max);
    virtual float GetMin() const;
    virtual float GetMax() const;
    virtual void SetVertical(bool vertical);
    virtual bool IsVertical() const;

  protected:
    void Drag(int p2);

    float minValue = 0.0f;
    float maxValue = 100.0f;
    float value = 50.0f;
    bool vertical = false;
    bool focused = false;
    bool pressed = false;
};

} // namespace kiln
