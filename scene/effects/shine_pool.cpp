/*
 * Keeps the quads of the sun rays current: an update steps and spawns rays through the inherited
 * walk, then rebuilds a ray's quad from its angle, size and age.
 */
#include "scene/effects/shine_pool.h"

#include <cmath>

#include "scene/effects/particle_quads.h"

using namespace particle_quads;

void ShinePool::BuildQuad(const ShineParticle& ray, int index)
{
    const float c = std::cos(ray.angle), s = std::sin(ray.angle);
    const Vec3 w = Scale(Sub(Scale(axisA, s), Scale(axisB, c)), ray.width);
    const Vec3 l = Scale(Add(Scale(axisA, c), Scale(axisB, s)), ray.length);
    Vec3 corners[4];
    StreakCorners(corners, {ray.x, ray.y, ray.z}, w, l);
    const float elapsed = ray.lifeTotal - ray.life;
    float a = 1.0f;
    // Brightness climbs over the first half second and falls over the last quarter, so 0.25 s
    // after birth and 0.125 s before the end both give 0.5. The colour dims while alpha stays 1.
    if (elapsed < 0.5f)
        a = 2.0f * elapsed;
    else if (ray.life < 0.25f)
        a = 4.0f * ray.life;
    WriteQuad(index, corners, {ray.u, ray.v, ray.du, ray.dv}, kiln::PackColor(a, a, a, 1.0f));
}

void ShinePool::Update(float dt)
{
    Walk(
        dt, [](ShineParticle& ray, float step) { ray.Step(step); }, SpawnShine,
        [this](const ShineParticle& ray, int i) { BuildQuad(ray, i); });
}

// Rays keep their place once their emitter is gone instead of following a deleted record.
void ShinePool::OnEmitterRemoved(ShineEmitter* emitter)
{
    for (ShineParticle& ray : particles)
        if (ray.emitter == emitter)
            ray.emitter = nullptr;
}
