/*
 * Turns a type string into one behaviour and runs it. SetType parses the string and SetUp loads
 * the sprites and fills the fields of that kind. Tick then advances them in fixed steps of a
 * thirtieth of a second, Update runs the fade timer on frame time, and Draw picks the matching
 * path. Animation-end messages chain the next clip of the random and coffee kinds. The field phase
 * is shared: a position between 0 and 1 for the swaying kinds, a pause in seconds for coffee.
 */
#include "scene/decor/decor.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/render_batch.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "scene/base/base_widget.h"
#include "scene/effects/animated_sprite.h"
#include "scene/effects/scene_random.h"

namespace
{

constexpr float kTick = 1.0f / 30.0f;
constexpr float kTwoPi = 6.2831855f;

// A word's index is its DecorType value, so the order must follow the enum. Entry 0 stands for no
// kind.
const char* const kKindWords[] = {"",     "simple",  "anim", "fade",       "rand",   "offset",
                                  "tree", "snowman", "wave", "wvz_coffee", "hqx_bat"};

int KindOf(const std::string& word)
{
    for (int k = 1; k < static_cast<int>(std::size(kKindWords)); ++k)
        if (word == kKindWords[k])
            return k;
    return DECOR_NONE;
}

// The numeric argument i, 0 when the type string has too few.
float Arg(const std::vector<std::string>& args, size_t i)
{
    return i < args.size() ? kiln::StringToFloat(args[i]) : 0.0f;
}

bool IsNumber(const std::string& text)
{
    char* end = nullptr;
    // strtof must stop exactly at the end of the text, so 0.5 passes and 0.5s does not. Empty text
    // needs its own test, as its start is also its end.
    std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Arguments first .. last (inclusive) are all there and all numbers.
bool NumbersAt(const std::vector<std::string>& args, size_t first, size_t last)
{
    for (size_t i = first; i <= last; ++i)
        if (i >= args.size() || !IsNumber(args[i]))
            return false;
    return true;
}

// A weight after every sprite of a "rand" list.
bool WeightedList(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() % 2 != 0)
        return false;
    for (size_t i = 1; i < args.size(); i += 2)
        if (!IsNumber(args[i]))
            return false;
    return true;
}

bool ArgumentsComplete(int kind, const std::vector<std::string>& args, const std::string& rest)
{
    // Each kind needs a non-empty first argument, its sprite. Simple, anim, coffee and bat need
    // nothing more and take the default branch.
    if (args.empty() || args[0].empty())
        return false;
    switch (kind) {
    case DECOR_FADE: {
        const auto [name, seconds] = kiln::SplitPair(rest, ";");
        return !name.empty() && IsNumber(seconds);
    }
    case DECOR_RAND:
        return WeightedList(args);
    case DECOR_OFFSET:
        return NumbersAt(args, 1, 2);
    case DECOR_TREE:
    case DECOR_SNOWMAN:
        return NumbersAt(args, 1, 3);
    case DECOR_WAVE:
        return NumbersAt(args, 1, 6);
    default:
        return true;
    }
}

} // namespace

// Needs no object, so a string can be checked before anything is built. offset=cloud;10;0 gives
// kind 5 and complete true; offset=cloud;10 gives the same kind with complete false.
DecorTypeParse ParseDecorType(const std::string& value)
{
    DecorTypeParse parsed;
    const auto [word, rest] = kiln::SplitPair(value, "=");
    parsed.kind = KindOf(word);
    parsed.rest = rest;
    parsed.args = kiln::SplitString(";", rest);
    parsed.complete = parsed.kind != DECOR_NONE && ArgumentsComplete(parsed.kind, parsed.args, rest);
    return parsed;
}

cDecor::cDecor(cBaseWidget* owner_) : cObject(owner_) {}

cDecor::~cDecor() = default;

// Missing arguments read as 0 here; the level builder refuses them before a level is made.
void cDecor::SetType(const std::string& value)
{
    cObject::SetType(value);
    const DecorTypeParse parsed = ParseDecorType(value);
    // An unknown word returns before SetUp, so the kind and fields of an earlier type stay in
    // force.
    if (parsed.kind == DECOR_NONE)
        return;
    SetUp(parsed.kind, parsed.args, parsed.rest);
}

