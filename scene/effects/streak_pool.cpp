/*
 * Turns moving particles into streak quads that start at the particle and run along its angle,
 * rebuilt during the update walk.
 */
#include "scene/effects/streak_pool.h"

#include <cmath>

#include "scene/effects/particle_quads.h"

using namespace particle_quads;

void StreakPool::BuildStreak(const Particle& p, int index)
{
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    float h = p.size * p.lengthFactor;
    // With size 0.7 and factor 60 a streak is 42 long, and 21 with half a second left.
    if (p.life <= 1.0f)
        h *= p.life;
    const Vec3 w = Scale(Sub(Scale(axisA, s), Scale(axisB, c)), p.size);
    const Vec3 l = Scale(Add(Scale(axisA, c), Scale(axisB, s)), h);
    Vec3 corners[4];
    StreakCorners(corners, {p.x, p.y, p.z}, w, l);
    WriteQuad(index, corners, FullUV(), kWhite);
}

void StreakPool::Update(float dt)
{
    Walk(dt, StepParticle, SpawnParticle, [this](const Particle& p, int i) { BuildStreak(p, i); });
}
