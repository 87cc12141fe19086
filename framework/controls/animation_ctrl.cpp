/*
 * Draws the current frame of a looping sprite so that the frame's hotspot lies on the control's
 * centre. Choosing a sprite sets up the frame counter, and rendering draws the frame it has
 * reached.
 */
#include "framework/controls/animation_ctrl.h"

#include "engine/gui/ctrl_links.h"
#include "framework/controls/sprite_lookup.h"

using namespace kiln;

void cAnimationCtrl::SetTexture(const std::string& spriteName, int)
{
    sprite = LookUpSprite(spriteName);
    if (sprite.texture) {
        counter.mode = ANIM_LOOP_FORWARD;
        counter.count = sprite.frameCount;
        // 25 frames per second give 0.04 s per frame; a rate of 0 must not be divided by.
        counter.period = sprite.frameRate > 0.0f ? 1.0f / sprite.frameRate : 0.0f;
    } else {
        sprite = SpriteInfoEx();
        counter.mode = ANIM_STOPPED;
        counter.count = 0;
        counter.period = 1.0f;
    }
    counter.frame = 0;
    counter.ApplyMode(true);
}

void cAnimationCtrl::SetScale(float sx, float sy)
{
    scaleX = sx;
    scaleY = sy;
}

bool cAnimationCtrl::GetFrameRect(Rect* drawn) const
{
    if (!sprite.HasFrame(counter.frame))
        return false;
    const size_t f = static_cast<size_t>(counter.frame);
    // With a centre x of 100, a hotspot of 10, a width of 40 and scale -1, the frame runs from 110
    // back to 70.
    const vec2 anchor = Centre();
    *drawn = Rect(anchor.x - sprite.hotspots[f].x * scaleX, anchor.y - sprite.hotspots[f].y * scaleY,
                  sprite.sizes[f].x * scaleX, sprite.sizes[f].y * scaleY);
    return true;
}

void cAnimationCtrl::Render()
{
    Rect drawn;
    if (GetFrameRect(&drawn))
        DrawCtrlQuad(sprite.texture, sprite.rects[static_cast<size_t>(counter.frame)], 0xFFFFFFFFu, drawn);
}