void cDecor::SetUp(int newKind, const std::vector<std::string>& args, const std::string& rest)
{
    kind = newKind;
    const std::string sprite = args.empty() ? std::string() : args[0];
    switch (kind) {
    case DECOR_SIMPLE:
    case DECOR_OFFSET:
        AddSprite("main", sprite);
        PlaySprite("main", kiln::ANIM_STOPPED);
        scrollSpeed = kiln::vec2(Arg(args, 1), Arg(args, 2));
        break;
    case DECOR_ANIM:
        AddSprite("main", sprite);
        PlaySprite("main", kiln::ANIM_LOOP_FORWARD);
        break;
    case DECOR_FADE: {
        const auto [name, seconds] = kiln::SplitPair(rest, ";");
        AddSprite("main", name);
        PlaySprite("main", kiln::ANIM_LOOP_FORWARD);
        SetFadeTime(kiln::StringToFloat(seconds));
        break;
    }
    case DECOR_RAND: {
        // Each band starts where the weights before it end, and its index is also the number in
        // the sprite's name. Weights 30, 50 and 20 give starts 0, 30 and 80.
        bandStarts.clear();
        float start = 0.0f;
        for (size_t i = 0; i < args.size(); i += 2) {
            AddSprite(kiln::Format("rand%i", static_cast<int>(i / 2)), args[i]);
            bandStarts.push_back(start);
            start += Arg(args, i + 1);
        }
        PickRandom();
        break;
    }
    case DECOR_TREE:
    case DECOR_SNOWMAN:
        AddSprite("main", sprite);
        PlaySprite("main", kiln::ANIM_STOPPED);
        swingLow = Arg(args, 1);
        swingHigh = Arg(args, 2);
        swingSpeed = Arg(args, 3);
        phase = SceneRandom(0.0f, 1.0f);
        break;
    case DECOR_WAVE:
        AddSprite("main", sprite);
        PlaySprite("main", kiln::ANIM_LOOP_FORWARD);
        // Arguments 1 to 6 are pairs of speed and amplitude: the first pair moves the sprite
        // vertically, the second horizontally, and the third turns it.
        for (int c = 0; c < 3; ++c) {
            wave[c].speed = Arg(args, 1 + 2 * static_cast<size_t>(c));
            wave[c].amplitude = Arg(args, 2 + 2 * static_cast<size_t>(c));
        }
        for (WaveChannel& c : wave)
            c.phase = SceneRandom(0.0f, kTwoPi);
        break;
    case DECOR_COFFEE:
        AddSprite("main", sprite);
        PlaySprite("main", kiln::ANIM_FORWARD_ONCE);
        SetFadeTime(0.3f);
        break;
    case DECOR_BAT:
        AddSprite("main", sprite);
        PlaySprite("main", kiln::ANIM_FORWARD_ONCE);
        swingLow = -0.05609987f;
        swingHigh = 0.05609987f;
        swingSpeed = 0.3f;
        phase = SceneRandom(0.0f, 1.0f);
        flapTimer = SceneRandom(4.0f, 8.0f);
        break;
    default:
        break;
    }
}

// Plays the last band that starts at or below r. With starts 0, 30 and 80, r = 45 plays rand1 and
// r = 90 plays rand2. Weights adding up to less than 100 leave the remainder to the last sprite,
// and a band starting at 100 or later is not chosen.
void cDecor::PickRandom()
{
    const float r = SceneRandom(0.0f, 100.0f);
    int chosen = -1;
    for (size_t i = 0; i < bandStarts.size(); ++i)
        if (bandStarts[i] <= r && bandStarts[i] < 100.0f)
            chosen = static_cast<int>(i);
    if (chosen >= 0)
        PlaySprite(kiln::Format("rand%i", chosen), kiln::ANIM_FORWARD_ONCE);
}

// Moves phase back and forth between 0 and 1 by reversing swingSpeed at each end. The clamp keeps
// an overshoot from reversing it again on the next tick. Speed 0.5 takes two seconds from end to
// end.
void cDecor::TickSwing(float dt)
{
    phase += swingSpeed * dt;
    if (phase > 1.0f) {
        phase = 1.0f;
        swingSpeed = -swingSpeed;
    } else if (phase < 0.0f) {
        phase = 0.0f;
        swingSpeed = -swingSpeed;
    }
    if (kind != DECOR_BAT)
        return;
    // The bat sways slowly until its timer has under two seconds left, then at speed 20, two
    // thirds of the range per tick. flapFlag lets that switch happen once per cycle, since setting
    // the speed on every tick would undo the reversals above.
    flapTimer -= dt;
    if (flapTimer <= 0.0f) {
        flapTimer = SceneRandom(15.0f, 30.0f);
        flapFlag = false;
        swingSpeed = 0.3f;
    }
    if (flapTimer < 2.0f && !flapFlag) {
        flapFlag = true;
        swingSpeed = 20.0f;
    }
}

