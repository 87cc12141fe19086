/*
 * Takes the succubus from choosing a worker to walking after it, charming it and casting until it
 * is enamoured. Tick scans for a closer chance on the way and rechecks the chosen worker from time
 * to time. A scan that finds one goes through OnArrived, just as a real arrival does, so the charm
 * starts in one place. During the cast the worker's state and scareSource are the proof that it is
 * still hers, and losing either sends her back to choosing. Animation ends, real or due, meet in
 * OnAnimationEnd.
 */
#include "units/enemies/succub.h"

#include "engine/sound/sound.h"
#include "scene/base/base_widget.h"
#include "units/enemies/base_enemy.h"
#include "units/enemies/enemy_achievement.h"
#include "units/enemies/spirit_moves.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kScanPeriod = 0.4f;
constexpr float kRecheckPeriod = 2.0f;
constexpr float kCharmRadius = 60.0f;
constexpr float kWalkSpeed = 25.0f;
constexpr int kCasts = 20;

} // namespace

bool IsCharmableWorker(cObject* object)
{
    // A null object or one that is no worker fails the cast and is refused.
    auto* worker = dynamic_cast<cWorker*>(object);
    if (!worker)
        return false;
    const int s = worker->GetState();
    if (s == WORKER_STRANDED || s == WORKER_SEATED || s == WORKER_CHARMED)
        return false;
    return !worker->inLove && !worker->IsFrozen();
}

cSuccub::cSuccub(cBaseWidget* owner_) : cEnemy(owner_) {}

cSuccub::~cSuccub() = default;

void cSuccub::SetType(const std::string& value)
{
    cMan::SetType(value);
    AddCasterSprites(*this, "succub_");
    portal.Load("succub_portal", kiln::ANIM_STOPPED, false);
    iconOffset = {12.0f, -5.0f};
    SetState(ENEMY_CHOOSING);
}

bool cSuccub::IsValidVictim(cObject* worker)
{
    return IsCharmableWorker(worker);
}

bool cSuccub::IsCharmCandidate(cWorker& worker)
{
    // These tests are stricter than those for a victim to walk to: the worker must also be
    // available, near, not scared by her and not taken as a target.
    return worker.IsAvailable() && !worker.IsFrozen() && worker.scareSource != this &&
           !IsTargetTaken(&worker) && DistanceBetween(*this, worker) <= kCharmRadius;
}

int cSuccub::StartMove()
{
    return StartWalkOrStand(*this, kWalkSpeed);
}

void cSuccub::Tick()
{
    // Ending the death animation removes her, so she must be checked before the step goes on.
    if (wait_.TakeDue()) {
        OnAnimationEnd();
        if (IsGone(this))
            return;
    }
    // The worker can be lost in the middle of a cast, or may not have taken the charm at all. She
    // then chooses again within this same step.
    if (state == ENEMY_ACTING && !HoldsVictim())
        SetState(ENEMY_CHOOSING);
    const bool scans = state != ENEMY_CHOOSING && state != ENEMY_ACTING && state != ENEMY_DYING;
    if (scans && StepPeriodic(scanTimer, kScanPeriod) && ScanForVictim())
        return;
    if (state == ENEMY_WALKING && target && target->IsObjectType(UNIT_WORKER))
        TickFollow();
    // The order of these blocks lets one step run through: TickFollow may ask for a recheck, a
    // failed recheck falls back to choosing, and Choose then looks for another worker at once.
    if (state == ENEMY_RECHECKING)
        Recheck();
    if (state == ENEMY_CHOOSING && Choose())
        return;
    portal.counter.Advance(kStep);
    cEnemy::Tick();
}

bool cSuccub::ScanForVictim()
{
    for (cObject* object : LayerWorkers(*this)) {
        auto* worker = dynamic_cast<cWorker*>(object);
        if (!worker || !IsCharmCandidate(*worker))
            continue;
        // OnArrived reads the target, so it has to be set first.
        SetTarget(worker, 0);
        OnArrived();
        return true;
    }
    return false;
}

// Within her worker's reach she arrives where she stands.
void cSuccub::TickFollow()
{
    if (StepPeriodic(recheckTimer, kRecheckPeriod)) {
        SetState(ENEMY_RECHECKING);
        return;
    }
    const auto* worker = dynamic_cast<const cGameObject*>(target);
    if (!worker || DistanceBetween(*this, *target) >= worker->GetReachRadius())
        return;
    // The path is cut after the end of the current segment. With pointIndex 3 the first five
    // points stay, 0 to 4, and the legs beyond are dropped. A negative index leaves the path as it
    // is.
    const size_t segmentEnd = static_cast<size_t>(pointIndex) + 2;
    if (pointIndex >= 0 && segmentEnd < path.size())
        path.resize(segmentEnd);
    mover.SetPosition(position);
}

