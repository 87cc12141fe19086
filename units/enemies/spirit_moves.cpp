/*
 * Holds the steps that several enemies repeat: finding workers, facing, starting to walk or stand,
 * and ending an animation. The sprite key links them, because StartWalkOrStand reads from its
 * beginning whether the enemy may move. EnterWalking can therefore hold an enemy still with an
 * appear sprite, and EndWalkingAnimation frees it by putting a walk sprite in place.
 */
#include "units/enemies/spirit_moves.h"

#include <algorithm>
#include <limits>

#include "engine/sound/sound.h"
#include "scene/base/base_widget.h"
#include "units/enemies/enemy.h"
#include "units/enemies/once_wait.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kShortest = 1.1920929e-7f;
constexpr int kUnitLayer = 6;

} // namespace

ObjectList LayerWorkers(cEnemy& enemy)
{
    ObjectList workers;
    enemy.owner->FindObjectsByType(workers, UNIT_WORKER, kUnitLayer);
    return workers;
}

float DistanceBetween(const cObject& a, const cObject& b)
{
    return (a.GetPosition() - b.GetPosition()).Length();
}

vec2 FacingOf(const vec2& direction)
{
    if (direction.Length() < kShortest)
        return {0.0f, -1.0f};
    return direction;
}

vec2 FacingTarget(const cEnemy& enemy)
{
    if (!enemy.target)
        return FacingOf({});
    vec2 toward = enemy.target->GetPosition() - enemy.GetPosition();
    toward.Normalize();
    return FacingOf(toward);
}

// A mover without speed reaches its goal at once, also when the segment was set up while the
// walker stood: each walk starts again from the segment's start. Held there with no end in
// time, a standing walker stays on its path until its next walk starts.
int StartWalkOrStand(cMan& man, float walkSpeed)
{
    LinearMover& mover = man.mover;
    mover.current = mover.from;
    // Only the start of the key counts: "walk2" moves, while "lost_hand2" and "appear0" stand.
    if (man.GetSpriteName().rfind("walk", 0) == 0) {
        mover.speed = walkSpeed;
        mover.Start(mover.to);
        return mover.IsMoving() ? 1 : 0;
    }
    mover.speed = 0.0f;
    mover.elapsed = 0.0f;
    mover.duration = std::numeric_limits<float>::infinity();
    return 0;
}

bool EnterWalking(cEnemy& enemy, OnceWait& wait, const char* appearSound)
{
    if (!enemy.fresh) {
        enemy.PlayDirectional("walk", FacingOf(enemy.GetDirection()), kiln::ANIM_LOOP_FORWARD);
        return false;
    }
    enemy.PlaySprite("appear0", kiln::ANIM_FORWARD_ONCE);
    // The wait reads the frame count of the sprite now on the enemy, so it must come after
    // PlaySprite.
    wait.Started(enemy);
    kiln::PlaySoundOnce(appearSound);
    return true;
}

void EndWalkingAnimation(cEnemy& enemy)
{
    if (enemy.GetSpriteName().rfind("appear", 0) == 0)
        enemy.PlayDirectional("walk", FacingOf(enemy.GetDirection()), kiln::ANIM_LOOP_FORWARD);
    enemy.SetState(ENEMY_CHOOSING);
}

void EndCasterAnimation(cEnemy& caster, const std::function<void()>& castDone)
{
    // The state is tested before the chosen branch runs, and just one branch runs. When castDone
    // changes the state, the new state's end is not handled in the same call.
    if (caster.GetState() == ENEMY_WALKING)
        EndWalkingAnimation(caster);
    else if (caster.GetState() == ENEMY_ACTING)
        castDone();
    else if (caster.GetState() == ENEMY_DYING)
        caster.owner->RemoveObject(&caster);
}

bool IsGone(const cObject* object)
{
    // Null counts as gone, and this test shields the reads below it.
    if (!object || object->GetState() == STATE_REMOVED)
        return true;
    // An object listed for removal may still carry its last state, so the state alone does not
    // tell that it is leaving.
    const ObjectList& doomed = object->owner->removalList;
    return std::find(doomed.begin(), doomed.end(), object) != doomed.end();
}

bool IsSeatedOrStranded(const cObject* worker)
{
    return worker->GetState() == WORKER_SEATED || worker->GetState() == WORKER_STRANDED;
}

bool MayScare(cWorker& worker, const cObject* enemy)
{
    // The source is compared with this one enemy, so a worker fleeing from another can still be
    // scared by this one if it is available.
    return worker.IsAvailable() && worker.scareSource != enemy;
}

void AddCasterSprites(cObject& caster, const std::string& prefix)
{
    caster.AddSprite("appear0", prefix + "appear0");
    for (const char* family : {"walk", "magic", "death"})
        for (char d = '0'; d <= '3'; ++d)
            caster.AddSprite(family + std::string(1, d), prefix + family + d);
}
