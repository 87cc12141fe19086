#pragma once
// The base of everything placed in a scene: layer and id, name, type and tag strings, a
// data word, a state with a change protocol, a transform, named sprites with an animation
// player and a frame cross-fade, colour and highlight, attached objects and places.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/animation_counter.h"
#include "engine/core/geometry.h"
#include "scene/base/game_link.h"
#include "scene/base/scene_messages.h"

namespace kiln
{
class ByteStream;
class RenderBatch;
} // namespace kiln

class cBaseWidget;

// What one frame of the current sprite draws.
struct RenderInfo {
    kiln::cTexture* texture = nullptr;
    kiln::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    kiln::vec2 hotspot;
    kiln::vec2 size;
    kiln::vec2 position;
    float angle = 0.0f;
    kiln::vec2 scale{1.0f, 1.0f};
};

// The four corners of a frame quad, counter-clockwise from the hotspot's lower left.
struct Quad {
    kiln::vec2 corner[4];
};

class cObject
{
  public:
    explicit cObject(cBaseWidget* owner);
    virtual ~cObject();
    cObject(const cObject&) = delete;
    cObject& operator=(const cObject&) = delete;

    virtual void Tick();
    virtual void Update(float dt);
    virtual void Draw();
    virtual void DrawExtra();
    virtual void DrawEditor() { Draw(); }
    virtual void DrawTop() {}
    virtual void DrawInfo();
    virtual int OnMessage(int code, MsgParam data);
    virtual int GetObjectType() const { return 1; }
    virtual bool IsObjectType(int type) const { return type == 1; }
    virtual void SetName(const std::string& value) { name = value; }
    virtual const std::string& GetName() const { return name; }
    virtual void SetType(const std::string& value) { type = value; }
    virtual const std::string& GetType() const { return type; }
    virtual void SetTag(const std::string& value) { tag = value; }
    virtual const std::string& GetTag() const { return tag; }
    virtual void SetData(int32_t value) { data = value; }
    virtual int32_t GetData() const { return data; }
    virtual int SetState(int newState);
    virtual int GetState() const { return state; }
    // A play-time object (a mark over a unit) that is no part of the level and is not saved.
    virtual bool IsTransient() const { return false; }
    virtual bool Load(kiln::ByteStream& stream, int version);
    virtual bool Save(kiln::ByteStream& stream);
    virtual bool AddSprite(const std::string& key, const std::string& spriteName);
    virtual void PlaySprite(const std::string& key, int playMode);
    virtual void SetSprite(const std::string& key);
    virtual const SpriteInfoEx* GetSprite() const { return currentSprite; }
    virtual const std::string& GetSpriteName() const { return spriteKey; }
    virtual void SetPlayMode(int playMode, bool reset);
    virtual int GetPlayMode() const { return animation.mode; }
    virtual bool IsStopped() const { return animation.mode == kiln::ANIM_STOPPED; }
    virtual bool IsLooping() const;
    virtual float GetAnimationSpeed() { return 1.0f; }
    virtual void SetFadeTime(float seconds) { fadeTime = seconds; }
    virtual float GetFadeTime() const { return fadeTime; }
    virtual int GetFrameCount() const { return animation.count; }
    virtual void SetFrame(int frame);
    virtual int GetFrame() const { return animation.frame; }
    virtual void SetColor(uint32_t value, uint32_t mask);
    virtual uint32_t GetColor() const;
    virtual void SetHighlight(float amount) { highlight = amount; }
    virtual float GetHighlight() const { return highlight; }
    virtual kiln::vec2 GetPosition() const { return position; }
    virtual kiln::Rect GetFrameRect(int frame) const;
    virtual float GetAngle() const { return angle; }
    virtual void SetScale(const kiln::vec2& value) { scale = value; }
    virtual void SetScaleXY(float x, float y) { SetScale(kiln::vec2(x, y)); }
    virtual kiln::vec2 GetScale() const { return scale; }
    virtual Quad GetQuad(int frame) const;
    virtual int HitTest(const kiln::vec2& point);
    virtual RenderInfo GetRenderInfo() const;
    virtual void SetPosition(const kiln::vec2& value) { position = value; }
    virtual void SetPositionXY(float x, float y) { SetPosition(kiln::vec2(x, y)); }
    virtual void Move(const kiln::vec2& delta) { SetPosition(position + delta); }
    virtual void MoveXY(float dx, float dy) { Move(kiln::vec2(dx, dy)); }
    virtual void SetAngle(float value) { angle = value; }
    virtual void SetOffset(const kiln::vec2& value) { offset = value; }
    virtual void SetOffsetXY(float x, float y) { SetOffset(kiln::vec2(x, y)); }
    virtual void SetDrawOffset(const kiln::vec2& value) { drawOffset = value; }
    virtual void SetDrawOffsetXY(float x, float y) { SetDrawOffset(kiln::vec2(x, y)); }
    virtual void AttachObject(cObject* node);
    virtual void DetachObject(cObject* node);
    virtual void DetachAll();
    virtual std::vector<kiln::vec2> GetApproachPoints();
    virtual void SetPlaces(int n) { placeCapacity = placesFree = n; }
    virtual int GetFreePlaces() const { return placesFree; }
    virtual int GetUsedPlaces() const { return placeCapacity - placesFree; }
    virtual bool TakePlace();
    virtual bool ReleasePlace();

    cBaseWidget* owner;
    int layer = 9;
    int32_t id = 0;
    std::string name;
    std::string type;
    std::string tag;
    int32_t data = 0;
    int32_t state = STATE_INITIAL;
    kiln::vec2 position;
    float angle = 0.0f;
    kiln::vec2 scale{1.0f, 1.0f};
    kiln::vec2 offset;
    kiln::vec2 drawOffset;
    std::map<std::string, SpriteInfoEx> sprites;
    const SpriteInfoEx* currentSprite = nullptr;
    std::string spriteKey;
    kiln::AnimationCounter animation;
    float fadeTime = 0.0f;
    float fadeTimer = 0.0f;
    RenderInfo previousFrame;
    uint32_t color = 0xFFFFFFFFu;
    uint32_t colorMask = 0;
    float highlight = 0.0f;
    std::vector<cObject*> attached;
    // The object this one is attached to (a node's owner), null when none.
    cObject* attachedTo = nullptr;
    int placeCapacity = 1;
    int placesFree = 1;

  protected:
    void SnapshotFrame();
    void SwitchSprite(const std::string& key);
    void DrawFrames(bool rotated);
    void DrawHighlight(const kiln::Rect* rect, const Quad* quad);
};

// The corners of a frame with the hotspot and size, scaled, rotated and moved to at.
Quad BuildQuad(const kiln::vec2& hotspot, const kiln::vec2& size, const kiln::vec2& scale, float angle,
               const kiln::vec2& at);

// Two triangles over the quad with the rectangle's texture coordinates at its corners.
void AddTexturedQuad(kiln::RenderBatch* batch, kiln::cTexture* texture, const Quad& quad,
                     const kiln::Rect& uv, uint32_t color);
