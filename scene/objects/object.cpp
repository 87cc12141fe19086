/*
 * Keeps an object's current sprite frame, advances its animation and draws it as textured quads,
 * cross-fading from the frame it replaces. A change of sprite or frame first stores what is shown
 * in previousFrame and restarts fadeTimer; Update runs the timer down and DrawFrames turns it into
 * two alphas. Sprites have to be added under a key before PlaySprite or SetSprite can select them,
 * because currentSprite points into the sprites map. State changes and the end of an animation go
 * through OnMessage, where a derived class can react.
 */
#include "scene/objects/object.h"

#include <algorithm>
#include <cmath>

#include "engine/fs/byte_stream.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/base/scene_draw.h"

using kiln::Rect;
using kiln::vec2;

namespace
{

// Tick advances by this fixed step, not by measured time: at speed 1 a sprite with 15 frames per
// second needs about two ticks per frame.
constexpr float kStep = 1.0f / 30.0f;

// Guards the per-frame arrays (rects, hotspots, sizes) against a null sprite and an index outside
// 0 to frameCount - 1.
bool ValidFrame(const SpriteInfoEx* sprite, int frame)
{
    return sprite && frame >= 0 && frame < sprite->frameCount;
}

} // namespace

// The corners of a frame around its hotspot, scaled, rotated and moved.
Quad BuildQuad(const vec2& hotspot, const vec2& size, const vec2& scale, float angle, const vec2& at)
{
    Quad q;
    // Corners are relative to the hotspot, so scaling and rotation pivot on it. Size 10 by 20 with
    // hotspot (4, 5) gives (-4, -5), (6, -5), (6, 15) and (-4, 15).
    q.corner[0] = {-hotspot.x, -hotspot.y};
    q.corner[1] = {size.x - hotspot.x, -hotspot.y};
    q.corner[2] = {size.x - hotspot.x, size.y - hotspot.y};
    q.corner[3] = {-hotspot.x, size.y - hotspot.y};
    const bool scaled = scale.x != 1.0f || scale.y != 1.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    // The order matters: scaling after the rotation would skew the frame, and moving before it
    // would swing the frame around the world origin.
    for (vec2& p : q.corner) {
        if (scaled)
            p = {p.x * scale.x, p.y * scale.y};
        if (angle != 0.0f)
            p = {p.x * c - p.y * s, p.y * c + p.x * s};
        p += at;
    }
    return q;
}

void AddTexturedQuad(kiln::RenderBatch* batch, kiln::cTexture* texture, const Quad& quad, const Rect& uv,
                     uint32_t color)
{
    if (!batch)
        return;
    kiln::BatchVertex* v = batch->Reserve(texture, 6);
    if (!v)
        return;
    const float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    const kiln::BatchVertex corners[4] = {
        {quad.corner[0].x, quad.corner[0].y, 0.0f, color, u0, v0},
        {quad.corner[1].x, quad.corner[1].y, 0.0f, color, u1, v0},
        {quad.corner[2].x, quad.corner[2].y, 0.0f, color, u1, v1},
        {quad.corner[3].x, quad.corner[3].y, 0.0f, color, u0, v1},
    };
    // The triangles 0-1-3 and 3-1-2 share the diagonal from corner 1 to corner 3 and wind the same
    // way.
    const int order[6] = {0, 1, 3, 3, 1, 2};
    for (int i = 0; i < 6; ++i)
        v[i] = corners[order[i]];
}

cObject::cObject(cBaseWidget* owner_) : owner(owner_) {}

cObject::~cObject() = default;

void cObject::Tick()
{
    // Taken before Advance, because afterwards the frame being left can no longer be read for the
    // cross-fade.
    const RenderInfo before = GetRenderInfo();
    const int oldMode = animation.mode;
    if (animation.Advance(GetAnimationSpeed() * kStep) > 0) {
        fadeTimer = fadeTime;
        previousFrame = before;
    }
    // Sent on the one tick in which the mode turns to stopped; the message carries the mode that
    // was playing, since animation.mode no longer holds it.
    if (oldMode != animation.mode && animation.mode == kiln::ANIM_STOPPED)
        OnMessage(OBJMSG_ANIMATION_END, oldMode);
}

