#pragma once
// The four particle containers. Each owns its emitters and a fixed array of particle
// slots; an update runs the emitters, steps and spawns particles in place and rebuilds the
// quads, so drawing is one block copy.
#include <memory>
#include <vector>

#include "scene/effects/particle_mesh.h"

// The walk every container kind shares; Kind supplies the per-slot behaviour.
template <class ParticleT, class EmitterT> class ParticleStore : public ParticleMesh
{
  public:
    explicit ParticleStore(int capacity_) : ParticleMesh(capacity_), particles(static_cast<size_t>(capacity_))
    {
    }

    // Takes ownership; returns the emitter's index in the list.
    int AddEmitter(EmitterT* emitter)
    {
        emitters.emplace_back(emitter);
        return static_cast<int>(emitters.size()) - 1;
    }
    void Clear()
    {
        emitters.clear();
        for (ParticleT& p : particles)
            p.life = 0.0f;
        lastActive = 0;
    }
    // Whether an update can change what is drawn: particles drawn, or emitters to spawn.
    bool Moving() const { return drawCount > 0 || !emitters.empty(); }
    int LiveCount() const
    {
        int n = 0;
        for (const ParticleT& p : particles)
            n += p.life > 0.0f;
        return n;
    }

    int lastActive = 0;
    std::vector<std::unique_ptr<EmitterT>> emitters;
    std::vector<ParticleT> particles;

  protected:
    // One simulation step; `live` steps a live slot (true when it still lives), `spawn`
    // fills a dead one and `quad` writes a slot's quad at a draw position.
    template <class Live, class Spawn, class Build> void Walk(float dt, Live live, Spawn spawn, Build quad);
    virtual void OnEmitterRemoved(EmitterT*) {}

  private:
    // The emitters with particles due in the current update; kept to reuse its storage.
    std::vector<EmitterT*> due_;
};

template <class ParticleT, class EmitterT>
template <class Live, class Spawn, class Build>
void ParticleStore<ParticleT, EmitterT>::Walk(float dt, Live live, Spawn spawn, Build quad)
{
    drawCount = 0;
    due_.clear();
    for (auto it = emitters.begin(); it != emitters.end();) {
        if ((*it)->IsSpent()) {
            OnEmitterRemoved(it->get());
            it = emitters.erase(it);
            continue;
        }
        (*it)->Step(dt);
        if ((*it)->pending > 0)
            due_.push_back(it->get());
        ++it;
    }
    size_t dueFirst = 0;
    const int previousLast = lastActive;
    int last = -1;
    for (int i = 0; i < capacity; ++i) {
        ParticleT& p = particles[static_cast<size_t>(i)];
        if (p.life > 0.0f) {
            live(p, dt);
            quad(p, drawCount++);
            last = i;
        } else if (dueFirst < due_.size()) {
            EmitterT* e = due_[dueFirst];
            spawn(*e, p);
            last = i;
            if (e->pending <= 0)
                ++dueFirst;
        } else if (i >= previousLast) {
            break;
        }
    }
    lastActive = last < 0 ? 0 : last;
}

class ParticlePool : public ParticleStore<Particle, ParticleEmitter>
{
  public:
    explicit ParticlePool(int capacity_) : ParticleStore(capacity_) {}

    virtual void Update(float dt);

  protected:
    void BuildQuad(const Particle& p, int index);
};

// The colour of a pool particle: alpha by remaining life, or the three-colour gradient.
uint32_t ParticleColor(const Particle& p);
