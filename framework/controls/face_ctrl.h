#pragma once
// A talk portrait: a face, its eyes and a speaking mouth whose frames loop, drawn centred
// on the control's rectangle.
#include <string>

#include "engine/core/animation_counter.h"
#include "framework/controls/sprite_ctrl.h"
#include "framework/game/texture_info_ex.h"

class cFaceCtrl : public cSpriteCtrl
{
  public:
    cFaceCtrl(const std::string& name, kiln::cWindow* window) : cSpriteCtrl(name, window) {}

    void Render() override;
    const char* GetClassName() const override { return "cFaceCtrl"; }

    // Looks the three sprites up; the mouth loops at its own frame rate from frame 0.
    virtual void SetImages(const std::string& face, const std::string& eyes, const std::string& mouth);
    // True when all three sprites have a texture.
    virtual bool HasImages() const;
    int MouthFrame() const { return mouthCounter.frame; }

  protected:
    void Advance(float seconds) override { mouthCounter.Advance(seconds); }

  private:
    SpriteInfoEx face;
    SpriteInfoEx eyes;
    SpriteInfoEx mouth;
    kiln::AnimationCounter mouthCounter;
};

// Looks the three sprites up and asks for their textures, so that they are loaded before a
// talk shows them.
void LoadFaceSprites(const std::string& face, const std::string& eyes, const std::string& mouth);