void cObject::Update(float dt)
{
    fadeTimer = std::max(0.0f, fadeTimer - dt);
}

int cObject::OnMessage(int, MsgParam)
{
    return 0;
}

// The handler is asked before the state is written, so GetState still gives the old value inside
// it, and a non-zero result refuses the change. The message points to a local StateChange, which
// is gone once this method returns.
int cObject::SetState(int newState)
{
    if (newState == state)
        return state;
    StateChange change{state, newState};
    const int result = OnMessage(OBJMSG_STATE_CHANGED, ToParam(&change));
    if (result == 0)
        state = newState;
    return result;
}

bool cObject::Load(kiln::ByteStream& stream, int)
{
    // The read order has to match the write order in Save field by field, as the stream holds no
    // field names here.
    owner->SetObjectLayer(this, stream.ReadInt());
    name = ReadLevelString(stream);
    std::string kind = ReadLevelString(stream);
    tag = ReadLevelString(stream);
    data = stream.ReadInt();
    position.x = stream.ReadFloat();
    position.y = stream.ReadFloat();
    angle = stream.ReadFloat();
    scale.x = stream.ReadFloat();
    scale.y = stream.ReadFloat();
    // Set last, so that an override of SetType finds the name, tag, data and transform already
    // loaded.
    SetType(kind);
    return true;
}

bool cObject::Save(kiln::ByteStream& stream)
{
    stream.WriteInt(layer);
    stream.WriteString(name);
    stream.WriteString(type);
    stream.WriteString(tag);
    stream.WriteInt(data);
    stream.WriteFloat(position.x);
    stream.WriteFloat(position.y);
    stream.WriteFloat(angle);
    stream.WriteFloat(scale.x);
    stream.WriteFloat(scale.y);
    return true;
}

bool cObject::AddSprite(const std::string& key, const std::string& spriteName)
{
    // A name without a texture fails and leaves the sprites map as it was.
    const SpriteInfoEx info = SceneSpriteLookup(spriteName);
    if (!info.texture)
        return false;
    if (!info.texture->filePath.IsEmpty() && !info.texture->wanted) {
        info.texture->SetWanted(true);
        if (owner->IsEditor())
            info.texture->Apply();
    }
    // A std::map does not move its nodes, so adding further keys keeps currentSprite valid;
    // erasing the current key would leave it dangling.
    sprites[key] = info;
    return true;
}

// Has to run before the sprite or the frame changes, since it records whatever is current at the
// call.
void cObject::SnapshotFrame()
{
    fadeTimer = fadeTime;
    previousFrame = GetRenderInfo();
}

void cObject::SwitchSprite(const std::string& key)
{
    // An unknown key leaves the object without a sprite, and DrawFrames then draws nothing. For a
    // known key the frame and mode stay untouched, so the callers set them afterwards.
    auto it = sprites.find(key);
    if (it == sprites.end()) {
        currentSprite = nullptr;
        spriteKey.clear();
        animation = kiln::AnimationCounter{};
        animation.period = 1.0f;
        return;
    }
    currentSprite = &it->second;
    spriteKey = key;
    animation.count = currentSprite->frameCount;
    // The period is the time per frame: 25 frames per second give 0.04.
    animation.period = 1.0f / currentSprite->frameRate;
    animation.elapsed = 0.0f;
}

void cObject::PlaySprite(const std::string& key, int playMode)
{
    SnapshotFrame();
    SwitchSprite(key);
    if (!currentSprite)
        return;
    animation.frame = 0;
    animation.direction = 1;
    animation.mode = playMode;
    // A mode outside 0 to 5 is stored but not applied to the counter.
    if (playMode >= 0 && playMode <= 5)
        animation.ApplyMode(true);
}

void cObject::SetSprite(const std::string& key)
{
    const int oldMode = animation.mode;
    const int oldFrame = animation.frame;
    SnapshotFrame();
    SwitchSprite(key);
    if (!currentSprite)
        return;
    // Keeps the place in the animation across the switch: old frame 7 in a sprite of 4 frames
    // becomes 3. The outer max gives 0 when the sprite has no frames.
    animation.frame = std::max(0, std::min(oldFrame, animation.count - 1));
    animation.mode = oldMode;
    if (oldMode >= 0 && oldMode <= 5)
        animation.ApplyMode(false);
}

