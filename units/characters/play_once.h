#pragma once
// Starts a side sprite playing once from its first frame. A sprite with fewer than two
// frames or no frame rate never reaches its end, so it stays stopped instead of being
// shown for ever.
#include "scene/effects/animated_sprite.h"

inline bool PlayOnce(AnimatedSprite& sprite)
{
    kiln::AnimationCounter& c = sprite.counter;
    if (c.count < 2 || !(c.period > 0.0f))
        return false;
    c.mode = kiln::ANIM_FORWARD_ONCE;
    c.ApplyMode(true);
    return true;
}

inline bool IsPlaying(const AnimatedSprite& sprite)
{
    return sprite.counter.mode != kiln::ANIM_STOPPED;
}
