#include "units/enemies/spirit_moves.h"

#include <algorithm>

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

int StartWalkOrStand(cMan& man, float walkSpeed)
{
    man.mover.speed = man.GetSpriteName().rfind("walk", 0) == 0 ? walkSpeed : 0.0f;
    man.mover.Start(man.mover.to);
    return man.mover.IsMoving() ? 1 : 0;
}

bool EnterWalking(cEnemy& enemy, OnceWait& wait, const char* appearSound)
{
    if (!enemy.fresh) {
        enemy.PlayDirectional("walk", FacingOf(enemy.GetDirection()), kiln::ANIM_LOOP_FORWARD);
        return false;
    }
    enemy.PlaySprite("appear0", kiln::ANIM_FORWARD_ONCE);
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

bool IsGone(const cObject* object)
{
    if (!object || object->GetState() == STATE_REMOVED)
        return true;
    const ObjectList& doomed = object->owner->removalList;
    return std::find(doomed.begin(), doomed.end(), object) != doomed.end();
}

bool IsSeatedOrStranded(const cObject* worker)
{
    return worker->GetState() == WORKER_SEATED || worker->GetState() == WORKER_STRANDED;
}

bool MayScare(cWorker& worker, const cObject* enemy)
{
    return worker.IsAvailable() && worker.scareSource != enemy;
}

void AddCasterSprites(cObject& caster, const std::string& prefix)
{
    caster.AddSprite("appear0", prefix + "appear0");
    for (const char* family : {"walk", "magic", "death"})
        for (char d = '0'; d <= '3'; ++d)
            caster.AddSprite(family + std::string(1, d), prefix + family + d);
}
