#pragma once
#include "scene/effects/particle_pool.h"

// Sun rays following their emitters, brightening in and fading out.
class ShinePool : public ParticleStore<ShineParticle, ShineEmitter>
{
  public:
    ShinePool() : ParticleStore(30) {}

    void Update(float dt);

  protected:
    void OnEmitterRemoved(ShineEmitter* emitter) override;

  private:
    void BuildQuad(const ShineParticle& ray, int index);
};