void cDecor::Tick()
{
    switch (kind) {
    case DECOR_ANIM:
        animation.Advance(kTick);
        break;
    case DECOR_FADE:
    case DECOR_RAND:
        cObject::Tick();
        break;
    case DECOR_OFFSET:
        // Speed is in units per second, so 30 shifts the image by one unit a tick.
        drawOffset.x += scrollSpeed.x * kTick;
        drawOffset.y += scrollSpeed.y * kTick;
        if (drawOffset.x >= 100.0f)
            drawOffset.x = 0.0f;
        if (drawOffset.y >= 100.0f)
            drawOffset.y = 0.0f;
        break;
    case DECOR_WAVE:
        cObject::Tick();
        for (WaveChannel& c : wave) {
            c.phase += c.speed * kTick;
            if (c.phase >= kTwoPi)
                c.phase = 0.0f;
        }
        // The wobble replaces angle outright, which is why the placed angle is kept in
        // placedAngle.
        angle = wave[2].amplitude * std::cos(wave[2].phase);
        break;
    case DECOR_COFFEE:
        cObject::Tick();
        // Here phase is the pause left, in seconds; at 0 the forward run starts again.
        if (phase > 0.0f) {
            phase -= kTick;
            if (phase <= 0.0f) {
                phase = 0.0f;
                SetPlayMode(kiln::ANIM_FORWARD_ONCE, true);
            }
        }
        break;
    case DECOR_TREE:
    case DECOR_SNOWMAN:
    case DECOR_BAT:
        TickSwing(kTick);
        break;
    default:
        break;
    }
}

void cDecor::Update(float dt)
{
    if (kind != DECOR_FADE && kind != DECOR_COFFEE)
        return;
    if (fadeTimer > 0.0f) {
        fadeTimer -= dt;
        if (fadeTimer < 0.0f)
            fadeTimer = 0.0f;
    }
}

void cDecor::Draw()
{
    if (kind == DECOR_SIMPLE)
        cObject::Draw();
    else if (kind == DECOR_TREE || kind == DECOR_SNOWMAN || kind == DECOR_BAT)
        DrawSwing();
    else
        DrawExtra();
}

// A random piece picks its next sprite when one ends. The coffee piece runs forward, then
// backward, then rests 7 to 10 seconds until Tick restarts it; data tells which of the two runs
// has ended.
int cDecor::OnMessage(int code, MsgParam data)
{
    if (code != OBJMSG_ANIMATION_END)
        return 0;
    if (kind == DECOR_RAND)
        PickRandom();
    else if (kind == DECOR_COFFEE && data == kiln::ANIM_FORWARD_ONCE)
        SetPlayMode(kiln::ANIM_BACKWARD_ONCE, false);
    else if (kind == DECOR_COFFEE && data == kiln::ANIM_BACKWARD_ONCE)
        phase = SceneRandom(7.0f, 10.0f);
    return 0;
}

bool cDecor::Load(kiln::ByteStream& stream, int version)
{
    const bool loaded = cObject::Load(stream, version);
    // The record holds the placed angle, so it is copied before a tick can overwrite angle.
    placedAngle = angle;
    return loaded;
}

// A save between two ticks writes what the designer placed, not the moment's wobble, so
// saving a level that only played leaves its file as it was.
bool cDecor::Save(kiln::ByteStream& stream)
{
    if (kind != DECOR_WAVE)
        return cObject::Save(stream);
    const float live = angle;
    angle = placedAngle;
    const bool saved = cObject::Save(stream);
    angle = live;
    return saved;
}

void cDecor::SetAngle(float value)
{
    placedAngle = value;
    angle = value;
}

float cDecor::GetAngle() const
{
    return kind == DECOR_WAVE ? placedAngle : angle;
}

Quad cDecor::GetQuad(int frame) const
{
    Quad q = cObject::GetQuad(frame);
    if (kind != DECOR_WAVE)
        return q;
    // Channel 1 moves the corners sideways and channel 0 up and down; the stored position is left
    // alone.
    const kiln::vec2 shift(wave[1].amplitude * std::cos(wave[1].phase),
                           wave[0].amplitude * std::sin(wave[0].phase));
    for (kiln::vec2& c : q.corner)
        c += shift;
    return q;
}

// The foot stays put while the top edge turns about the frame's centre.
void cDecor::DrawSwing()
{
    if (!currentSprite || !currentSprite->texture || animation.frame < 0 ||
        animation.frame >= currentSprite->frameCount)
        return;
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    kiln::BatchVertex* v = batch ? batch->Reserve(currentSprite->texture, 6) : nullptr;
    if (!v)
        return;
    const float a = swingLow + (swingHigh - swingLow) * phase;
    // The snowman also stretches: phase 0 and 1 give k = 29/30 and phase 0.5 gives 31/30, so a
    // 300-high frame goes from 290 to 310. The centre uses the scaled half height, which keeps the
    // foot at f.y.
    const float k = kind == DECOR_SNOWMAN ? 1.0f + std::cos(kTwoPi * phase - 3.14159265f) / 30.0f : 1.0f;
    const kiln::Rect f = GetFrameRect(-1);
    const float hw = f.w / 2.0f, hh = f.h / 2.0f * k;
    const kiln::vec2 centre(f.x + hw, f.y + hh);
    const float c = std::cos(a), s = std::sin(a);
    auto turned = [&](float dx, float dy) { return centre + kiln::vec2(dx * c - dy * s, dx * s + dy * c); };
    const kiln::vec2 bl(f.x, f.y), br(f.x + f.w, f.y), tl = turned(-hw, hh), tr = turned(hw, hh);
    WriteSpriteVertices(v, bl, br, tl, tr, currentSprite->rects[animation.frame], GetColor());
}
