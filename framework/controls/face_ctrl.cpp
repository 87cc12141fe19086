/*
 * Draws a portrait as three sprites that share one anchor, the centre of the control's rectangle,
 * and can request their textures ahead of a talk. SetImages stores the sprite records and sets up
 * the mouth's counter; the base's update handling advances that counter, and Render only reads its
 * frame.
 */
#include "framework/controls/face_ctrl.h"

#include "engine/gui/ctrl_links.h"
#include "engine/render/texture.h"
#include "framework/controls/sprite_lookup.h"

using namespace kiln;

namespace
{

void DrawFrame(const SpriteInfoEx& sprite, int frame, const vec2& anchor)
{
    if (!sprite.HasFrame(frame))
        return;
    const size_t f = static_cast<size_t>(frame);
    // The hotspot is the point of the picture that lands on the anchor: anchor (100, 80) with
    // hotspot (30, 40) puts the corner at (70, 40).
    const vec2 corner = anchor - sprite.hotspots[f];
    DrawCtrlQuad(sprite.texture, sprite.rects[f], 0xFFFFFFFFu,
                 Rect(corner.x, corner.y, sprite.sizes[f].x, sprite.sizes[f].y));
}

void Request(const std::string& name)
{
    const SpriteInfoEx sprite = LookUpSprite(name);
    if (sprite.texture && !sprite.texture->filePath.full.empty()) {
        sprite.texture->SetWanted(true);
        sprite.texture->Apply();
    }
}

} // namespace

void cFaceCtrl::SetImages(const std::string& faceName, const std::string& eyesName,
                          const std::string& mouthName)
{
    face = LookUpSprite(faceName);
    eyes = LookUpSprite(eyesName);
    mouth = LookUpSprite(mouthName);
    mouthCounter.mode = ANIM_LOOP_FORWARD;
    mouthCounter.count = mouth.frameCount;
    mouthCounter.frame = 0;
    // Seconds per frame: a rate of 8 gives 0.125, and a rate of zero or less gives 0 instead of a
    // division by zero.
    mouthCounter.period = mouth.frameRate > 0.0f ? 1.0f / mouth.frameRate : 0.0f;
    mouthCounter.ApplyMode(true);
}

bool cFaceCtrl::HasImages() const
{
    return face.texture && eyes.texture && mouth.texture;
}

void cFaceCtrl::Render()
{
    const vec2 anchor = Centre();
    DrawFrame(face, 0, anchor);
    DrawFrame(eyes, 0, anchor);
    DrawFrame(mouth, mouthCounter.frame, anchor);
}

void LoadFaceSprites(const std::string& face, const std::string& eyes, const std::string& mouth)
{
    Request(face);
    Request(eyes);
    Request(mouth);
}