void cObject::SetPlayMode(int playMode, bool reset)
{
    animation.mode = playMode;
    if (playMode >= 0 && playMode <= 5)
        animation.ApplyMode(reset);
}

bool cObject::IsLooping() const
{
    return animation.mode == kiln::ANIM_LOOP_FORWARD || animation.mode == kiln::ANIM_LOOP_BACKWARD ||
           animation.mode == kiln::ANIM_PING_PONG;
}

void cObject::SetFrame(int frame)
{
    // Without a change there is no snapshot, so no new fade starts, and the play mode stays as it
    // was.
    if (frame == animation.frame)
        return;
    SnapshotFrame();
    animation.mode = kiln::ANIM_STOPPED;
    animation.elapsed = 0.0f;
    animation.frame = 0;
    // A sprite without frames has only frame 0 to show.
    if (frame >= 1 && animation.count > 0)
        animation.frame = std::min(frame, animation.count - 1);
}

void cObject::SetColor(uint32_t value, uint32_t mask)
{
    color = value;
    colorMask = mask;
}

uint32_t cObject::GetColor() const
{
    // Mask bits select the object's own colour, the others the scene's. Mask 0xFF000000 takes the
    // object's alpha with the scene's remaining channels; the default mask 0 takes the scene
    // colour whole.
    return (color & colorMask) | (owner->GetSceneColor() & ~colorMask);
}

Rect cObject::GetFrameRect(int frame) const
{
    if (!currentSprite)
        return {position.x, position.y, 0.0f, 0.0f};
    // Frame -1 stands for the current one. Position (100, 50), hotspot (16, 30) and size 32 by 32
    // give the rectangle (84, 20, 32, 32); scale and angle play no part, unlike in GetQuad.
    const int f = frame == -1 ? animation.frame : frame;
    if (!ValidFrame(currentSprite, f))
        return {};
    const vec2 corner = position - currentSprite->hotspots[f];
    return {corner.x, corner.y, currentSprite->sizes[f].x, currentSprite->sizes[f].y};
}

Quad cObject::GetQuad(int frame) const
{
    const int f = frame == -1 ? animation.frame : frame;
    vec2 hotspot, size;
    if (ValidFrame(currentSprite, f)) {
        hotspot = currentSprite->hotspots[f];
        size = currentSprite->sizes[f];
    }
    return BuildQuad(hotspot, size, scale, angle, position + offset);
}

int cObject::HitTest(const vec2&)
{
    return 0;
}

RenderInfo cObject::GetRenderInfo() const
{
    RenderInfo info;
    // With no valid frame the texture stays null, which DrawFrames reads as having no previous
    // frame to fade from.
    if (ValidFrame(currentSprite, animation.frame)) {
        info.texture = currentSprite->texture;
        info.uv = currentSprite->rects[animation.frame];
        info.hotspot = currentSprite->hotspots[animation.frame];
        info.size = currentSprite->sizes[animation.frame];
    }
    info.position = position + drawOffset;
    info.angle = angle;
    info.scale = scale;
    info.uv.x += drawOffset.x;
    info.uv.y += drawOffset.y;
    return info;
}

void cObject::Draw()
{
    DrawFrames(false);
}

void cObject::DrawExtra()
{
    DrawFrames(true);
}

