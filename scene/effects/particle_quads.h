#pragma once
// The arithmetic the particle containers share: corners of square and streak quads, and
// the step and spawn every Particle slot takes.
#include "engine/core/geometry.h"
#include "scene/effects/particle_emitter.h"

namespace particle_quads
{

inline Vec3 Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vec3 Scale(const Vec3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

inline Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The corners P -/+ s R -/+ s U.
inline void SquareCorners(Vec3 c[4], const Vec3& p, float s, const Vec3& r, const Vec3& u)
{
    const Vec3 sr = Scale(r, s), su = Scale(u, s);
    c[0] = Sub(Sub(p, sr), su);
    c[1] = Sub(Add(p, sr), su);
    c[2] = Add(Sub(p, sr), su);
    c[3] = Add(Add(p, sr), su);
}

// The base edge P +/- W and the far edge at L from it.
inline void StreakCorners(Vec3 c[4], const Vec3& p, const Vec3& w, const Vec3& l)
{
    c[0] = Add(p, w);
    c[1] = Add(Add(p, w), l);
    c[2] = Sub(p, w);
    c[3] = Add(Sub(p, w), l);
}

// The step every Particle slot takes: a particle whose life runs out keeps its slot for
// this update with a zero-size quad.
inline void StepParticle(Particle& p, float dt)
{
    p.life -= dt;
    if (p.life <= 0.0f)
        p.size = 0.0f;
    else
        p.Step(dt);
}

inline void SpawnParticle(ParticleEmitter& e, Particle& p)
{
    e.Spawn(p);
}

inline kiln::Rect FullUV()
{
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

inline constexpr uint32_t kWhite = 0xFFFFFFFFu;

} // namespace particle_quads
