/*
 * Moves a bandit along a route or behind another bandit and lets it break off to seize workers.
 * The type of target decides what an arrival means: the next waypoint, more following, or the
 * seizing itself. Scan looks for workers only while the target is something else, and a seizing
 * runs through messages that threaten the worker and then capture or scare it. The level
 * controller is told when the bandit leaves the column and when it is to join again.
 */
#include "units/enemies/bandit.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "engine/text/format.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kDamageLimit = 10.0f;
constexpr float kScanPeriod = 0.5f;
constexpr float kScreamCooldown = 20.0f;
constexpr float kWalkSpeed = 35.0f;
constexpr float kFollowExtra = 2.0f;
constexpr float kSlowest = 1.1920929e-7f;

bool StartsWithWalk(const std::string& key)
{
    return key.rfind("walk", 0) == 0;
}

bool IsIdle(const kiln::Tween& timer)
{
    return timer.elapsed == timer.duration;
}

cWorker* AsWorker(cObject* object)
{
    return object && object->IsObjectType(UNIT_WORKER) ? dynamic_cast<cWorker*>(object) : nullptr;
}

} // namespace

cBandit::cBandit(cBaseWidget* owner_) : cEnemy(owner_) {}

cBandit::~cBandit() = default;

// In the editor the bandit shows the goblin's frightened look, as its palette icon does.
void cBandit::SetType(const std::string& value)
{
    cMan::SetType(value);
    for (char d = '0'; d <= '3'; ++d) {
        AddSprite(std::string("walk") + d, std::string("goblin_walk") + d);
        AddSprite(std::string("pick") + d, std::string("goblin_pick") + d);
    }
    AddSprite("fear0", "goblin_fear0");
    SetWorkDuration(kDamageLimit);
    if (owner->IsEditor())
        SetSprite("fear0");
    else
        SetState(ENEMY_CHOOSING);
}

float cBandit::GetAnimationSpeed()
{
    float speed = 1.0f;
    // At a mover speed of 35 the ratio is 1; a follower at 37 gets 35 / 37, about 0.95, before
    // BanditSpeedFactor is applied.
    if (StartsWithWalk(spriteKey))
        speed = kWalkSpeed / (mover.speed < kSlowest ? 1.0f : mover.speed);
    return speed * BanditSpeedFactor;
}

int cBandit::StartMove()
{
    const auto* leader =
        target && target->IsObjectType(UNIT_BANDIT) ? dynamic_cast<const cMan*>(target) : nullptr;
    // The extra adds up along the column: behind a head moving at 35 the next bandit takes 37 and
    // the one after it 39. The leader's speed is read when the move starts, not followed
    // afterwards.
    if (leader)
        mover.speed = leader->mover.speed + kFollowExtra;
    else
        mover.speed = StartsWithWalk(spriteKey) ? kWalkSpeed : 0.0f;
    mover.Start(mover.to);
    return mover.IsMoving() ? 1 : 0;
}

void cBandit::Tick()
{
    if (IsListedForRemoval())
        return;
    screamTimer.Step(kStep);
    // Without a target, or with a worker as target, scanTimer is not even stepped.
    if (target && !target->IsObjectType(UNIT_WORKER) && StepPeriodic(scanTimer, kScanPeriod))
        Scan();
    // When the hero has turned to another target, the bandit stops standing engaged and chooses
    // anew.
    if (state == ENEMY_ENGAGED && HasHero() && HeroTarget() != this)
        SetState(ENEMY_CHOOSING);
    if (state == ENEMY_ACTING && CannotPlaySeizing())
        FinishSeizing();
    cEnemy::Tick();
}

void cBandit::Scan()
{
    // Messages change the workers' states and the bandit's walk, not the layer.
    const ObjectList units = owner->Layer(6);
    for (cObject* unit : units)
        if (cWorker* worker = AsWorker(unit))
            LookAt(worker);
}

void cBandit::LookAt(cWorker* worker)
{
    // The scareSource test keeps the bandit from frightening the same worker again at every scan.
    if (worker->GetState() == WORKER_THREATENED || !worker->IsAvailable() || worker == target ||
        worker->scareSource == this)
        return;
    const float distance = (worker->GetPosition() - position).Length();
    const int workerState = worker->GetState();
    // One seizing at a time: a second working worker in the same scan is scared off rather
    // than threatened and then left standing threatened for good.
    const bool seizing = target && target->IsObjectType(UNIT_WORKER);
    // The seizing flag is worked out afresh for each worker, because Seize can change the target
    // in the middle of a scan. Stranded and seated workers within reach are left alone.
    if (workerState == WORKER_WORKING && distance <= kGrabDistance && !seizing)
        Seize(worker);
    else if (workerState != WORKER_STRANDED && workerState != WORKER_SEATED && distance <= kGrabDistance)
        worker->OnMessage(UNITMSG_SCARED, ToParam<cObject>(this));
    MaybeScream(worker, distance);
}

