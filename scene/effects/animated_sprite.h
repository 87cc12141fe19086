#pragma once
// A sprite with its own animation counter, for sprites that are not an object's main
// sprite: shadows of flying decor, icons and marks.
#include <cstdint>
#include <string>

#include "engine/core/animation_counter.h"
#include "engine/render/render_batch.h"
#include "scene/base/game_link.h"

// Six vertices of a textured quad at z 0 in one colour: bottom-left, bottom-right,
// top-left twice, bottom-right again, top-right, with the UV rectangle's corners.
void WriteSpriteVertices(kiln::BatchVertex* out, const kiln::vec2& bottomLeft, const kiln::vec2& bottomRight,
                         const kiln::vec2& topLeft, const kiln::vec2& topRight, const kiln::Rect& uv,
                         uint32_t color);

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
