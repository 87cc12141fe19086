#pragma once
#include "scene/effects/particle_pool.h"

// Fifteen particles each showing the frame of a sprite sheet its age calls for.
class ParticleGroup : public ParticleStore<Particle, ParticleEmitter>
{
  public:
    ParticleGroup() : ParticleStore(15) {}

    void Update(float dt);
    kiln::Rect FrameUV(int n) const;

    int columns = 1;
    int rows = 1;
    float frameWidth = 1.0f;
    float frameHeight = 1.0f;

  private:
    void BuildQuad(const Particle& p, int index);
};
