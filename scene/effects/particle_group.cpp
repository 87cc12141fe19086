/*
 * Animates particles by age: each update walks the slots and gives every living particle the sheet
 * frame that matches the spent share of its life.
 */
#include "scene/effects/particle_group.h"

#include <cmath>

#include "scene/effects/particle_quads.h"

using namespace particle_quads;

// Row 0 has the highest v. In an 8 by 4 sheet frame 10 is column 2, row 1: u 0.25, v 0.5.
kiln::Rect ParticleGroup::FrameUV(int n) const
{
    const float u = static_cast<float>(n % columns) / static_cast<float>(columns);
    const float v = 1.0f - (frameHeight + static_cast<float>(n / columns) / static_cast<float>(rows));
    return {u, v, frameWidth, frameHeight};
}

void ParticleGroup::BuildQuad(const Particle& p, int index)
{
    const float age = p.lifeTotal > 0.0f ? 1.0f - p.life / p.lifeTotal : 1.0f;
    // Half-way through its life a particle in a 32-frame sheet shows frame 16.
    const int n = static_cast<int>(static_cast<float>(rows) * (static_cast<float>(columns) * age));
    Vec3 corners[4];
    SquareCorners(corners, {p.x, p.y, p.z}, p.size, axisA, axisB);
    WriteQuad(index, corners, FrameUV(n), kWhite);
}

void ParticleGroup::Update(float dt)
{
    Walk(dt, StepParticle, SpawnParticle, [this](const Particle& p, int i) { BuildQuad(p, i); });
}
