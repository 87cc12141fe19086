#pragma once
#include "scene/effects/particle_pool.h"

// Rain: streaks along each particle's angle, shortening over their last second.
class StreakPool : public ParticlePool
{
  public:
    StreakPool() : ParticlePool(550) {}
    void Update(float dt) override;

  private:
    void BuildStreak(const Particle& p, int index);
};
