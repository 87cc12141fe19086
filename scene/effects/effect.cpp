/*
 * Turns a descriptor text into a running particle effect: the text picks a row of a constant
 * table, the row's numbers are copied into one emitter, and the emitter goes to a pool or, for
 * fire, to a group that plays a sprite sheet. The container owns the emitter; the handle keeps a
 * plain pointer to move it and switch it on and off. Before Create, or after an unknown
 * descriptor, the other calls have no effect. Each frame needs Update before Draw, because Draw
 * copies the quads the last Update built.
 */
#include "scene/effects/effect.h"

#include "engine/text/strings.h"

namespace
{

constexpr float kTwoPi = 6.2831855f;

// Low and high pairs are the limits between which ParticleEmitter::Spawn draws a value for each
// particle.
struct Preset {
    const char* name;
    // With true, "snow=64" matches "snow"; with false the whole text must equal the name, so
    // "fire=2" finds nothing.
    bool byName;  // matches the name part, so it takes a value
    int capacity; // 0: the fire group
    const char* texture;
    float interval; // when rate is 0
    float rate;
    bool spreadFromValue;
    float spread;
    float lifeLow, lifeHigh, sizeLow, sizeHigh, growth;
    Vec3 velocityLow, velocityHigh;
    bool fade;
    // Alpha is the top byte, so 0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFF fades a particle in until half
    // its life and then out. Rows with fade set don't use these colours.
    uint32_t birth, middle, death;
    // The pool turns a quad only when its spin is not 0, so an angle range without spin would not
    // show.
    float angleLow, angleHigh, spinLow, spinHigh;
    Vec3 acceleration;
};

constexpr uint32_t W = 0xFFFFFFFFu;

// Emission is an interval or a rate; the spread of presets that take a value is the
// descriptor's number when one is given.
const Preset kPresets[] = {
    {"fog",       false, 15,     "part_fog", 2.0f,         0,         false, 32,          10,
     11,          54,    64,     1.0f,       {-2, -2, -2}, {2, 2, 2}, false, 0x00FFFFFFu, 0xFFFFFFFFu,
     0x00FFFFFFu, 0,     kTwoPi, -0.1f,      0.1f,         {}},
    {"fire", false,        0,           "part_fire", 0.2f, 0, false, 0, 2, 2.5f, 10, 16,
     0,      {-10, 25, 0}, {10, 30, 0}, true,        W,    W, W,     0, 0, 0,    0,  {}},
    {"smoke", false, 15,           "part_smoke", 0,     1.5f,        false,       0,           5, 7, 10,
     15,      2.0f,  {-1, 15, -1}, {1, 20, 1},   false, 0x00C5C5C5u, 0xFF808080u, 0x00000000u, 0, 0, -0.5f,
     0.5f,    {}},
    {"build_smoke", true,      15,    "part_smoke", 0,           4,           true, 24, 1, 3, 16, 24, 8.0f,
     {-1, -1, 0},   {1, 1, 0}, false, 0x00FFFFFFu,  0xFFFFFFFFu, 0x00FFFFFFu, 0,    0,  0, 0, {}},
    {"snow",        true,         120,   "part_snow", 0,           60,          true, 128, 1.5f, 2, 2, 3, 0,
     {-25, -40, 0}, {25, -25, 0}, false, 0x00FFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu, 0,    0,   0,    0, {}},
    {"leaves",    true,  30,          "part_leaf", 0,           20, true,
     32,          1.3f,  1.3f,        6,           10,          0,  {-5, -100, -5},
     {5, -90, 5}, false, 0x00FFFFFFu, 0xFFFFFFFFu, 0x80FFFFFFu, 0,  0,
     -4,          4,     {}},
    {"pillar_snow",
     true,
     40,
     "part_snow",
     0,
     30,
     true,
     32,
     1.2f,
     1.2f,
     3,
     4,
     0,
     {-5, -120, -5},
     {5, -100, 5},
     false,
     0x00FFFFFFu,
     0xFFFFFFFFu,
     0xFFFFFFFFu,
     0,
     0,
     0,
     0,
     {}},
    {"hearts", true,         15,         "part_heart", 0,           2,           false,       5, 5, 5, 6, 6,
     1.1f,     {-3, 15, -3}, {3, 15, 3}, false,        0x00FFFFFFu, 0xFFFFFFFFu, 0x20FFFFFFu, 0, 0, 0, 0, {}},
    {"wood_spark", false,       15,   "part_wood", 0, 300, false, 8, 0.7f, 1,  8,          10, 0,
     {20, 20, 0},  {80, 40, 0}, true, W,           W, W,   0,     0, 0,    -5, {0, -16, 0}},
    {"stars_tail",
     false,
     150,
     "part_star_alpha",
     0,
     20,
     false,
     6,
     3,
     4,
     5,
     6,
     -0.2f,
     {-3, -3, -3},
     {3, 3, 3},
     true,
     W,
     W,
     W,
     0,
     0,
     -1,
     1,
     {}},
};

const Preset* FindPreset(const std::string& whole, const std::string& name)
{
    for (const Preset& p : kPresets)
        if ((p.byName ? name : whole) == p.name)
            return &p;
    return nullptr;
}

// The preset a descriptor names: the whole text, or the part before "=" for the presets
// that take a value.
const Preset* PresetOf(const std::string& descriptor)
{
    const std::string name = kiln::SplitPair(descriptor, "=").first;
    return FindPreset(descriptor, name);
}

void SetUpEmitter(ParticleEmitter& e, const Preset& p, const std::string& value)
{
    // Both branches fill the timer to a whole interval, which makes the first particle due at the
    // first update: fog, with interval 2, does not start with a two-second gap.
    if (p.rate != 0.0f) {
        e.SetRate(p.rate);
    } else {
        e.interval = p.interval;
        e.timer = p.interval;
    }
    // Spread is the reach to either side in x and y: "snow=64" gives up to 64 units each way
    // instead of the row's 128. "hearts=9" is accepted too, but its spread stays 5.
    e.spread = p.spread;
    if (p.spreadFromValue && !value.empty())
        e.spread = static_cast<float>(kiln::StringToInt(value.c_str()));
    e.lifeLow = p.lifeLow;
    e.lifeHigh = p.lifeHigh;
    e.sizeLow = p.sizeLow;
    e.sizeHigh = p.sizeHigh;
    e.growth = p.growth;
    e.SetVelocityRange(p.velocityLow, p.velocityHigh);
    e.acceleration = p.acceleration;
    e.fade = p.fade;
    e.colorBirth = p.birth;
    e.colorMiddle = p.middle;
    e.colorDeath = p.death;
    e.angleLow = p.angleLow;
    e.angleHigh = p.angleHigh;
    e.spinLow = p.spinLow;
    e.spinHigh = p.spinHigh;
}

} // namespace

