/*
 * Flies a sprite across the level in a cycle of flight and pause. SetType copies a table row into
 * the object, StartFlight picks the two ends of a path, and Tick moves position between them or
 * counts the pause. In the editor no flight runs: home, the placed point, takes the place of
 * position when drawing, moving and reading. Both are kept apart so that play does not change what
 * is saved.
 */
#include "scene/decor/fly_decor.h"

#include "engine/fs/byte_stream.h"
#include "scene/base/base_widget.h"
#include "scene/effects/scene_random.h"

namespace
{

constexpr float kTick = 1.0f / 30.0f;

// One row per known type string. The sprite rand0 plays first and more often than rand1. Pauses
// are in seconds, speed is in units per second, and height is how far below the object its shadow
// is drawn.
struct FlyType {
    const char* type;
    const char* rand0;
    const char* rand1;
    const char* shadow; // null: none
    float height, pauseLow, pauseHigh, speed;
};

// The map clouds placed from the editor's palette fly like the first one.
const FlyType kFlyTypes[] = {
    {"bird00_lr", "bird00_idle", "bird00_action", "bird00_sh", 170, 30, 60, 35},
    {"bird01_lr", "bird01_action", "bird01_idle", "bird01_sh", 150, 15, 45, 30},
    {"bird02_lr", "bird02_idle", "bird02_idle", "bird02_sh", 110, 10, 20, 25},
    {"map_cloud0", "map_cloud0", "map_cloud0", nullptr, 0, 0, 5, 15},
    {"map_cloud1", "map_cloud1", "map_cloud1", nullptr, 0, 0, 5, 15},
    {"map_cloud2", "map_cloud2", "map_cloud2", nullptr, 0, 0, 5, 15},
    {"magic_cloud", "magic_cloud", "magic_cloud", nullptr, 0, 0, 5, 15},
};

const FlyType* FindFlyType(const std::string& value)
{
    for (const FlyType& t : kFlyTypes)
        if (value == t.type)
            return &t;
    return nullptr;
}

float Distance(const kiln::vec2& a, const kiln::vec2& b)
{
    return (b - a).Length();
}

} // namespace

cFlyDecor::cFlyDecor(cBaseWidget* owner_) : cObject(owner_) {}

cFlyDecor::~cFlyDecor() = default;

bool cFlyDecor::InEditor() const
{
    return owner && owner->IsEditor();
}

bool IsFlyDecorType(const std::string& value)
{
    return FindFlyType(value) != nullptr;
}

void cFlyDecor::SetType(const std::string& value)
{
    cObject::SetType(value);
    const FlyType* t = FindFlyType(value);
    if (!t)
        return;
    AddSprite("rand0", t->rand0);
    AddSprite("rand1", t->rand1);
    PlaySprite("rand0", kiln::ANIM_FORWARD_ONCE);
    if (t->shadow)
        shadow.Load(t->shadow, kiln::ANIM_LOOP_FORWARD, false);
    else
        shadow = AnimatedSprite();
    height = t->height;
    pauseLow = t->pauseLow;
    pauseHigh = t->pauseHigh;
    speed = t->speed;
    direction = 0;
}

// Both ends lie one and a half frames outside the level, so the sprite enters and leaves out of
// sight. A 100-wide frame in a 1024-wide level flies from -150 to 1174. Direction 3 goes up, 1
// goes right to left, and others, including the 0 from SetType, go left to right.
void cFlyDecor::StartFlight()
{
    const kiln::Rect f = GetFrameRect(-1);
    const float W = owner ? owner->levelWidth : 1024.0f, H = owner ? owner->levelHeight : 768.0f;
    if (direction == 3) {
        const float x = SceneRandom(0.0f, 1.0f) * W;
        flightStart = kiln::vec2(x, -1.5f * f.h);
        flightEnd = kiln::vec2(x, H + 1.5f * f.h);
        return;
    }
    const float y = SceneRandom(0.0f, 1.0f) * H;
    const kiln::vec2 left(-1.5f * f.w, y), right(W + 1.5f * f.w, y);
    flightStart = direction == 1 ? right : left;
    flightEnd = direction == 1 ? left : right;
}

void cFlyDecor::Tick()
{
    cObject::Tick();
    shadow.counter.Advance(kTick);
    if (InEditor())
        return;
    switch (flightState) {
    case FLY_NOT_STARTED:
        StartFlight();
        flightState = FLY_FLYING;
        // The first flight starts at a random point of its path, so the level does not open with
        // its flyers all waiting at the edge.
        timer = SceneRandom(0.0f, 1.0f) * Distance(flightStart, flightEnd);
        break;
    case FLY_WAITING:
        // While waiting, timer counts seconds; in flight it counts distance covered. It is set to
        // 0 at each change between the two.
        timer += kTick;
        if (timer >= wait) {
            timer = 0.0f;
            flightState = FLY_FLYING;
            StartFlight();
        }
        position = flightStart;
        break;
    case FLY_FLYING: {
        timer += speed * kTick;
        const float length = Distance(flightStart, flightEnd);
        // A path without length gives 2, which ends the flight instead of dividing by zero.
        const float f = length > 0.0f ? timer / length : 2.0f;
        if (f > 1.0f) {
            timer = 0.0f;
            flightState = FLY_WAITING;
            wait = SceneRandom(pauseLow, pauseHigh);
        } else {
            position = flightStart + (flightEnd - flightStart) * f;
        }
        break;
    }
    default:
        break;
    }
}

void cFlyDecor::Draw()
{
    if (flightState != FLY_FLYING && !InEditor())
        return;
    if (InEditor())
        position = home;
    shadow.Draw(kiln::vec2(position.x, position.y - height), owner ? owner->GetSpriteBatch() : nullptr,
                GetColor());
    DrawExtra();
}

int cFlyDecor::OnMessage(int code, MsgParam)
{
    if (code != OBJMSG_ANIMATION_END)
        return 0;
    // About 70 of 100 draws repeat rand0 and the rest play rand1. Each clip runs once, so its end
    // brings the next draw.
    const float r = SceneRandom(0.0f, 100.0f);
    PlaySprite(r > 70.0f ? "rand1" : "rand0", kiln::ANIM_FORWARD_ONCE);
    return 0;
}

bool cFlyDecor::Load(kiln::ByteStream& stream, int version)
{
    if (!cObject::Load(stream, version))
        return false;
    // The home follows the base record as two floats, x then y, in the order Save writes them.
    home.x = stream.ReadFloat();
    home.y = stream.ReadFloat();
    if (InEditor())
        position = home;
    return true;
}

// The record's position is the home the designer placed, not where a flight has got to,
// so saving a level that only played leaves its file as it was.
bool cFlyDecor::Save(kiln::ByteStream& stream)
{
    const kiln::vec2 live = position;
    position = home;
    const bool saved = cObject::Save(stream);
    position = live;
    if (!saved)
        return false;
    stream.WriteFloat(home.x);
    stream.WriteFloat(home.y);
    return true;
}

kiln::vec2 cFlyDecor::GetPosition() const
{
    return InEditor() ? home : position;
}

// In the editor only home changes here; Draw copies it into position.
void cFlyDecor::SetPosition(const kiln::vec2& value)
{
    if (InEditor())
        home = value;
    else
        position = value;
}

void cFlyDecor::Move(const kiln::vec2& delta)
{
    SetPosition(GetPosition() + delta);
}
