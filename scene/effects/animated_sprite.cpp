/*
 * Plays a sprite's frames from shared sprite data and draws the current one. Load looks up the
 * sprite and sets up the counter; the draw methods then take the counter's frame and find its
 * hotspot, size and texture rectangle. Nothing here advances the counter, so that has to happen
 * between draws. A frame outside the sprite gives an empty rectangle instead of a read past the
 * arrays.
 */
#include "scene/effects/animated_sprite.h"

#include <cmath>

#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "scene/base/scene_draw.h"

// Starts playback afresh, so it can be called again for another sprite. The texture is marked as
// wanted in either case; loadNow also applies it at once.
void AnimatedSprite::Load(const std::string& name, int playMode, bool loadNow)
{
    info = SpriteInfoEx();
    counter = kiln::AnimationCounter();
    info = SceneSpriteLookup(name);
    if (info.texture) {
        info.texture->SetWanted(true);
        if (loadNow)
            info.texture->Apply();
    }
    counter.mode = playMode;
    counter.frame = 0;
    counter.count = info.frameCount;
    counter.elapsed = 0.0f;
    // Seconds per frame: a rate of 25 gives 0.04. A rate of 0 gives 0, avoiding the division.
    counter.period = info.frameRate != 0.0f ? 1.0f / info.frameRate : 0.0f;
    counter.direction = 1;
    // Modes outside 0 to 5 are stored but not applied.
    if (playMode >= 0 && playMode <= 5)
        counter.ApplyMode(true);
}

// Places the frame so that its hotspot lands on position: position (100, 50), hotspot (16, 8) and
// size 32 by 32 give {84, 42, 32, 32}.
kiln::Rect AnimatedSprite::FrameRect(const kiln::vec2& position) const
{
    const int k = counter.frame;
    if (!info.hotspots || !info.sizes || k < 0 || k >= info.frameCount)
        return {};
    const kiln::vec2 h = info.hotspots[k], s = info.sizes[k];
    return {position.x - h.x, position.y - h.y, s.x, s.y};
}

namespace
{
// Falls back to the whole texture when there is no rectangle for the frame.
kiln::Rect FrameUV(const SpriteInfoEx& info, int k)
{
    if (!info.rects || k < 0 || k >= info.frameCount)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    return info.rects[k];
}
} // namespace

void AnimatedSprite::Draw(const kiln::vec2& position, kiln::RenderBatch* batch, uint32_t color)
{
    if (!info.texture || !batch)
        return;
    DrawSpriteSnapped(FrameRect(position), FrameUV(info, counter.frame), batch, info.texture, color);
}

// Adds the quad at its exact position, without going through DrawSpriteSnapped.
void AnimatedSprite::DrawColored(const kiln::vec2& position, uint32_t color, kiln::RenderBatch* batch)
{
    if (!info.texture || !batch)
        return;
    batch->AddQuad(info.texture, FrameUV(info, counter.frame), color, FrameRect(position));
}

// Scales first, then rotates, both about the hotspot, which stays at position. The angle is in
// radians.
void AnimatedSprite::DrawRotated(const kiln::vec2& scale, const kiln::vec2& position, uint32_t color,
                                 kiln::RenderBatch* batch, float angle)
{
    if (!batch)
        return;
    const int k = counter.frame;
    const bool has = info.hotspots && info.sizes && k >= 0 && k < info.frameCount;
    const kiln::vec2 h = has ? info.hotspots[k] : kiln::vec2();
    const kiln::vec2 s = has ? info.sizes[k] : kiln::vec2();
    // Corner offsets from the hotspot: hotspot 16 and width 32 give -16 and 16, and a scale of 2
    // makes them -32 and 32.
    float xs[2] = {-h.x, s.x - h.x}, ys[2] = {-h.y, s.y - h.y};
    if (!(scale.x == 1.0f && scale.y == 1.0f)) {
        xs[0] *= scale.x;
        xs[1] *= scale.x;
        ys[0] *= scale.y;
        ys[1] *= scale.y;
    }
    const float c = std::cos(angle), sn = std::sin(angle);
    auto corner = [&](int i, int j) {
        float dx = xs[i], dy = ys[j];
        if (angle != 0.0f) {
            // dy still needs the old dx, so the new x waits in rx.
            const float rx = dx * c - dy * sn;
            dy = dx * sn + dy * c;
            dx = rx;
        }
        return kiln::vec2(position.x + dx, position.y + dy);
    };
    kiln::BatchVertex* v = batch->Reserve(info.texture, 6);
    if (!v)
        return;
    WriteSpriteVertices(v, corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1), FrameUV(info, k), color);
}

// Writes two triangles, bl-br-tl and tl-br-tr, which share a diagonal and turn the same way. out
// must have room for six vertices. The bottom corners take v = uv.y and the top ones uv.y + uv.h.
void WriteSpriteVertices(kiln::BatchVertex* out, const kiln::vec2& bl, const kiln::vec2& br,
                         const kiln::vec2& tl, const kiln::vec2& tr, const kiln::Rect& uv, uint32_t color)
{
    const float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    out[0] = {bl.x, bl.y, 0.0f, color, u0, v0};
    out[1] = {br.x, br.y, 0.0f, color, u1, v0};
    out[2] = {tl.x, tl.y, 0.0f, color, u0, v1};
    out[3] = out[2];
    out[4] = out[1];
    out[5] = {tr.x, tr.y, 0.0f, color, u1, v1};
}