bool IsEffectDescriptor(const std::string& descriptor)
{
    return PresetOf(descriptor) != nullptr;
}

void Effect::Create(kiln::RenderBatch* batch, const std::string& descriptor)
{
    const std::string value = kiln::SplitPair(descriptor, "=").second;
    Release();
    auto made = std::make_unique<ParticleEmitter>();
    // Kept as a plain pointer because release() below hands ownership to the container.
    emitter = made.get();
    const Preset* preset = PresetOf(descriptor);
    if (!preset) {
        emitter = nullptr;
        return;
    }
    SetUpEmitter(*made, *preset, value);
    ParticleMesh* mesh = nullptr;
    // The group has its own fixed number of slots. Its frame sizes must stay 1 / columns and 1 /
    // rows, here 1 / 8 and 1 / 4, for FrameUV to cut whole frames.
    if (preset->capacity == 0) {
        group = std::make_unique<ParticleGroup>();
        group->columns = 8;
        group->rows = 4;
        group->frameWidth = 0.125f;
        group->frameHeight = 0.25f;
        group->AddEmitter(made.release());
        mesh = group.get();
    } else {
        pool = std::make_unique<ParticlePool>(preset->capacity);
        pool->AddEmitter(made.release());
        mesh = pool.get();
    }
    mesh->batch = batch;
    mesh->SetTexture(preset->texture);
    // Remembered so that SetEnabled can bring back an interval it has set to 0: fog's 2 is kept as
    // 0.5, and 1 / 0.5 is 2 again.
    rate = emitter->interval == 0.0f ? 0.0f : 1.0f / emitter->interval;
}

void Effect::Update(float dt)
{
    if (pool)
        pool->Update(dt);
    else if (group)
        group->Update(dt);
}

// The view's axes shape the quads of the next Update; those copied now were laid out with the axes
// set before.
void Effect::Draw(const kiln::Matrix4& view)
{
    if (pool)
        pool->Draw(view);
    else if (group)
        group->Draw(view);
}

// Only particles spawned afterwards start at the new point; those already flying keep their own
// positions.
void Effect::SetPosition(const kiln::vec2& point)
{
    if (!emitter)
        return;
    emitter->x = point.x;
    emitter->y = point.y;
    emitter->z = 0.0f;
}

// Interval 0 stops emission while living particles play out. Switching on refills the timer, so a
// particle is due at the next update even if the effect was already on; calling this with true
// every frame would add a particle each time.
void Effect::SetEnabled(bool on)
{
    if (!emitter)
        return;
    emitter->interval = on && rate != 0.0f ? 1.0f / rate : 0.0f;
    emitter->timer = emitter->interval;
}

// The pointer has to be cleared together with the containers, since destroying them deletes the
// emitter.
void Effect::Release()
{
    pool.reset();
    group.reset();
    emitter = nullptr;
    rate = 0.0f;
}

// 0 can mean slot 0 or that the last update found no slot in use.
int Effect::LastActiveIndex() const
{
    if (pool)
        return pool->lastActive;
    if (group)
        return group->lastActive;
    return -1;
}