void cBandit::Seize(cWorker* worker)
{
    worker->OnMessage(UNITMSG_THREATENED, ToParam<cObject>(this));
    // Comes before MoveManTo replaces the target, so the controller is called while the bandit
    // still has its old one.
    if (cLevelController* controller = UnitLevelOf(owner).GetController())
        controller->AdvanceFollower(this);
    // With no path to the worker, the scare takes the place of a threat that the bandit could not
    // follow up.
    if (!Level().MoveManTo(this, worker, 0))
        worker->OnMessage(UNITMSG_SCARED, ToParam<cObject>(this));
}

// Only the head of the column, on its way to a waypoint, screams.
void cBandit::MaybeScream(cWorker* worker, float distance)
{
    // The distance must lie strictly between kGrabDistance and kScreamDistance: a nearer worker is
    // dealt with by LookAt, a farther one is ignored.
    if (!target || !target->IsObjectType(UNIT_WAYPOINT) || !IsIdle(screamTimer) || !worker->IsFreeForJob() ||
        distance <= kGrabDistance || distance >= kScreamDistance)
        return;
    // The remainder picks one of three sounds, numbered 0 to 2; an index of 7 gives
    // bandit_scream1.
    kiln::PlaySoundOnce(kiln::Format("bandit_scream%i", SceneRandomIndex(32768) % 3));
    RestartTimer(screamTimer, kScreamCooldown);
}

// A seizing that no animation can end would hold the bandit for good.
bool cBandit::CannotPlaySeizing()
{
    if (currentSprite && currentSprite->frameCount >= 2)
        return false;
    // Logged once per bandit, while the answer stays true at every call.
    if (!missingSeizeLogged)
        kiln::LogMessage("cBandit", kiln::LOG_WARNING, "Sprite '%s' cannot play the seizing: it ends at once",
                         spriteKey);
    missingSeizeLogged = true;
    return true;
}

// The worker may have been freed, carried off or removed meanwhile: only one still
// threatened and on the level is captured.
void cBandit::FinishSeizing()
{
    cWorker* worker = AsWorker(target);
    const bool present =
        worker && worker->GetState() != STATE_REMOVED && !UnitLevelOf(owner).IsListedForRemoval(worker);
    if (present && worker->GetState() == WORKER_THREATENED)
        worker->OnMessage(UNITMSG_CAPTURED, ToParam<cObject>(this));
    // Called whether or not a worker was captured, so a failed seizing also brings the bandit back
    // to the column.
    if (cLevelController* controller = UnitLevelOf(owner).GetController())
        controller->JoinColumn(this);
    // The calls above may already have put the bandit in another state, and that one is kept.
    if (state == ENEMY_ACTING)
        SetState(ENEMY_CHOOSING);
}

int cBandit::OnMessage(int code, MsgParam data)
{
    // The bandit's own reaction comes first, and cEnemy then receives the message in either case.
    if (code == OBJMSG_ANIMATION_END && target && state == ENEMY_ACTING)
        FinishSeizing();
    else if (code == OBJMSG_ARRIVED && target)
        OnArrived();
    return cEnemy::OnMessage(code, data);
}

void cBandit::OnArrived()
{
    if (target->IsObjectType(UNIT_WAYPOINT)) {
        cLevelController* controller = UnitLevelOf(owner).GetController();
        cObject* next = controller ? controller->GetNextRoutePoint(target) : nullptr;
        // At the end of the route, or without a controller, no new walk is ordered here.
        if (next)
            Level().MoveManTo(this, next, 0);
    } else if (target->IsObjectType(UNIT_BANDIT)) {
        // Reaching the bandit ahead is not an end: a new walk to the same target keeps the
        // follower behind it.
        Level().MoveManTo(this, target, 0);
    } else if (target->IsObjectType(UNIT_WORKER)) {
        SetState(ENEMY_ACTING);
    }
}

int cBandit::OnStateChange(int, int newState)
{
    if (newState == ENEMY_WALKING) {
        // StartMove takes its speed from the sprite key, so a bandit without a leader needs the
        // walk sprite set to get 35 instead of 0.
        PlayDirectional("walk", GetDirection(), kiln::ANIM_LOOP_FORWARD);
    } else if (newState == ENEMY_ACTING && target) {
        // Turns toward the worker instead of keeping the walking heading. The end of this
        // once-played sprite is what OnMessage answers with FinishSeizing.
        vec2 toward = target->GetPosition() - position;
        toward.Normalize();
        PlayDirectional("pick", toward, kiln::ANIM_FORWARD_ONCE);
    }
    return 0;
}
