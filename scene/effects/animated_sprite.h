#pragma once
// A sprite with its own animation counter, for sprites that are not an object's main
// sprite: shadows of flying decor, icons and marks.
#include <cstdint>
#include <string>

#include "engine/core/animation_counter.h"
#include "scene/base/game_link.h"

class AnimatedSprite
{
  public:
    // Looks the sprite up; loadNow brings its texture onto the device at once.
    void Load(const std::string& name, int playMode, bool loadNow);
    void Draw(const kiln::vec2& position, kiln::RenderBatch* batch, uint32_t color);
    void DrawColored(const kiln::vec2& position, uint32_t color, kiln::RenderBatch* batch);
    void DrawRotated(const kiln::vec2& scale, const kiln::vec2& position, uint32_t color,
                     kiln::RenderBatch* batch, float angle);

    // The current frame's rectangle at the position, empty at 0 without frame data.
    kiln::Rect FrameRect(const kiln::vec2& position) const;

    SpriteInfoEx info;
    kiln::AnimationCounter counter;
};
