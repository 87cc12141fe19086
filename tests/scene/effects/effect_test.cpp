/*
 * Turns short text descriptors into particle effects and checks both the setup and the particles
 * that come out. Create picks a pool, or a group for fire, and gives it one emitter; Update then
 * ages and emits particles, and Draw adds commands to the batch. One table of presets serves
 * twice, for the exact emitter values and for the ranges that born particles must keep to.
 * Textures and the random generator are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"
#include "scene/effects/effect.h"

namespace
{

constexpr float kTwoPi = 6.2831855f;

class Effects : public ::testing::Test
{
  protected:
    void SetUp() override { EmitterRandom().state = 0; }
    // Textures registered by one test would otherwise be found by the next, and the missing
    // texture test needs "part_smoke" to be absent.
    void TearDown() override { kiln::Textures().clear(); }
    // Effects keep a pointer to this batch. As a fixture member it outlives the effects, which are
    // locals of the test bodies.
    kiln::RenderBatch batch;
};

struct PresetRow {
    const char* descriptor;
    int capacity; // 0: the fire group
    const char* texture;
    // The low and high values are the inclusive ends of a range; equal ends, such as the 1.3 of
    // "leaves", give every particle the same value. The interval is the time in seconds between
    // two births.
    float interval, spread, lifeLow, lifeHigh, sizeLow, sizeHigh, growth;
    Vec3 velocityLow, velocityHigh;
    bool fade;
    uint32_t birth, middle, death;
    float angleLow, angleHigh, spinLow, spinHigh;
    Vec3 acceleration;
};

constexpr uint32_t W = 0xFFFFFFFFu;

// Every preset as the descriptors ask for it.
const PresetRow kPresetRows[] = {
    {"fog",     15,    "part_fog", 2.0f, 32,         10, 11,     54,    64,   1, {-2, -2, -2},
     {2, 2, 2}, false, 0x00FFFFFF, W,    0x00FFFFFF, 0,  kTwoPi, -0.1f, 0.1f, {}},
    {"fire",      0,    "part_fire", 0.2f, 0, 2, 2.5f, 10, 16, 0, {-10, 25, 0},
     {10, 30, 0}, true, W,           W,    W, 0, 0,    0,  0,  {}},
    {"smoke",    15,    "part_smoke", 1 / 1.5f,   0, 5, 7, 10,    15,   2, {-1, 15, -1},
     {1, 20, 1}, false, 0x00C5C5C5,   0xFF808080, 0, 0, 0, -0.5f, 0.5f, {}},
    {"build_smoke", 15,    "part_smoke", 0.25f, 24,         1, 3, 16, 24, 8, {-1, -1, 0},
     {1, 1, 0},     false, 0x00FFFFFF,   W,     0x00FFFFFF, 0, 0, 0,  0,  {}},
    {"build_smoke=48", 15,    "part_smoke", 0.25f, 48,         1, 3, 16, 24, 8, {-1, -1, 0},
     {1, 1, 0},        false, 0x00FFFFFF,   W,     0x00FFFFFF, 0, 0, 0,  0,  {}},
    {"snow",       120,   "part_snow", 1 / 60.0f, 128,        1.5f, 2, 2, 3, 0, {-25, -40, 0},
     {25, -25, 0}, false, 0x00FFFFFF,  W,         0x00FFFFFF, 0,    0, 0, 0, {}},
    {"snow=",      120,   "part_snow", 1 / 60.0f, 128,        1.5f, 2, 2, 3, 0, {-25, -40, 0},
     {25, -25, 0}, false, 0x00FFFFFF,  W,         0x00FFFFFF, 0,    0, 0, 0, {}},
    {"snow=64",    120,   "part_snow", 1 / 60.0f, 64,         1.5f, 2, 2, 3, 0, {-25, -40, 0},
     {25, -25, 0}, false, 0x00FFFFFF,  W,         0x00FFFFFF, 0,    0, 0, 0, {}},
    {"leaves",    30,    "part_leaf", 0.05f, 32,         1.3f, 1.3f, 6,  10, 0, {-5, -100, -5},
     {5, -90, 5}, false, 0x00FFFFFF,  W,     0x80FFFFFF, 0,    0,    -4, 4,  {}},
    {"pillar_snow=16", 40,    "part_snow", 1 / 30.0f, 16, 1.2f, 1.2f, 3, 4, 0, {-5, -120, -5},
     {5, -100, 5},     false, 0x00FFFFFF,  W,         W,  0,    0,    0, 0, {}},
    {"hearts",   15,    "part_heart", 0.5f, 5,          5, 5, 6, 6, 1.1f, {-3, 15, -3},
     {3, 15, 3}, false, 0x00FFFFFF,   W,    0x20FFFFFF, 0, 0, 0, 0, {}},
    {"hearts=40", 15,    "part_heart", 0.5f, 5,          5, 5, 6, 6, 1.1f, {-3, 15, -3},
     {3, 15, 3},  false, 0x00FFFFFF,   W,    0x20FFFFFF, 0, 0, 0, 0, {}},
    {"wood_spark", 15,   "part_wood", 1 / 300.0f, 8, 0.7f, 1, 8, 10, 0,          {20, 20, 0},
     {80, 40, 0},  true, W,           W,          W, 0,    0, 0, -5, {0, -16, 0}},
    {"stars_tail",
     150,
     "part_star_alpha",
     0.05f,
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
    {"build_smoke=abc", 15,    "part_smoke", 0.25f, 0,          1, 3, 16, 24, 8, {-1, -1, 0},
     {1, 1, 0},         false, 0x00FFFFFF,   W,     0x00FFFFFF, 0, 0, 0,  0,  {}},
};

// The rows also pin down what follows the "=": "snow=64" sets the spread to 64, "snow=" keeps the
// default 128, "build_smoke=abc" reads as 0, and "hearts=40" is accepted but its spread stays 5.
TEST_F(Effects, EveryPresetSetsUpItsEmitterFromTheDescriptor)
{
    for (const PresetRow& r : kPresetRows) {
        SCOPED_TRACE(r.descriptor);
        // Registered before Create, so that the container can find its texture by name.
        kiln::Textures()[r.texture] = std::make_shared<kiln::cTexture>(r.texture);
        Effect effect;
        effect.Create(&batch, r.descriptor);
        ASSERT_NE(effect.emitter, nullptr);
        // The pool and the group are different types, so both pointers are cast to their common
        // base to fit one conditional expression.
        const ParticleMesh* mesh = r.capacity == 0 ? static_cast<ParticleMesh*>(effect.group.get())
                                                   : static_cast<ParticleMesh*>(effect.pool.get());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(effect.pool == nullptr, r.capacity == 0);
        // The 0 in a row only marks the group; the fire group itself holds 15 particles.
        EXPECT_EQ(mesh->capacity, r.capacity == 0 ? 15 : r.capacity);
        EXPECT_EQ(mesh->batch, &batch);
        ASSERT_NE(mesh->Texture(), nullptr);
        EXPECT_EQ(mesh->Texture()->name, r.texture);
        const ParticleEmitter& e = *effect.emitter;
        EXPECT_FLOAT_EQ(e.interval, r.interval);
        // The timer starts full, so the first Update gives a particle at once, even with a step of
        // 0 seconds.
        EXPECT_FLOAT_EQ(e.timer, r.interval);
        // The rate is births per second: fog with an interval of 2 has 0.5, fire with 0.2 has 5.
        EXPECT_FLOAT_EQ(effect.rate, 1.0f / r.interval);
        EXPECT_EQ(e.spread, r.spread);
        EXPECT_FLOAT_EQ(e.lifeLow, r.lifeLow);
        EXPECT_FLOAT_EQ(e.lifeHigh, r.lifeHigh);
        EXPECT_EQ(e.sizeLow, r.sizeLow);
        EXPECT_EQ(e.sizeHigh, r.sizeHigh);
        EXPECT_FLOAT_EQ(e.growth, r.growth);
        // The same for all presets, hence no column in the table.
        EXPECT_EQ(e.lengthFactor, 1.0f);
        EXPECT_EQ(e.velocityLow.x, r.velocityLow.x);
        EXPECT_EQ(e.velocityLow.y, r.velocityLow.y);
        EXPECT_EQ(e.velocityLow.z, r.velocityLow.z);
        EXPECT_EQ(e.velocityHigh.x, r.velocityHigh.x);
        EXPECT_EQ(e.velocityHigh.y, r.velocityHigh.y);
        EXPECT_EQ(e.velocityHigh.z, r.velocityHigh.z);
        // Only y is compared, as no row has an acceleration in x or z.
        EXPECT_EQ(e.acceleration.y, r.acceleration.y);
        EXPECT_EQ(e.fade, r.fade);
        EXPECT_EQ(e.colorBirth, r.birth);
        EXPECT_EQ(e.colorMiddle, r.middle);
        EXPECT_EQ(e.colorDeath, r.death);
        EXPECT_FLOAT_EQ(e.angleLow, r.angleLow);
        EXPECT_FLOAT_EQ(e.angleHigh, r.angleHigh);
        EXPECT_FLOAT_EQ(e.spinLow, r.spinLow);
        EXPECT_FLOAT_EQ(e.spinHigh, r.spinHigh);
        EXPECT_TRUE(effect.IsEnabled());
    }
}

TEST_F(Effects, TheFireGroupShowsAnEightByFourSheet)
{
    Effect fire;
    fire.Create(&batch, "fire");
    ASSERT_NE(fire.group, nullptr);
    EXPECT_EQ(fire.group->columns, 8);
    EXPECT_EQ(fire.group->rows, 4);
    // A frame is a fraction of the whole sheet: 1/8 wide and 1/4 high. Both are exact in binary,
    // so plain equality holds. No texture is registered, so the layout does not depend on one.
    EXPECT_EQ(fire.group->frameWidth, 0.125f);
    EXPECT_EQ(fire.group->frameHeight, 0.25f);
    EXPECT_FLOAT_EQ(fire.rate, 5.0f);
    Effect fog;
    fog.Create(&batch, "fog");
    EXPECT_FLOAT_EQ(fog.rate, 0.5f);
}

TEST_F(Effects, DescriptorsThatNameNoPresetGiveAnInertEffect)
{
    // Presets without a parameter refuse any "=", even with nothing after it. The rest are an
    // unknown name, an empty text and a value without a name.
    for (const char* d :
         {"fire=3", "fire=", "fog=1", "smoke=2", "wood_spark=9", "stars_tail=1", "rain", "", "=5"}) {
        SCOPED_TRACE(d);
        Effect e;
        e.Create(&batch, d);
        EXPECT_EQ(e.pool, nullptr);
        EXPECT_EQ(e.group, nullptr);
        EXPECT_EQ(e.emitter, nullptr);
        EXPECT_EQ(e.rate, 0.0f);
        EXPECT_FALSE(e.IsEnabled());
        // Every call on an inert effect must be harmless, and switching it on has no effect
        // because there is no emitter to switch.
        e.Update(0.1f);
        e.Draw(kiln::Matrix4());
        e.SetEnabled(true);
        e.SetPosition({1, 2});
        EXPECT_FALSE(e.IsEnabled());
    }
    // The batch is shared by all the descriptors above, so one check covers all their Draw calls.
    EXPECT_EQ(batch.CommandCount(), 0);
}

TEST_F(Effects, AMissingTextureLeavesTheContainerUntextured)
{
    Effect e;
    e.Create(&batch, "smoke");
    ASSERT_NE(e.pool, nullptr);
    EXPECT_EQ(e.pool->Texture(), nullptr);
    // The zero step gives the first particle, so Draw has something to show; a missing texture
    // does not stop it from adding its command.
    e.Update(0.0f);
    e.Update(0.1f);
    e.Draw(kiln::Matrix4());
    EXPECT_EQ(batch.CommandCount(), 1);
}

TEST_F(Effects, SwitchedOffAndOnItEmitsAtOnceAtThePositionSetLast)
{
    Effect e;
    e.Create(&batch, "hearts");
    e.SetEnabled(false);
    EXPECT_FALSE(e.IsEnabled());
    // A whole second is twice the interval of "hearts", yet nothing is born while it is off.
    e.Update(1.0f);
    EXPECT_EQ(e.pool->LiveCount(), 0);
    e.SetPosition({100, 50});
    e.SetEnabled(true);
    e.Update(0.0f);
    // Exactly one particle: the births missed while switched off are not made up.
    ASSERT_EQ(e.pool->LiveCount(), 1);
    const Particle& p = e.pool->particles[0];
    // "hearts" has a spread of 5, so a birth lies within 5 units of the position on each axis.
    EXPECT_NEAR(p.x, 100.0f, 5.0f);
    EXPECT_NEAR(p.y, 50.0f, 5.0f);
}

TEST_F(Effects, WoodSparksNeverPassFifteenAndFinishAfterSwitchingOff)
{
    Effect e;
    e.Create(&batch, "wood_spark");
    for (int i = 0; i < 30; ++i) {
        // One step of 1/30 s at an interval of 1/300 s asks for ten sparks, so the second update
        // already asks for more than the 15 slots can hold.
        e.Update(1.0f / 30.0f);
        EXPECT_LE(e.pool->LiveCount(), 15);
    }
    EXPECT_GE(e.pool->LiveCount(), 10) << "slots freed by sparks dying this update fill in the next";
    e.SetEnabled(false);
    // 31 steps are about 1.03 s, just longer than the longest spark life of 1 s, so the last spark
    // must be gone.
    for (int i = 0; i < 31; ++i)
        e.Update(1.0f / 30.0f);
    EXPECT_EQ(e.pool->LiveCount(), 0);
    EXPECT_EQ(e.pool->emitters.size(), 1u) << "a continuous emitter is never removed";
}

TEST_F(Effects, CreatingAgainFreesTheFirstContainer)
{
    Effect e;
    e.Create(&batch, "snow");
    // Half a second at 60 births per second fills part of the pool, so there are live particles
    // for the second Create to drop.
    e.Update(0.5f);
    e.Create(&batch, "fire");
    EXPECT_EQ(e.pool, nullptr);
    ASSERT_NE(e.group, nullptr);
    EXPECT_EQ(e.group->LiveCount(), 0);
    // Release brings the effect back to the inert state: no container, no emitter and a rate of 0.
    e.Release();
    EXPECT_EQ(e.group, nullptr);
    EXPECT_EQ(e.emitter, nullptr);
    EXPECT_EQ(e.rate, 0.0f);
}

// Three seconds of every preset without acceleration, from a seeded generator: each
// particle born has a life and a velocity inside its preset's ranges, and the runs give
// particles in numbers.
TEST_F(Effects, ParticlesAreBornInsideTheirPresetsRanges)
{
    EmitterRandom().state = 12345;
    int born = 0;
    for (const PresetRow& row : kPresetRows) {
        // Acceleration changes the velocity after birth, so the birth range would no longer hold:
        // a wood spark born with y at 20 is down to 12 after half a second at -16.
        if (row.acceleration.x != 0.0f || row.acceleration.y != 0.0f || row.acceleration.z != 0.0f)
            continue;
        SCOPED_TRACE(row.descriptor);
        Effect e;
        e.Create(&batch, row.descriptor);
        e.SetPosition({100, 200});
        for (int tick = 0; tick < 90; ++tick)
            e.Update(1.0f / 30.0f);
        const auto& slots = e.pool ? e.pool->particles : e.group->particles;
        for (const Particle& p : slots) {
            // A slot without a life has never held a particle and has nothing to compare.
            if (p.lifeTotal <= 0.0f)
                continue;
            ++born;
            EXPECT_GE(p.lifeTotal, row.lifeLow);
            EXPECT_LE(p.lifeTotal, row.lifeHigh);
            EXPECT_GE(p.velocity.x, row.velocityLow.x);
            EXPECT_LE(p.velocity.x, row.velocityHigh.x);
            EXPECT_GE(p.velocity.y, row.velocityLow.y);
            EXPECT_LE(p.velocity.y, row.velocityHigh.y);
            EXPECT_GE(p.velocity.z, row.velocityLow.z);
            EXPECT_LE(p.velocity.z, row.velocityHigh.z);
        }
    }
    // Slots are counted, not births, so a reused slot counts once. The bound is still low: each of
    // the three snow rows keeps about 90 particles alive, from 60 births per second and lives of
    // at least 1.5 s.
    EXPECT_GT(born, 100);
}

TEST_F(Effects, ParticlesMoveByTheirPresetVelocities)
{
    Effect e;
    e.Create(&batch, "smoke");
    e.SetPosition({0, 0});
    e.Update(0.0f);
    // A copy, not a reference, because the next Update changes the same slot.
    const Particle p = e.pool->particles[0];
    EXPECT_GE(p.velocity.y, 15.0f);
    EXPECT_LE(p.velocity.y, 20.0f);
    // Half a second is shorter than the smoke's interval of about 0.67 s and its shortest life of
    // 5 s, so slot 0 still holds the same particle.
    e.Update(0.5f);
    const Particle& q = e.pool->particles[0];
    // Smoke has no spread and no acceleration, so the particle starts at y 0 and a velocity of 16
    // would take it to 8. Its growth of 2 per second adds 1 to the size.
    EXPECT_FLOAT_EQ(q.y, p.velocity.y * 0.5f);
    EXPECT_FLOAT_EQ(q.size, p.size + 1.0f);
}

} // namespace
