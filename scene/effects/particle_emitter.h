#pragma once
// The records of the particle engine: emitters with their emission accounting, the
// particles they spawn, and the sun-ray emitters and rays; plus the two small random
// generators particle spawning draws from (apart from the game's own generator).
#include <cstdint>

namespace kiln
{
class RenderBatch;
} // namespace kiln

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The unit vector of v; the zero vector stays zero.
Vec3 Vec3Normalize(const Vec3& v);

class ParticleRandom
{
  public:
    // The next value in 0..1 (15 bits).
    float Next() { return static_cast<float>(NextBits()) / 32768.0f; }
    float Range(float low, float high) { return low + (high - low) * Next(); }
    uint32_t NextBits()
    {
        state = state * 69069u + 1u;
        return state & 0x7FFFu;
    }

    uint32_t state = 0;
};

// The generator of pool, group and streak spawns, and the one of sun-ray spawns.
ParticleRandom& EmitterRandom();
ParticleRandom& ShineRandom();

enum EmitterFlags : int { EMITTER_FINISHED = 1, EMITTER_LINGER = 2, EMITTER_BURST = 4 };

// The head every emitter kind shares: when particles are due and when the emitter goes.
struct EmitterCounters {
    float timer = 0.0f;
    int flags = 0;
    int pending = 0;
    int live = 0;
    float interval = 0.0f;

    void Step(float dt);
    // Finished, and for a lingering emitter also without live particles.
    bool IsSpent() const;
    // The bookkeeping after one spawn.
    void CountSpawn();
};

struct Particle {
    float life = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float lifeTotal = 0.0f;
    float size = 0.0f;
    float lengthFactor = 0.0f;
    float growth = 0.0f;
    Vec3 velocity;
    Vec3 acceleration;
    bool fade = false;
    uint32_t colorBirth = 0, colorMiddle = 0, colorDeath = 0;
    float angle = 0.0f;
    float spin = 0.0f;

    void Step(float dt);
};

struct ParticleEmitter : EmitterCounters {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float spread = 0.0f;
    float lifeLow = 1.0f, lifeHigh = 2.0f;
    float sizeLow = 1.0f, sizeHigh = 1.0f;
    float lengthFactor = 1.0f;
    float growth = 0.0f;
    Vec3 velocityLow, velocityHigh;
    Vec3 acceleration;
    bool fade = true;
    uint32_t colorBirth = 0xFFFFFFFFu, colorMiddle = 0xFFFFFFFFu, colorDeath = 0xFFFFFFFFu;
    float angleLow = 0.0f, angleHigh = 0.0f;
    float spinLow = 0.0f, spinHigh = 0.0f;

    // One particle per 1/rate seconds, the first at the next update.
    void SetRate(float rate);
    void SetVelocityRange(const Vec3& low, const Vec3& high);
    void Spawn(Particle& particle);
};

struct ShineEmitter : EmitterCounters {
    ShineEmitter() { flags = EMITTER_LINGER; }

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float length = 100.0f;
    float width = 10.0f;
    float widthGrowth = 5.0f;
    float angleLow = 0.0f, angleHigh = 6.2831855f;
    float spinLow = 0.0f, spinHigh = 0.0f;
    float lifeLow = 1.0f, lifeHigh = 2.0f;
};

struct ShineParticle {
    float life = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ShineEmitter* emitter = nullptr;
    float lifeTotal = 0.0f;
    float angle = 0.0f;
    float spin = 0.0f;
    float length = 0.0f;
    float width = 0.0f;
    float widthGrowth = 0.0f;
    float u = 0.0f, v = 0.0f, du = 0.0f, dv = 0.0f;

    // Lowers the life itself; the ray follows its emitter.
    void Step(float dt);
};

void SpawnShine(ShineEmitter& emitter, ShineParticle& ray);
