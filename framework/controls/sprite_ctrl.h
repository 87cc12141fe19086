#pragma once
// What the game's sprite controls share: a rectangle laid out like an image control's and
// their own step on each update; everything else is the base control's handling.
#include "engine/gui/ctrl.h"

class cSpriteCtrl : public kiln::cCtrl
{
  public:
    cSpriteCtrl(const std::string& name, kiln::cWindow* window) : cCtrl(name, window) {}

    int OnEvent(int code, int p1, int p2) override;
    void Move(float dx, float dy, int part) override;
    void SetRect(float x, float y, float w, float h, int part) override;
    bool HitTest(float x, float y) override;
    kiln::Rect GetRect() override;

  protected:
    // The control's own part of CE_UPDATE, with the update time in seconds.
    virtual void Advance(float seconds) = 0;
    kiln::vec2 Centre() const { return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}; }

    kiln::Rect rect;
};
