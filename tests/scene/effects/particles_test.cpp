/*
 * Drives the effect pools by hand: a test gives a pool an emitter, calls Update with chosen time
 * steps and reads live counts, quads and remaining emitters from the pool's fields. One Update
 * gives quads to particles already alive and spawns those newly due without one, so tests that
 * look at vertices call Update at least twice. Emitters are made with new and handed over through
 * AddEmitter; the tests do not delete them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/effects/particle_group.h"
#include "scene/effects/particle_pool.h"
#include "scene/effects/shine_pool.h"
#include "scene/effects/streak_pool.h"

namespace
{

// The timer starts full, so one particle is due in the first Update even when its step is 0.
ParticleEmitter* Continuous(float interval)
{
    auto* e = new ParticleEmitter();
    e->interval = e->timer = interval;
    return e;
}

// The count is carried by interval = 1 / count, and the emitter yields count - 1 particles, 59 for
// 60. count must not be 0. The life of 5 s outlasts the short steps of a test that counts the
// particles.
ParticleEmitter* Burst(int count)
{
    auto* e = new ParticleEmitter();
    e->flags = EMITTER_BURST;
    e->interval = e->timer = 1.0f / static_cast<float>(count);
    e->lifeLow = e->lifeHigh = 5.0f;
    return e;
}

class Particles : public ::testing::Test
{
  protected:
    // Both functions hand out a generator that outlives the test; without the reset the drawn
    // values would depend on which tests ran before.
    void SetUp() override { EmitterRandom().state = ShineRandom().state = 0; }
};

TEST_F(Particles, TheGeneratorIsTheLinearCongruenceOnFifteenBits)
{
    // state = state * 69069 + 1 (32 bits), the low 15 bits drawn: worked out by hand.
    ParticleRandom r;
    // The state keeps all 32 bits and only the drawn value is cut: 0 gives 1, then 1 * 69069 + 1 =
    // 69070, whose low 15 bits are 69070 - 65536 = 3534.
    for (const uint32_t drawn : {1u, 3534u, 1015u, 14284u, 2653u})
        EXPECT_EQ(r.NextBits(), drawn);
    ParticleRandom fraction;
    fraction.state = 12345;
    EXPECT_FLOAT_EQ(fraction.Next(), 678.0f / 32768.0f);
    ParticleRandom ranged;
    ranged.state = 12345;
    EXPECT_FLOAT_EQ(ranged.Range(2.0f, 4.0f), 2.0f + 2.0f * 678.0f / 32768.0f);
}

TEST_F(Particles, EmissionAccounting)
{
    // The timer gathers dt and pays out whole intervals: 0.05 + 0.3 = 0.35 holds three of 0.1 and
    // leaves 0.05. A burst does not wait for time to pass and gets 1 / interval - 1 at once, so
    // 1/60 gives 59 with a step of 0.
    struct Case {
        const char* what;
        int flags;
        float interval, timer, dt;
        int pending;
        float timerAfter;
    } cases[] = {
        {"due at once", 0, 0.2f, 0.2f, 0.0f, 1, 0.0f},
        {"gathers time", 0, 0.2f, 0.0f, 0.1f, 0, 0.1f},
        {"several in one step", 0, 0.1f, 0.05f, 0.3f, 3, 0.05f},
        {"interval 0 stops", 0, 0.0f, 0.0f, 1.0f, 0, 0.0f},
        {"finished and lingering", EMITTER_FINISHED | EMITTER_LINGER, 0.1f, 0.0f, 1.0f, 0, 0.0f},
        {"burst of 60", EMITTER_BURST, 1.0f / 60.0f, 0.0f, 0.0f, 59, 0.0f},
        {"burst of 30", EMITTER_BURST, 1.0f / 30.0f, 0.0f, 0.0f, 29, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmitterCounters e;
        e.flags = c.flags;
        e.interval = c.interval;
        e.timer = c.timer;
        e.Step(c.dt);
        EXPECT_EQ(e.pending, c.pending);
        EXPECT_NEAR(e.timer, c.timerAfter, 1e-5f);
    }
    EmitterCounters burst;
    burst.flags = EMITTER_BURST;
    burst.interval = 0.5f;
    // Adding a new burst of 1 / 0.5 - 1 = 1 to the one pending would give 2.
    burst.pending = 1;
    burst.Step(1.0f);
    EXPECT_EQ(burst.pending, 1) << "a burst keeps what it has still due";
}

TEST_F(Particles, AContinuousEmitterEmitsOneParticleInTheFirstUpdate)
{
    ParticlePool pool(15);
    pool.AddEmitter(Continuous(0.2f));
    pool.Update(0.0f);
    EXPECT_EQ(pool.LiveCount(), 1);
    EXPECT_EQ(pool.drawCount, 0) << "a spawned particle has no quad until the next update";
    pool.Update(0.01f);
    EXPECT_EQ(pool.drawCount, 1);
}

TEST_F(Particles, ABurstOf60GivesFiftyNineAndItsEmitterGoesTheUpdateAfter)
{
    ParticlePool pool(100);
    pool.AddEmitter(Burst(60));
    pool.Update(0.01f);
    EXPECT_EQ(pool.LiveCount(), 59);
    // Once its last particle is spawned the emitter is marked finished, but it stays listed until
    // the next Update removes it. Its particles live on without it.
    ASSERT_EQ(pool.emitters.size(), 1u);
    EXPECT_TRUE(pool.emitters[0]->flags & EMITTER_FINISHED);
    pool.Update(0.01f);
    EXPECT_TRUE(pool.emitters.empty());
    EXPECT_EQ(pool.LiveCount(), 59);
}

TEST_F(Particles, ABurstLargerThanThePoolFinishesOverSeveralUpdates)
{
    ParticlePool pool(10);
    auto* e = Burst(30);
    // With a life of 0.015 and steps of 0.01 a particle dies in the second update after its spawn,
    // which frees slots for the rest of the 29.
    e->lifeLow = e->lifeHigh = 0.015f;
    pool.AddEmitter(e);
    int spawned = 0;
    for (int i = 0; i < 20 && !pool.emitters.empty(); ++i) {
        pool.Update(0.01f);
        // live reaches 29 in a pool of 10, so for this emitter it is a running total of spawns.
        // The last value is kept because emitters[0] is gone once the list empties.
        spawned = pool.emitters.empty() ? spawned : pool.emitters[0]->live;
    }
    EXPECT_EQ(spawned, 29);
    EXPECT_TRUE(pool.emitters.empty());
}

TEST_F(Particles, AFullPoolDropsTheSurplus)
{
    ParticlePool pool(15);
    // A step of 1/30 makes about ten particles due, so the 15 slots are full after two updates.
    auto* e = Continuous(1.0f / 300.0f);
    pool.AddEmitter(e);
    for (int i = 0; i < 60; ++i) {
        pool.Update(1.0f / 30.0f);
        EXPECT_LE(pool.LiveCount(), 15);
        EXPECT_LE(e->pending, 10) << "due particles are assigned, never queued";
    }
    EXPECT_EQ(pool.LiveCount(), 15);
}

TEST_F(Particles, AParticleDyingInAnUpdateWritesAZeroSizeQuadAndFreesItsSlot)
{
    ParticlePool pool(1);
    auto* e = Continuous(0.5f);
    e->lifeLow = e->lifeHigh = 0.05f;
    e->sizeLow = e->sizeHigh = 4.0f;
    e->x = 10.0f;
    pool.AddEmitter(e);
    pool.Update(0.0f);  // spawn
    pool.Update(0.06f); // dies: a quad of size 0
    EXPECT_EQ(pool.drawCount, 1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(pool.vertices[k].x, 10.0f);
        EXPECT_FLOAT_EQ(pool.vertices[k].y, 0.0f);
    }
    EXPECT_EQ(pool.LiveCount(), 0);
    // The pool has one slot, so this spawn succeeds only if the dead particle gave it back.
    e->timer = e->interval; // one due now
    pool.Update(0.0f);
    EXPECT_EQ(pool.LiveCount(), 1);
}

TEST_F(Particles, QuadsLieAlongTheAxesAndTurnOnlyWhenSpinning)
{
    for (float spin : {0.0f, 1.0f}) {
        SCOPED_TRACE(spin);
        ParticlePool pool(1);
        auto* e = Continuous(10.0f);
        e->sizeLow = e->sizeHigh = 2.0f;
        e->lifeLow = e->lifeHigh = 10.0f;
        e->angleLow = e->angleHigh = 0.7f;
        e->spinLow = e->spinHigh = spin;
        pool.AddEmitter(e);
        pool.Update(0.0f);
        pool.particles[0].angle = 0.7f;
        pool.particles[0].spin = spin;
        pool.Update(0.0f);
        const kiln::BatchVertex* v = pool.vertices.get();
        // c0, c1, c2, c2, c1, c3 with UVs (0,0) (1,0) (0,1) (1,1).
        const float c = spin == 0.0f ? 1.0f : std::cos(0.7f), s = spin == 0.0f ? 0.0f : std::sin(0.7f);
        // The size is half the edge: the corner (-2, -2) turned by 0.7 lands near (-0.24, -2.82),
        // and without spin it stays at (-2, -2) although the angle is 0.7.
        EXPECT_NEAR(v[0].x, -2.0f * c + 2.0f * s, 1e-5f);
        EXPECT_NEAR(v[0].y, -2.0f * s - 2.0f * c, 1e-5f);
        EXPECT_NEAR(v[5].x, 2.0f * c - 2.0f * s, 1e-5f);
        EXPECT_NEAR(v[5].y, 2.0f * s + 2.0f * c, 1e-5f);
        EXPECT_EQ(v[1].u, 1.0f);
        EXPECT_EQ(v[2].v, 1.0f);
        EXPECT_EQ(v[3].x, v[2].x);
        EXPECT_EQ(v[4].x, v[1].x);
    }
}

TEST_F(Particles, ColoursFollowLifeByFadeOrGradient)
{
    Particle p;
    p.fade = true;
    p.lifeTotal = 3.0f;
    // Fading goes by the seconds left, not the share of life: 0.5 s gives 127.5, cut to 0x7F,
    // where 0.5 / 3 would give 0x2A.
    const struct {
        float life;
        uint32_t want;
    } fades[] = {{3.0f, 0xFFFFFFFFu}, {0.5f, 0x7FFFFFFFu}, {0.0f, 0x00FFFFFFu}};
    for (const auto& f : fades) {
        p.life = f.life;
        EXPECT_EQ(ParticleColor(p), f.want) << f.life;
    }
    p.fade = false;
    p.colorBirth = 0x00C5C5C5u;
    p.colorMiddle = 0xFF808080u;
    p.colorDeath = 0x00000000u;
    p.lifeTotal = 4.0f;
    // The middle colour sits at half life. With 3 of 4 s left the colour is halfway from birth to
    // middle, (0xC5 + 0x80) / 2 = 162.5, cut to 0xA2; with 1 s left it is halfway to death, 0x80 /
    // 2 = 0x40.
    const struct {
        float life;
        uint32_t want;
    } gradient[] = {{4.0f, 0x00C5C5C5u}, {2.0f, 0xFF808080u}, {1.0f, 0x7F404040u}, {3.0f, 0x7FA2A2A2u}};
    for (const auto& g : gradient) {
        p.life = g.life;
        EXPECT_EQ(ParticleColor(p), g.want) << g.life;
    }
}

TEST_F(Particles, StreaksPointAlongTheirAngleAndShortenInTheirLastSecond)
{
    StreakPool pool;
    auto* e = Continuous(10.0f);
    e->sizeLow = e->sizeHigh = 1.0f;
    e->lengthFactor = 10.0f;
    e->lifeLow = e->lifeHigh = 1.5f;
    pool.AddEmitter(e);
    pool.Update(0.0f);
    pool.Update(0.0f); // angle 0: base edge along -y, length along +x
    // This pointer is used again after the next Update, which relies on the pool writing its
    // vertices into the same buffer.
    const kiln::BatchVertex* v = pool.vertices.get();
    EXPECT_FLOAT_EQ(v[0].y, -1.0f);
    EXPECT_FLOAT_EQ(v[1].x, 10.0f);
    EXPECT_FLOAT_EQ(v[2].y, 1.0f);
    pool.particles[0].life = 1.0f;
    pool.Update(0.5f); // life 0.5: half length
    EXPECT_FLOAT_EQ(v[1].x, 5.0f);
}

TEST_F(Particles, GroupFramesRunThroughTheSheetRowByRow)
{
    ParticleGroup g;
    g.columns = 8;
    g.rows = 4;
    g.frameWidth = 0.125f;
    g.frameHeight = 0.25f;
    // Rows run from high v to low: v = 1 - (row + 1) * 0.25. Frame 8 is column 0 of row 1, so v =
    // 0.5; frame 31 is column 7 of row 3, so v = 0.
    const struct {
        int n;
        float u, v;
    } cases[] = {
        {0, 0.0f, 0.75f}, {1, 0.125f, 0.75f}, {7, 0.875f, 0.75f}, {8, 0.0f, 0.5f}, {31, 0.875f, 0.0f}};
    for (const auto& c : cases) {
        const kiln::Rect uv = g.FrameUV(c.n);
        EXPECT_FLOAT_EQ(uv.x, c.u) << c.n;
        EXPECT_FLOAT_EQ(uv.y, c.v) << c.n;
        EXPECT_FLOAT_EQ(uv.w, 0.125f);
    }
}

TEST_F(Particles, ALingeringShineEmitterStaysUntilItsLastRayDies)
{
    ShinePool rays;
    auto* e = new ShineEmitter();
    e->interval = e->timer = 100.0f;
    e->lifeLow = e->lifeHigh = 1.0f;
    e->x = 5.0f;
    rays.AddEmitter(e);
    rays.Update(0.0f);
    EXPECT_EQ(e->live, 1);
    e->flags |= EMITTER_FINISHED;
    rays.Update(0.5f);
    ASSERT_EQ(rays.emitters.size(), 1u);
    e->x = 50.0f;
    rays.Update(0.1f);
    EXPECT_EQ(rays.particles[0].x, 50.0f) << "rays follow their emitter";
    rays.Update(0.5f); // the ray dies
    // e may still be read here, because the emitter is removed one Update after its last ray has
    // died.
    EXPECT_EQ(e->live, 0);
    EXPECT_EQ(rays.emitters.size(), 1u);
    rays.Update(0.1f);
    EXPECT_TRUE(rays.emitters.empty());
}

TEST_F(Particles, RayBrightnessRisesHoldsAndFalls)
{
    ShinePool rays;
    auto* e = new ShineEmitter();
    e->interval = e->timer = 100.0f;
    e->lifeLow = e->lifeHigh = 2.0f;
    rays.AddEmitter(e);
    rays.Update(0.0f);
    // With a life of 2 s the ray brightens over the first 0.5 s and darkens over the last 0.25 s.
    // At 1.7 s there is 0.3 s left, still full; at 1.9 s it is 0.1 / 0.25 * 255 = 102 = 0x66.
    const struct {
        float dt;
        uint32_t grey;
    } steps[] = {{0.25f, 0x7F}, {0.25f, 0xFF}, {1.0f, 0xFF}, {0.2f, 0xFF}, {0.2f, 0x66}};
    for (const auto& s : steps) {
        rays.Update(s.dt);
        const uint32_t c = rays.vertices[0].color;
        EXPECT_EQ(c >> 24, 0xFFu);
        EXPECT_EQ((c >> 16) & 0xFF, c & 0xFF);
        EXPECT_NEAR(static_cast<int>(c & 0xFF), static_cast<int>(s.grey), 1)
            << "life " << rays.particles[0].life;
    }
    EXPECT_GE(rays.particles[0].v, 0.0f);
    EXPECT_LE(rays.particles[0].v, 1.0f);
}

TEST_F(Particles, ClearDeletesEmittersAndKillsParticles)
{
    ParticlePool pool(20);
    pool.AddEmitter(Continuous(0.01f));
    pool.Update(0.05f);
    ASSERT_GT(pool.LiveCount(), 0);
    pool.Clear();
    EXPECT_TRUE(pool.emitters.empty());
    EXPECT_EQ(pool.LiveCount(), 0);
    EXPECT_EQ(pool.lastActive, 0);
    pool.Update(0.05f);
    EXPECT_EQ(pool.drawCount, 0);
}

TEST_F(Particles, DrawCopiesTheBuiltQuadsIntoTheBatch)
{
    // Declared before the pool, which keeps a plain pointer to it, so the batch is destroyed last.
    kiln::RenderBatch batch;
    ParticlePool pool(5);
    pool.batch = &batch;
    pool.AddEmitter(Continuous(0.01f));
    pool.Update(0.03f);
    pool.Update(0.001f);
    ASSERT_GT(pool.drawCount, 0);
    kiln::Matrix4 view;
    view.SetScale(2.0f, 3.0f, 1.0f);
    pool.Draw(view);
    ASSERT_EQ(batch.CommandCount(), 1);
    EXPECT_EQ(batch.Command(0).count, pool.drawCount * 6);
    EXPECT_EQ(pool.axisA.x, 2.0f);
    EXPECT_EQ(pool.axisB.y, 3.0f);
}

} // namespace
