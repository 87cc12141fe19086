#pragma once
// What the skeleton, the witch and the succubus share: the workers they look at, the facing
// of a directional sprite, and the shared gait and hit test of their Parts.
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "scene/base/base_widget.h"

class cEnemy;
class cMan;
class cObject;
class cWorker;
class OnceWait;

// The workers of the units' layer, in scene order.
ObjectList LayerWorkers(cEnemy& enemy);

float DistanceBetween(const cObject& a, const cObject& b);
// A direction to play a directional sprite toward; toward the viewer when there is none.
kiln::vec2 FacingOf(const kiln::vec2& direction);
// The normalised direction from the enemy to its target; toward the viewer without one.
kiln::vec2 FacingTarget(const cEnemy& enemy);
// The object was removed from the level or is listed for removal.
bool IsGone(const cObject* object);
// A worker that waits in a plant's seat or is cut off from home: no enemy hunts it.
bool IsSeatedOrStranded(const cObject* worker);
// The worker may still be scared by the enemy: available and not already fleeing from it.
bool MayScare(cWorker& worker, const cObject* enemy);

// Starts the mover at the speed the current sprite key gives: the speed for a walking key;
// for any other the walker stands where its path begins.
int StartWalkOrStand(cMan& man, float walkSpeed);
// State 2 of the witch and the succubus: the appear animation once while fresh, with its
// sound, else the walk toward the movement direction. True when the appear plays.
bool EnterWalking(cEnemy& enemy, OnceWait& wait, const char* appearSound);
// The end of an animation in state 2: after the appear the walk loops; either way she
// chooses again.
void EndWalkingAnimation(cEnemy& enemy);
// The end of an animation of the witch or the succubus: the walk's as above, the cast's
// through her own end of a cast, the death's by her removal.
void EndCasterAnimation(cEnemy& caster, const std::function<void()>& castDone);
// The thirteen sprites of the witch and the succubus: "appear0" and the walk, magic and death
// families in the four directions, from the sprites of the prefix.
void AddCasterSprites(cObject& caster, const std::string& prefix);
