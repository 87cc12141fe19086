#include "scene/effects/particle_pool.h"

#include <algorithm>
#include <cmath>

namespace
{

Vec3 Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Scale(const Vec3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The corners P -/+ s R -/+ s U.
void SquareCorners(Vec3 c[4], const Vec3& p, float s, const Vec3& r, const Vec3& u)
{
    const Vec3 sr = Scale(r, s), su = Scale(u, s);
    c[0] = Sub(Sub(p, sr), su);
    c[1] = Sub(Add(p, sr), su);
    c[2] = Add(Sub(p, sr), su);
    c[3] = Add(Add(p, sr), su);
}

// The base edge P +/- W and the far edge at L from it.
void StreakCorners(Vec3 c[4], const Vec3& p, const Vec3& w, const Vec3& l)
{
    c[0] = Add(p, w);
    c[1] = Add(Add(p, w), l);
    c[2] = Sub(p, w);
    c[3] = Add(Sub(p, w), l);
}

uint8_t ByteOf(uint32_t color, int shift)
{
    return static_cast<uint8_t>((color >> shift) & 0xFFu);
}

uint32_t Blend(float a, uint32_t first, float b, uint32_t second)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float value = a * ByteOf(first, shift) + b * ByteOf(second, shift);
        const int byte = std::clamp(static_cast<int>(value), 0, 255);
        out |= static_cast<uint32_t>(byte) << shift;
    }
    return out;
}

const kiln::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};
constexpr uint32_t kWhite = 0xFFFFFFFFu;

} // namespace

uint32_t ParticleColor(const Particle& p)
{
    if (p.fade) {
        const float alpha = std::clamp(p.life, 0.0f, 1.0f) * 255.0f;
        return static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu;
    }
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
    WriteQuad(index, corners, kFullUV, ParticleColor(p));
}

namespace
{
// The step every Particle slot takes: a particle whose life runs out keeps its slot for
// this update with a zero-size quad.
void StepParticle(Particle& p, float dt)
{
    p.life -= dt;
    if (p.life <= 0.0f)
        p.size = 0.0f;
    else
        p.Step(dt);
}

void SpawnParticle(ParticleEmitter& e, Particle& p)
{
    e.Spawn(p);
}
} // namespace

void ParticlePool::Update(float dt)
{
    Walk(dt, StepParticle, SpawnParticle, [this](const Particle& p, int i) { BuildQuad(p, i); });
}

void ParticlePool::Draw(const kiln::Matrix4& view)
{
    SetAxes(view);
    CopyToBatch();
}

void StreakPool::BuildStreak(const Particle& p, int index)
{
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    float h = p.size * p.lengthFactor;
    if (p.life <= 1.0f)
        h *= p.life;
    const Vec3 w = Scale(Sub(Scale(axisA, s), Scale(axisB, c)), p.size);
    const Vec3 l = Scale(Add(Scale(axisA, c), Scale(axisB, s)), h);
    Vec3 corners[4];
    StreakCorners(corners, {p.x, p.y, p.z}, w, l);
    WriteQuad(index, corners, kFullUV, kWhite);
}

void StreakPool::Update(float dt)
{
    Walk(dt, StepParticle, SpawnParticle, [this](const Particle& p, int i) { BuildStreak(p, i); });
}

kiln::Rect ParticleGroup::FrameUV(int n) const
{
    const float u = static_cast<float>(n % columns) / static_cast<float>(columns);
    const float v = 1.0f - (frameHeight + static_cast<float>(n / columns) / static_cast<float>(rows));
    return {u, v, frameWidth, frameHeight};
}

void ParticleGroup::BuildQuad(const Particle& p, int index)
{
    const float age = p.lifeTotal > 0.0f ? 1.0f - p.life / p.lifeTotal : 1.0f;
    const int n = static_cast<int>(static_cast<float>(rows) * (static_cast<float>(columns) * age));
    Vec3 corners[4];
    SquareCorners(corners, {p.x, p.y, p.z}, p.size, axisA, axisB);
    WriteQuad(index, corners, FrameUV(n), kWhite);
}

void ParticleGroup::Update(float dt)
{
    Walk(dt, StepParticle, SpawnParticle, [this](const Particle& p, int i) { BuildQuad(p, i); });
}

void ParticleGroup::Draw(const kiln::Matrix4& view)
{
    SetAxes(view);
    CopyToBatch();
}

void ShinePool::BuildQuad(const ShineParticle& ray, int index)
{
    const float c = std::cos(ray.angle), s = std::sin(ray.angle);
    const Vec3 w = Scale(Sub(Scale(axisA, s), Scale(axisB, c)), ray.width);
    const Vec3 l = Scale(Add(Scale(axisA, c), Scale(axisB, s)), ray.length);
    Vec3 corners[4];
    StreakCorners(corners, {ray.x, ray.y, ray.z}, w, l);
    const float elapsed = ray.lifeTotal - ray.life;
    float a = 1.0f;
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
