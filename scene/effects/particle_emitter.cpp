/*
 * Holds the timing and motion rules of particles and sun rays. On each update a container asks an
 * emitter's Step how many particles are due, then fills free slots through a spawn function, which
 * calls CountSpawn to settle the account. Spawning copies the emitter's settings, so later changes
 * to them reach only new particles.
 */
#include "scene/effects/particle_emitter.h"

#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;
} // namespace

Vec3 Vec3Normalize(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0.0f)
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

// Starts from state 0, so its sequence repeats on every run; the separate ray generator keeps ray
// spawns from shifting it.
ParticleRandom& EmitterRandom()
{
    static ParticleRandom generator;
    return generator;
}

ParticleRandom& ShineRandom()
{
    static ParticleRandom generator;
    return generator;
}

void EmitterCounters::Step(float dt)
{
    if (((flags & EMITTER_FINISHED) && (flags & EMITTER_LINGER)) || interval == 0.0f) {
        pending = 0;
        return;
    }
    if (flags & EMITTER_BURST) {
        // A burst owes 1 / interval particles, 4 for 0.25. What finds no free slot stays pending
        // for later updates.
        if (pending == 0) {
            const float count = 1.0f / interval;
            pending = static_cast<int>(count);
        }
        return;
    }
    const float t = timer + dt;
    // The remainder carries over: interval 0.25, timer 0.125 and dt 0.5 give 2 particles and leave
    // 0.125. Pending is overwritten, so particles that found no slot last time are dropped.
    const int n = static_cast<int>(t / interval);
    pending = n;
    timer = t - interval * static_cast<float>(n);
}

bool EmitterCounters::IsSpent() const
{
    if (!(flags & EMITTER_FINISHED))
        return false;
    return !(flags & EMITTER_LINGER) || live == 0;
}

void EmitterCounters::CountSpawn()
{
    const int before = pending;
    pending -= 1;
    live += 1;
    // The burst's last particle finishes the emitter, and the container removes it once IsSpent
    // agrees.
    if ((flags & EMITTER_BURST) && before == 1)
        flags |= EMITTER_FINISHED;
}

// Velocity changes before position: at y speed 30, acceleration -16 and dt 0.5 the speed becomes
// 22 and y gains 11. Life is not touched here.
void Particle::Step(float dt)
{
    velocity.x += acceleration.x * dt;
    velocity.y += acceleration.y * dt;
    velocity.z += acceleration.z * dt;
    x += velocity.x * dt;
    y += velocity.y * dt;
    z += velocity.z * dt;
    size += growth * dt;
    if (size < 0.0f)
        size = 0.0f;
    angle += spin * dt;
}

void ParticleEmitter::SetRate(float rate)
{
    interval = rate == 0.0f ? 0.0f : 1.0f / rate;
    timer = interval;
}

void ParticleEmitter::SetVelocityRange(const Vec3& low, const Vec3& high)
{
    velocityLow = low;
    velocityHigh = high;
}

void ParticleEmitter::Spawn(Particle& p)
{
    ParticleRandom& r = EmitterRandom();
    // The range must stay above 0, because a slot whose life is 0 counts as free.
    p.lifeTotal = p.life = r.Range(lifeLow, lifeHigh);
    p.size = r.Range(sizeLow, sizeHigh);
    p.z = z;
    if (spread == 0.0f) {
        p.x = x;
        p.y = y;
    } else {
        // Maps 0..1 to either side of the emitter: a draw of 0.75 with spread 32 gives +16.
        p.y = y + (r.Next() - 0.5f) * 2.0f * spread;
        p.x = x + (r.Next() - 0.5f) * 2.0f * spread;
    }
    p.velocity.z = r.Range(velocityLow.z, velocityHigh.z);
    p.velocity.y = r.Range(velocityLow.y, velocityHigh.y);
    p.velocity.x = r.Range(velocityLow.x, velocityHigh.x);
    p.lengthFactor = lengthFactor;
    p.growth = growth;
    p.acceleration = acceleration;
    p.fade = fade;
    p.colorBirth = colorBirth;
    p.colorMiddle = colorMiddle;
    p.colorDeath = colorDeath;
    p.angle = r.Range(angleLow, angleHigh);
    p.spin = r.Range(spinLow, spinHigh);
    CountSpawn();
}

void ShineParticle::Step(float dt)
{
    life -= dt;
    if (emitter) {
        x = emitter->x;
        y = emitter->y;
        z = emitter->z;
    }
    if (life <= 0.0f) {
        width = 0.0f;
        // Containers step only living rays, so each death is counted once; a finished lingering
        // emitter waits for this count to reach 0.
        if (emitter)
            emitter->live -= 1;
        return;
    }
    angle += spin * dt;
    if (angle >= kTwoPi)
        angle = 0.0f;
    else if (angle <= 0.0f)
        angle = kTwoPi;
    width += widthGrowth * dt;
}

void SpawnShine(ShineEmitter& e, ShineParticle& ray)
{
    ParticleRandom& r = ShineRandom();
    ray.lifeTotal = ray.life = r.Range(e.lifeLow, e.lifeHigh);
    ray.angle = r.Range(e.angleLow, e.angleHigh);
    ray.spin = r.Range(e.spinLow, e.spinHigh);
    ray.length = r.Range(e.length / 2.0f, e.length);
    ray.width = e.width;
    ray.widthGrowth = e.widthGrowth;
    // The ray reads its emitter on every step, so the emitter must outlive it.
    ray.emitter = &e;
    ray.x = e.x;
    ray.y = e.y;
    ray.z = e.z;
    ray.u = 0.0f;
    ray.du = 1.0f;
    ray.dv = 0.125f;
    ray.v = static_cast<float>(r.NextBits() % 9u) * 0.125f;
    e.CountSpawn();
}
