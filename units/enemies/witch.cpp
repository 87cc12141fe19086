/*
 * Runs a spell-casting enemy as a state machine: she chooses a worker, walks to it, casts, and
 * chooses again until she dies. Tick settles a finished one-shot animation first, then scans for
 * victims, then chooses, and only after that runs the base step. Entering a state starts its
 * animation and the wait for its end, which comes back to OnAnimationEnd from Tick or as a
 * message.
 */
#include "units/enemies/witch.h"

#include "engine/sound/sound.h"
#include "units/enemies/base_enemy.h"
#include "units/enemies/enemy_achievement.h"
#include "units/enemies/skeleton.h"
#include "units/enemies/spirit_moves.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kScanPeriod = 0.4f;
constexpr float kFreezeRadius = 70.0f;
constexpr float kWalkSpeed = 25.0f;

} // namespace

cWitch::cWitch(cBaseWidget* owner_) : cEnemy(owner_) {}

cWitch::~cWitch() = default;

void cWitch::SetType(const std::string& value)
{
    // The call names cMan, so any SetType of cEnemy is bypassed. The state is set last, when the
    // sprites it may need are in place.
    cMan::SetType(value);
    AddCasterSprites(*this, "witch_");
    iconOffset = {12.0f, -5.0f};
    SetWorkDuration(10.0f);
    SetState(ENEMY_CHOOSING);
}

int cWitch::HitTest(const vec2& point)
{
    return DyingEnemyHitTest(*this, point);
}

int cWitch::StartMove()
{
    return StartWalkOrStand(*this, kWalkSpeed);
}

void cWitch::Tick()
{
    // The end of an animation can remove the witch, so the rest of the tick is skipped once she is
    // gone.
    if (wait_.TakeDue()) {
        OnAnimationEnd();
        if (IsGone(this))
            return;
    }
    // Casting does not stop the scan, so a later candidate can still replace the target before the
    // ice falls.
    const bool scans = state != ENEMY_CHOOSING && state != ENEMY_ENGAGED && state != ENEMY_DYING;
    if (scans && StepPeriodic(scanTimer, kScanPeriod))
        ScanForVictims();
    if (state == ENEMY_CHOOSING && Choose())
        return;
    cEnemy::Tick();
}

bool cWitch::IsFreezeCandidate(cWorker& worker)
{
    // The radius is inclusive: a worker exactly 70 units away qualifies. One already scared by
    // this witch does not.
    return worker.IsAvailable() && !worker.IsFrozen() && worker.scareSource != this &&
           !IsTargetTaken(&worker) && DistanceBetween(*this, worker) <= kFreezeRadius;
}

// A repeated entry into the cast is no change of state, so the spell falls once, on the last
// candidate in scene order, with one sound.
bool cWitch::ScanForVictims()
{
    cWorker* last = nullptr;
    for (cObject* object : LayerWorkers(*this)) {
        auto* worker = dynamic_cast<cWorker*>(object);
        if (worker && IsFreezeCandidate(*worker))
            last = worker;
    }
    if (!last)
        return false;
    // The target goes in before the state, because entering the cast turns her toward it.
    SetTarget(last, 0);
    SetState(ENEMY_ACTING);
    return true;
}

bool cWitch::Choose()
{
    ObjectList workers;
    owner->FindObjectsByType(workers, UNIT_WORKER, -1);
    std::erase_if(workers, [](cObject* w) {
        auto* worker = dynamic_cast<cWorker*>(w);
        return !worker || IsSeatedOrStranded(w) || worker->IsFrozen();
    });
    return ChooseTarget(workers);
}

int cWitch::OnMessage(int code, MsgParam data)
{
    switch (code) {
    case OBJMSG_ANIMATION_END:
        OnAnimationEnd();
        if (IsGone(this))
            return 0;
        break;
    case OBJMSG_ARRIVED:
        return OnArrived();
    case UNITMSG_BONFIRE_BURN:
        SetState(ENEMY_DYING);
        break;
    default:
        break;
    }
    // Read before the base applies the damage, so that a further blow on a dying witch is not
    // counted as a second death.
    const bool wasDying = IsDying();
    const int answer = cEnemy::OnMessage(code, data);
    if (code == UNITMSG_DAMAGE && !wasDying && IsBeaten()) {
        CountEnemyDeath(kWitchAchievement, owner);
        SetState(ENEMY_DYING);
    }
    return answer;
}

void cWitch::OnAnimationEnd()
{
    EndCasterAnimation(*this, [this] { CastDone(); });
}

// A worker that was removed or blows up meanwhile is left as it is.
void cWitch::CastDone()
{
    cObject* victim = target;
    if (!IsGone(victim) && victim->GetState() != WORKER_EXPLODING)
        victim->OnMessage(UNITMSG_FROZEN, ToParam(static_cast<cObject*>(this)));
    SetState(ENEMY_CHOOSING);
}

// Her arrival is hers alone: the level is not told, and the detour flag goes with it.
int cWitch::OnArrived()
{
    escapeFlag = 0;
    if (IsDying())
        return 0;
    // Reaching home ends in the death state. The first test keeps a null target from matching a
    // null home.
    if (target && target == static_cast<cObject*>(home))
        SetState(ENEMY_DYING);
    else
        SetState(ENEMY_CHOOSING);
    return 0;
}

int cWitch::OnStateChange(int oldState, int newState)
{
    // Once she is dying, any change but removal gets the answer 1 and leaves the wait for the
    // death animation untouched.
    if (oldState == ENEMY_DYING && newState != STATE_REMOVED)
        return 1;
    // Drops the wait of the state being left, so that its animation's end is not taken for that of
    // the new one.
    wait_.Cancel();
    switch (newState) {
    case ENEMY_WALKING:
        EnterWalking(*this, wait_, "witch_appear");
        break;
    case ENEMY_ACTING:
        PlayDirectional("magic", FacingTarget(*this), kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        kiln::PlaySoundOnce("witch_magic");
        break;
    case ENEMY_DYING:
        PlayDirectional("death", FacingOf(GetDirection()), kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        kiln::PlaySoundOnce("witch_death");
        break;
    default:
        break;
    }
    return 0;
}
