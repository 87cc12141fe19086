/*
 * Runs the skeleton from one choice to the next: hunt a worker or lose a hand, until a death plays
 * and removes it. OnStateChange starts the animation of the walking, acting and dying states, and
 * OnMessage acts on its end. An end that cannot come by itself is raised by Tick and sent through
 * the same OnMessage, so both kinds share one path. Scaring runs beside this on its own timer and
 * leaves the skeleton's target and state alone.
 */
#include "units/enemies/skeleton.h"

#include "engine/sound/sound.h"
#include "scene/effects/scene_random.h"
#include "units/enemies/enemy_achievement.h"
#include "units/enemies/spirit_moves.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kScanPeriod = 0.5f;
constexpr float kScareRadius = 100.0f;
constexpr float kWalkSpeed = 30.0f;
constexpr float kHandLoss = 0.8f;
constexpr int kNoHero = 6;

} // namespace

int DyingEnemyHitTest(cEnemy& enemy, const vec2& point)
{
    if (enemy.GetState() == ENEMY_DYING)
        return 0;
    // The qualified call bypasses virtual dispatch. A plain HitTest call would land in
    // cSkeleton::HitTest, which calls this function again, without end.
    return enemy.cEnemy::HitTest(point);
}

cSkeleton::cSkeleton(cBaseWidget* owner_) : cEnemy(owner_) {}

cSkeleton::~cSkeleton() = default;

void cSkeleton::SetType(const std::string& value)
{
    cMan::SetType(value);
    for (char d = '0'; d <= '3'; ++d) {
        AddSprite(std::string("walk") + d, std::string("skeleton_walk") + d);
        AddSprite(std::string("lost_hand") + d, std::string("skeleton_lost_hand") + d);
    }
    AddSprite("death0", "skeleton_death0");
    iconOffset = {12.0f, -5.0f};
    SetWorkDuration(4.0f);
    SetState(ENEMY_CHOOSING);
}

int cSkeleton::HitTest(const vec2& point)
{
    return DyingEnemyHitTest(*this, point);
}

int cSkeleton::CanStartWork()
{
    return HasHero() ? 0 : kNoHero;
}

int cSkeleton::StartMove()
{
    return StartWalkOrStand(*this, kWalkSpeed);
}

void cSkeleton::Tick()
{
    // In the dying state this message removes the skeleton, so the step must stop here. After a
    // lost hand the skeleton is still on the level and the step goes on.
    if (wait_.TakeDue() && OnMessage(OBJMSG_ANIMATION_END, kiln::ANIM_FORWARD_ONCE) == 0 && IsGone(this))
        return;
    // The state tests come first, so the scan timer stands still while the skeleton is engaged or
    // dying.
    if (state != ENEMY_ENGAGED && state != ENEMY_DYING && StepPeriodic(scanTimer, kScanPeriod))
        ScareWorkers();
    if (state == ENEMY_WALKING && StandsOnBlockedCell())
        SetState(ENEMY_DYING);
    if (state == ENEMY_CHOOSING && Choose())
        return;
    cEnemy::Tick();
}

void cSkeleton::ScareWorkers()
{
    for (cObject* object : LayerWorkers(*this)) {
        auto* worker = dynamic_cast<cWorker*>(object);
        if (worker && MayScare(*worker, this) && DistanceBetween(*this, *worker) <= kScareRadius)
            worker->OnMessage(UNITMSG_SCARED, ToParam(static_cast<cObject*>(this)));
    }
}

bool cSkeleton::StandsOnBlockedCell()
{
    GridCell cell;
    Level().GetObjectCell(cell, this);
    return Level().IsCellBlockedAt(cell);
}

bool cSkeleton::Choose()
{
    if (!fresh) {
        const float r = static_cast<float>(SceneRandomIndex(32768)) / 32768.0f;
        // A draw of 26215 gives 0.80002 and costs the hand; 26214 gives 0.79999 and leads on to
        // the hunt.
        if (r > kHandLoss) {
            SetState(ENEMY_ACTING);
            return true;
        }
    }
    ObjectList workers;
    owner->FindObjectsByType(workers, UNIT_WORKER, -1);
    std::erase_if(workers, [](const cObject* w) { return IsSeatedOrStranded(w); });
    if (!ChooseTarget(workers))
        return false;
    // A draw of 1701 leaves 700 and stays silent, while 1702 leaves 701 and screams.
    if (SceneRandomIndex(32768) % 1001 > 700)
        kiln::PlaySoundOnce("spirit_scream");
    return true;
}

int cSkeleton::OnMessage(int code, MsgParam data)
{
    if (code == OBJMSG_ANIMATION_END) {
        if (state == ENEMY_ACTING) {
            SetState(ENEMY_CHOOSING);
        } else if (state == ENEMY_DYING) {
            owner->RemoveObject(this);
            return 0;
        }
    }
    const int answer = cEnemy::OnMessage(code, data);
    if (code == UNITMSG_DAMAGE && IsBeaten())
        SetState(ENEMY_DYING);
    return answer;
}

// A dying skeleton only leaves the level; its death is counted on entry, so once.
int cSkeleton::OnStateChange(int oldState, int newState)
{
    // This test precedes all other work, so a second blow neither restarts the death animation nor
    // counts the death again.
    if (oldState == ENEMY_DYING && newState != STATE_REMOVED)
        return 1;
    // A wait left from the previous state would otherwise end the new one at once.
    wait_.Cancel();
    switch (newState) {
    case ENEMY_WALKING:
        PlayDirectional("walk", FacingOf(GetDirection()), kiln::ANIM_LOOP_FORWARD);
        break;
    case ENEMY_ACTING:
        PlayDirectional("lost_hand", FacingOf(GetDirection()), kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        break;
    case ENEMY_DYING:
        PlaySprite("death0", kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        kiln::PlaySoundOnce("spirit_death");
        CountEnemyDeath(kSkeletonAchievement, owner);
        break;
    default:
        break;
    }
    return 0;
}
