#pragma once
// The handle through which a scene object owns one particle effect: a container with one
// emitter, chosen and tuned by a descriptor such as "fire" or "build_smoke=32".
#include <memory>
#include <string>

#include "scene/effects/particle_group.h"
#include "scene/effects/particle_pool.h"

// Whether the descriptor names a preset, read the way Create reads it.
bool IsEffectDescriptor(const std::string& descriptor);

class Effect
{
  public:
    Effect() = default;
    ~Effect() { Release(); }
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Replaces what the handle held; an unknown preset leaves it inert.
    void Create(kiln::RenderBatch* batch, const std::string& descriptor);
    void Update(float dt);
    void Draw(const kiln::Matrix4& view);
    void SetPosition(const kiln::vec2& point);
    void SetEnabled(bool on);
    bool IsEnabled() const { return emitter && emitter->interval != 0.0f; }
    bool Moving() const { return (pool && pool->Moving()) || (group && group->Moving()); }
    void Release();

    // The container's last active index, -1 without a container.
    int LastActiveIndex() const;

    std::unique_ptr<ParticlePool> pool;
    std::unique_ptr<ParticleGroup> group;
    ParticleEmitter* emitter = nullptr;
    float rate = 0.0f;
};