// The previous frame stays opaque while the new one fades in, then fades out.
void cObject::DrawFrames(bool rotated)
{
    if (!currentSprite || !currentSprite->texture || !ValidFrame(currentSprite, animation.frame))
        return;
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    const uint32_t base = GetColor();
    const float a = static_cast<float>(base >> 24) / 255.0f;
    float currentAlpha = a;
    if (fadeTimer > 0.0f && fadeTime > 0.0f && previousFrame.texture) {
        // Runs from 2 down to 0. With an opaque base and fadeTime 0.4, a timer of 0.3 gives t =
        // 1.5: old alpha 1, new 0.5. At 0.1, t = 0.5: old alpha 0.5, new 1.
        const float t = fadeTimer * 2.0f / fadeTime;
        const RenderInfo& p = previousFrame;
        const uint32_t c = ColorWithAlpha(base, std::min(a, t));
        if (rotated)
            AddTexturedQuad(batch, p.texture, BuildQuad(p.hotspot, p.size, p.scale, p.angle, p.position),
                            p.uv, c);
        else
            DrawSpriteSnapped({p.position.x - p.hotspot.x, p.position.y - p.hotspot.y, p.size.x, p.size.y},
                              p.uv, batch, p.texture, c);
        currentAlpha = std::min(a, 2.0f - t);
    }
    const uint32_t c = ColorWithAlpha(base, currentAlpha);
    const Rect frame = GetFrameRect(-1);
    const Quad quad = GetQuad(-1);
    if (rotated) {
        Rect uv = currentSprite->rects[animation.frame];
        uv.x += drawOffset.x;
        uv.y += drawOffset.y;
        AddTexturedQuad(batch, currentSprite->texture, quad, uv, c);
    } else {
        DrawSpriteSnapped(frame, currentSprite->rects[animation.frame], batch, currentSprite->texture, c);
    }
    // Exactly one of the two pointers is set, and DrawHighlight picks its drawing path by which
    // one it is.
    if (highlight > 0.0f)
        DrawHighlight(rotated ? nullptr : &frame, rotated ? &quad : nullptr);
}

// Indexes the current sprite unchecked, relying on the test at the top of DrawFrames.
void cObject::DrawHighlight(const Rect* rect, const Quad* quad)
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    // Sprites already batched must be drawn before the blend changes; the second flush draws the
    // highlight before the layer's blend returns.
    FlushBatch(batch);
    SetSceneBlend(2, 0.1f);
    // Clamped at 1 and rounded: a highlight of 0.5 gives 128, so the colour is 0xFF808080.
    const uint32_t grey = static_cast<uint32_t>(std::min(highlight, 1.0f) * 255.0f + 0.5f);
    const uint32_t c = 0xFF000000u | grey << 16 | grey << 8 | grey;
    const Rect& uv = currentSprite->rects[animation.frame];
    if (rect)
        DrawSpriteSnapped(*rect, uv, batch, currentSprite->texture, c);
    else
        AddTexturedQuad(batch, currentSprite->texture, *quad, uv, c);
    FlushBatch(batch);
    // A layer outside the table falls back to blend 1.
    const int blend = layer >= 0 && layer < kLayerCount ? owner->layerBlendModes[layer] : 1;
    SetSceneBlend(blend, 0.0f);
}

void cObject::DrawInfo()
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (batch)
        batch->AddFrame(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, GetFrameRect(-1), {0.0f, 0.0f}, {1.0f, 1.0f},
                        false, 0xFF000080u);
}

void cObject::AttachObject(cObject* node)
{
    if (!node)
        return;
    // Save writes the data word but not the attached list, so this id is what a saved node keeps
    // of the link.
    node->SetData(id);
    node->attachedTo = this;
    attached.push_back(node);
}

void cObject::DetachObject(cObject* node)
{
    // A node that is not attached here is ignored, so its link to another object survives.
    auto it = std::find(attached.begin(), attached.end(), node);
    if (it == attached.end())
        return;
    attached.erase(it);
    node->attachedTo = nullptr;
}

void cObject::DetachAll()
{
    for (cObject* node : attached)
        node->attachedTo = nullptr;
    attached.clear();
}

std::vector<vec2> cObject::GetApproachPoints()
{
    const size_t count = attached.size();
    if (count == 0)
        return {position};
    if (count == 1)
        return {attached[0]->GetPosition()};
    if (count == 2)
        return {attached[0]->GetPosition(), attached[1]->GetPosition()};
    // n has to stay below count - 1 for n + 1 to exist: with 5 nodes the neighbouring pairs run
    // from 0 and 1 to 3 and 4.
    const size_t n = static_cast<size_t>(SceneRandomIndex(static_cast<int>(count - 1)));
    return {attached[n]->GetPosition(), attached[n + 1]->GetPosition()};
}

bool cObject::TakePlace()
{
    if (placesFree <= 0)
        return false;
    --placesFree;
    return true;
}

bool cObject::ReleasePlace()
{
    // A release beyond the capacity is refused, so placesFree cannot grow past it and
    // GetUsedPlaces does not turn negative through this call.
    if (placesFree >= placeCapacity)
        return false;
    ++placesFree;
    return true;
}