void cSuccub::Recheck()
{
    // The tests run from left to right, so a null or removed target is never passed on to the
    // victim test or the move.
    if (IsGone(target) || !IsValidVictim(target) || !Level().MoveManTo(this, target, 0))
        SetState(ENEMY_CHOOSING);
}

bool cSuccub::Choose()
{
    ObjectList workers;
    owner->FindObjectsByType(workers, UNIT_WORKER, -1);
    std::erase_if(workers, [this](cObject* w) { return !IsValidVictim(w); });
    return ChooseTarget(workers);
}

// Her worker is still hers to charm: on the level and charmed by her.
bool cSuccub::HoldsVictim()
{
    auto* worker = dynamic_cast<cWorker*>(target);
    return worker && !IsGone(worker) && worker->GetState() == WORKER_CHARMED && worker->scareSource == this;
}

int cSuccub::OnMessage(int code, MsgParam data)
{
    if (code == OBJMSG_ARRIVED)
        return OnArrived();
    if (code == OBJMSG_ANIMATION_END) {
        // This may remove her, and the base class must not get the message after that.
        OnAnimationEnd();
        if (IsGone(this))
            return 0;
    }
    return cEnemy::OnMessage(code, data);
}

void cSuccub::OnAnimationEnd()
{
    EndCasterAnimation(*this, [this] { CastDone(); });
}

void cSuccub::CastDone()
{
    // Entering the state plays the first cast with the count at 20. The first end leaves 19 and
    // plays again, and the twentieth leaves 0 and finishes. The replay does not go through
    // SetState, which would set the count back to 20.
    if (--castCount > 0) {
        PlayDirectional("magic", FacingTarget(*this), kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        return;
    }
    // An end that comes as a message has not passed the test in Tick, so the hold on the worker is
    // checked again here.
    if (HoldsVictim())
        target->OnMessage(UNITMSG_ENAMOURED, ToParam(static_cast<cObject*>(this)));
    SetState(ENEMY_CHOOSING);
}

// Her arrival is hers alone: the level is not told, and the detour flag goes with it.
int cSuccub::OnArrived()
{
    escapeFlag = 0;
    if (IsDying())
        return 0;
    // A null target must not match a null home, which would kill her.
    if (target && target == static_cast<cObject*>(home)) {
        SetState(ENEMY_DYING);
    } else if (target && target->IsObjectType(UNIT_WORKER) &&
               DistanceBetween(*this, *target) < kCharmRadius) {
        // She is already in the acting state, facing the worker, when the charm message reaches
        // it.
        SetState(ENEMY_ACTING);
        target->OnMessage(UNITMSG_CHARMED, ToParam(static_cast<cObject*>(this)));
    } else {
        SetState(ENEMY_CHOOSING);
    }
    return 0;
}

int cSuccub::OnStateChange(int oldState, int newState)
{
    if (oldState == ENEMY_DYING && newState != STATE_REMOVED)
        return 1;
    // The old state's wait is dropped before the new animation can arm its own.
    wait_.Cancel();
    switch (newState) {
    case ENEMY_WALKING:
        // A portal of one frame would never end, so it is shown only when it can.
        if (EnterWalking(*this, wait_, "succub_appear") && portal.counter.count >= 2) {
            portal.counter.mode = kiln::ANIM_FORWARD_ONCE;
            portal.counter.ApplyMode(true);
        }
        break;
    case ENEMY_ACTING:
        castCount = kCasts;
        PlayDirectional("magic", FacingTarget(*this), kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        kiln::PlaySoundOnce("succub_magic");
        break;
    case ENEMY_DYING:
        if (target)
            PlayDirectional("death", FacingTarget(*this), kiln::ANIM_FORWARD_ONCE);
        else
            PlaySprite("death0", kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        kiln::PlaySoundOnce("succub_death");
        // The death is counted on entry, and the test at the top lets no second entry through.
        CountEnemyDeath(kSuccubusAchievement, owner);
        break;
    default:
        break;
    }
    return 0;
}

void cSuccub::Draw()
{
    // Until an appearance starts the portal it is stopped and stays undrawn.
    if (portal.counter.mode != kiln::ANIM_STOPPED)
        portal.Draw(position, owner->GetSpriteBatch(), GetColor());
    cEnemy::Draw();
}
