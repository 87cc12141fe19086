/*
 * Draws plain particles as textured quads tinted by remaining life. Update passes the shared walk
 * its step, spawn and quad functions; a particle spawned in one update gets its first quad in the
 * next.
 */
#include "scene/effects/particle_pool.h"

#include <algorithm>
#include <cmath>

#include "scene/effects/particle_quads.h"

using namespace particle_quads;

namespace
{

uint8_t ByteOf(uint32_t color, int shift)
{
    return static_cast<uint8_t>((color >> shift) & 0xFFu);
}

uint32_t Blend(float a, uint32_t first, float b, uint32_t second)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float value = a * ByteOf(first, shift) + b * ByteOf(second, shift);
        // Weights can leave 0..1 when life is below 0; without the clamp a negative value would
        // spill into the other bytes.
        const int byte = std::clamp(static_cast<int>(value), 0, 255);
        out |= static_cast<uint32_t>(byte) << shift;
    }
    return out;
}

} // namespace

uint32_t ParticleColor(const Particle& p)
{
    if (p.fade) {
        const float alpha = std::clamp(p.life, 0.0f, 1.0f) * 255.0f;
        return static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu;
    }
    // Runs from 2 at birth to 0 at death, with the middle colour at 1: life 3 of 4 gives 1.5, half
    // birth and half middle.
    const float t = p.lifeTotal > 0.0f ? 2.0f * p.life / p.lifeTotal : 0.0f;
    if (t > 1.0f)
        return Blend(t - 1.0f, p.colorBirth, 2.0f - t, p.colorMiddle);
    return Blend(t, p.colorMiddle, 1.0f - t, p.colorDeath);
}

void ParticlePool::BuildQuad(const Particle& p, int index)
{
    Vec3 r = axisA, u = axisB;
    if (p.spin != 0.0f) {
        const float c = std::cos(p.angle), s = std::sin(p.angle);
        r = Add(Scale(axisA, c), Scale(axisB, s));
        u = Add(Scale(axisA, -s), Scale(axisB, c));
    }
    Vec3 corners[4];
    SquareCorners(corners, {p.x, p.y, p.z}, p.size, r, u);
    WriteQuad(index, corners, FullUV(), ParticleColor(p));
}

void ParticlePool::Update(float dt)
{
    Walk(dt, StepParticle, SpawnParticle, [this](const Particle& p, int i) { BuildQuad(p, i); });
}
