#pragma once
// A looping sprite animation that can be mirrored (the tutorial hint's arrow).
#include "engine/core/animation_counter.h"
#include "framework/controls/sprite_ctrl.h"
#include "framework/game/texture_info_ex.h"

class cAnimationCtrl : public cSpriteCtrl
{
  public:
    cAnimationCtrl(const std::string& name, kiln::cWindow* window) : cSpriteCtrl(name, window) {}

    void Render() override;
    // The name is a sprite name; without such a sprite the control draws nothing.
    void SetTexture(const std::string& spriteName, int part) override;
    const char* GetClassName() const override { return "cAnimationCtrl"; }

    // Scale factors of the drawn frame; -1 mirrors it.
    virtual void SetScale(float sx, float sy);

    // The rectangle the current frame is drawn in (negative sizes mirror); false without a sprite.
    bool GetFrameRect(kiln::Rect* drawn) const;
    int Frame() const { return counter.frame; }
    kiln::vec2 Scale() const { return {scaleX, scaleY}; }

  protected:
    void Advance(float seconds) override { counter.Advance(seconds); }

  private:
    SpriteInfoEx sprite;
    kiln::AnimationCounter counter;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
