#pragma once
// The shells that towers and the tank fire: each flies in a straight line at a fixed speed
// toward where its target stood when it was fired, and hits that object wherever it is
// on arrival. Also the once-played blasts and flashes that go with them.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "scene/effects/animated_sprite.h"
#include "scene/objects/linear_mover.h"

class cObject;

struct Shell {
    cObject* target = nullptr;
    LinearMover mover;
};

inline constexpr float kShellSpeed = 800.0f;

// A shell from the muzzle toward the target's position at this moment.
void LaunchShell(std::vector<Shell>& shells, const kiln::vec2& muzzle, cObject* target);

// Neither gone nor removed from its scene.
bool ShellTargetStands(const cObject* target);

// Moves every shell by dt; those that arrive hit their target (one that was removed in the
// meantime takes no hit) and leave the list.
template <class Hit> void StepShells(std::vector<Shell>& shells, float dt, Hit hit)
{
    for (size_t k = 0; k < shells.size();) {
        Shell& shell = shells[k];
        // A shell fired from point blank has no flight and lands at once.
        if (shell.mover.Step(dt) == LinearMover::MOVING) {
            ++k;
            continue;
        }
        cObject* target = shell.target;
        shells.erase(shells.begin() + static_cast<std::ptrdiff_t>(k));
        if (ShellTargetStands(target))
            hit(target);
    }
}

// Each shell's sprite at its point, at a third of its size.
void DrawShells(const std::vector<Shell>& shells, AnimatedSprite& sprite, uint32_t color,
                kiln::RenderBatch* batch);

// Starts the sprite once from its first frame; one with under two frames has nothing to
// play and stays stopped.
void PlayOnce(AnimatedSprite& sprite);
bool IsPlaying(const AnimatedSprite& sprite);
