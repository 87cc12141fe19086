/*
 * Steps a character's state machine by one thirtieth of a second per Tick and turns messages into
 * decisions. Tick runs the timers, idle return and trail, then TickState, then cMan::Tick;
 * arrivals and animation ends come back through OnMessage to hooks that subclasses fill. The pair
 * state and doorPhase ties it together: being inside or in the doorway hides the figure and
 * refuses hits. The level reaches the character through a controller slot, claimed in the
 * constructor and given up on removal or destruction.
 */
#include "units/characters/character.h"

#include <vector>

#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "scene/base/base_widget.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"
#include "units/characters/play_once.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kShortest = 1.1920929e-7f;
constexpr float kHomePace = 50.0f;
constexpr float kSpellPace = 1.8f;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The share of the mover's segment already walked; a segment of no length is passed.
float SegmentShare(const LinearMover& mover)
{
    const float whole = (mover.to - mover.from).Length();
    if (whole < kShortest)
        return 1.0f;
    return (mover.current - mover.from).Length() / whole;
}

cLevelController* ControllerOf(cBaseWidget* scene)
{
    return scene ? dynamic_cast<cLevelController*>(scene) : nullptr;
}

} // namespace

// The first of a kind on a level is the one the level keeps; a second one still plays but
// the level never reaches it.
cCharacter::cCharacter(cBaseWidget* owner_, UnitSlot slot, const char* kindName, int insideState,
                       float idleSeconds)
    : cMan(owner_), slot_(slot), insideState_(insideState), idleSeconds_(idleSeconds)
{
    layer = 6;
    RestartTimer(idleTimer, idleSeconds_);
    cLevelController* controller = ControllerOf(owner);
    if (!controller)
        return;
    if (!(controller->*slot_))
        controller->*slot_ = this;
    else
        kiln::LogMessage("cCharacter", kiln::LOG_WARNING, "A second %s on the level is ignored by the level",
                         kindName);
}

cCharacter::~cCharacter()
{
    ReleaseSlot();
}

// Clears the slot only while it still holds this object, so a surplus character cannot evict the
// first one, and a second call from the destructor after removal changes nothing.
void cCharacter::ReleaseSlot()
{
    cLevelController* controller = ControllerOf(owner);
    if (controller && controller->*slot_ == this)
        controller->*slot_ = nullptr;
}

void cCharacter::SetUpCharacter(const std::string& value)
{
    cMan::SetType(value);
    portalSprite.Load("succub_portal", kiln::ANIM_STOPPED, false);
}

cObject* cCharacter::GetHome() const
{
    return UnitLevelOf(owner).GetHomeBuilding();
}

bool cCharacter::HeadsHome() const
{
    // Without the target test, a character with neither target nor home would count as heading
    // home, since both pointers are null.
    return target && target == GetHome();
}

bool cCharacter::SpellRuns(int kind) const
{
    // Zero still counts as running; only a negative timer means the spell is off.
    return UnitLevelOf(owner).GetSpellTimer(kind) >= 0.0f;
}

vec2 cCharacter::FacingTarget() const
{
    if (!target)
        return GetDirection();
    vec2 toward = target->GetPosition() - position;
    toward.Normalize();
    return toward;
}

float cCharacter::WalkSpeedOf(const std::string& key)
{
    if (StartsWith(key, "walk"))
        return 30.0f;
    if (StartsWith(key, "run"))
        return 180.0f;
    return 0.0f;
}

int cCharacter::StartMove()
{
    // The speed comes from the sprite now set, so the walking sprite must be chosen before the
    // move starts; a key such as "stand0" gives 0.
    mover.speed = WalkSpeedOf(spriteKey);
    mover.Start(mover.to);
    return mover.IsMoving() ? 1 : 0;
}

// The walk home is paced to 50 units a second whatever the walking speed.
float cCharacter::GetAnimationSpeed()
{
    // At the walk speed of 30 the rate home is 50 / 30, about 1.67, and spell 0 lifts it to 3.0. A
    // speed near zero is replaced by 1 to keep the division finite.
    float rate = 1.0f;
    if (StartsWith(spriteKey, "walk") && HeadsHome())
        rate = kHomePace / (mover.speed < kShortest ? 1.0f : mover.speed);
    if (state == CHARACTER_WALKING && SpellRuns(0))
        rate *= kSpellPace;
    return rate;
}

void cCharacter::SetTarget(cObject* newTarget, int mode)
{
    // HeadsHome is asked once before and once after the base class swaps the target, so the old
    // and the new target are each judged by their own case. The home is not counted, and setting
    // the same target again leaves its counter as it was.
    if (auto* old = dynamic_cast<cGameObject*>(target); old && !HeadsHome())
        old->DecCounter();
    cMan::SetTarget(newTarget, mode);
    if (auto* now = dynamic_cast<cGameObject*>(target); now && !HeadsHome())
        now->IncCounter();
}

void cCharacter::CheckPathBlocked()
{
    if (doorPhase == 0)
        cMan::CheckPathBlocked();
}

void cCharacter::CheckStuck()
{
    if (doorPhase == 0)
        cMan::CheckStuck();
}

// Without a home there is nowhere to jump to; with a way home nothing changes.
void cCharacter::ReturnHome()
{
    cObject* home = GetHome();
    if (IsInside() || doorPhase != 0 || !home)
        return;
    std::vector<vec2> points;
    // The points are only a probe and are discarded; they decide whether the portal is needed.
    if (!UnitLevelOf(owner).FindPath(points, this, home, true))
        SetState(CHARACTER_PORTAL);
}

int cCharacter::HitTest(const vec2& point)
{
    if (IsInside() || doorPhase != 0)
        return 0;
    return cGameObject::HitTest(point);
}

void cCharacter::Tick()
{
    // Nothing is stepped indoors, so the way out has to come from a call outside Tick that changes
    // the state.
    if (IsInside())
        return;
    if (owner->IsEditor()) {
        cMan::Tick();
        return;
    }
    TickTimers();
    // Only TickDoor moves the phase on, and it runs only while walking. A walk broken off in the
    // doorway would otherwise leave the character unseen and unclickable.
    if (doorPhase != 0 && state != CHARACTER_WALKING)
        doorPhase = 0;
    TickIdle();
    UpdateTrail();
    EndAnimationWithoutFrames();
    TickState();
    cMan::Tick();
    portalSprite.counter.Advance(kStep);
}

// Without a home the idle time runs out and nothing follows.
void cCharacter::TickIdle()
{
    if (target) {
        // Any target, the home included, holds the countdown at its start, so the full
        // idleSeconds_ runs from the moment the target is dropped.
        RestartTimer(idleTimer, idleSeconds_);
        return;
    }
    if (idleTimer.Step(kStep) != kiln::TWEEN_FINISHED)
        return;
    if (cObject* home = GetHome())
        Level().MoveManTo(this, home, 0);
}

void cCharacter::UpdateTrail()
{
    const bool wanted = SpellRuns(0) && WantsTrail();
    // Acts only when the wish and ghostFlag differ, so a trail already showing is not reset every
    // step.
    if (wanted != (ghostFlag != 0))
        ClearEffects(wanted);
}

// A state that waits for a once-played animation would wait for ever on a sprite that
// cannot play to its end.
void cCharacter::EndAnimationWithoutFrames()
{
    if (!WaitsForAnimation() || (currentSprite && animation.count >= 2 && animation.period > 0.0f))
        return;
    // The warning is given once per character, but the forced end below happens every time so that
    // the state can move on.
    if (!warnedStill_) {
        warnedStill_ = true;
        kiln::LogMessage("cCharacter", kiln::LOG_WARNING,
                         "Sprite '%s' cannot play to its end: the state %i ends at once", spriteKey.c_str(),
                         state);
    }
    OnAnimationEnd();
}

void cCharacter::TickState()
{
    switch (state) {
    case STATE_INITIAL:
        SetState(CHARACTER_WANDERING);
        break;
    case CHARACTER_WALKING:
        TickDoor();
        if (doorPhase == 0 && !target)
            TickWanderTimer();
        break;
    case CHARACTER_WANDERING:
        WanderWalk();
        break;
    case CHARACTER_PORTAL:
        TickPortal();
        break;
    default:
        break;
    }
}

// doorPhase is 1 from the middle of the last segment home and throughout the stay, as Tick returns
// before its reset. The next walk to another target therefore begins with 1, turns it to -1, and
// reaches 0 halfway along its first segment.
void cCharacter::TickDoor()
{
    const float share = SegmentShare(mover);
    const bool home = HeadsHome();
    const bool moving = mover.IsMoving();
    // pointIndex names the segment's starting point: a path of 4 points has segments 0, 1 and 2,
    // so the last is size - 2.
    const bool lastSegment = !path.empty() && pointIndex == static_cast<int>(path.size()) - 2;
    if (doorPhase == 0 && home && lastSegment && moving && share >= 0.5f) {
        doorPhase = 1;
        kiln::PlaySoundOnce("worker_in");
    } else if (doorPhase == 1 && !home && moving && share < 0.5f) {
        doorPhase = -1;
    } else if (doorPhase == -1 && !home && share >= 0.5f) {
        kiln::PlaySoundOnce("worker_out");
        doorPhase = 0;
    }
}

void cCharacter::TickWanderTimer()
{
    wanderTimer -= kStep;
    if (wanderTimer > 0.0f)
        return;
    // The pause ends with its animation and leads back to wandering. The new 4 to 8 seconds are
    // used up only while walking without a target and outside the doorway.
    SetState(CHARACTER_WAITING);
    wanderTimer = SceneRandom(4.0f, 8.0f);
}

void cCharacter::WanderWalk()
{
    std::vector<vec2> points;
    // If no cell is found the state stays as it is and the search is repeated on the next step.
    // The null target marks the walk as aimless for OnMessage.
    if (Level().FindRandomCellNear(points, this) && !points.empty())
        MoveAlongPath(points, nullptr, 0);
}

void cCharacter::TickPortal()
{
    portalTimer -= kStep;
    if (portalTimer > 0.0f)
        return;
    // The portal has played for a second at the old place and plays again at the new one. Without
    // a home or an approach point the character stays where it is and still goes back to
    // wandering.
    if (cObject* home = GetHome()) {
        const std::vector<vec2> approach = home->GetApproachPoints();
        if (!approach.empty())
            SetPosition(approach.front());
    }
    PlayOnce(portalSprite);
    SetState(CHARACTER_WANDERING);
}

int cCharacter::OnMessage(int code, MsgParam data)
{
    if (code == OBJMSG_ANIMATION_END) {
        OnAnimationEnd();
    } else if (code == OBJMSG_ARRIVED) {
        // A wander walk's end is no arrival the level hears of.
        escapeFlag = 0;
        if (!target) {
            OnArrivedNowhere();
            SetState(CHARACTER_WANDERING);
            return 0;
        }
        // Runs before cMan sees the message, so the base class meets the state that the subclass
        // has chosen.
        OnArrived();
    }
    return cMan::OnMessage(code, data);
}

void cCharacter::OnAnimationEnd()
{
    if (state == CHARACTER_WAITING)
        SetState(CHARACTER_WANDERING);
}

int cCharacter::OnStateChange(int, int newState)
{
    // Gives up the slot at once, so the level cannot reach a removed character that is still
    // waiting to be destroyed.
    if (newState == STATE_REMOVED)
        ReleaseSlot();
    EnterState(newState);
    return 0;
}

void cCharacter::EnterState(int newState)
{
    if (newState == CHARACTER_WALKING) {
        // Running is kept for orders; wandering and going home are walks. StartMove reads this
        // key, so the choice also sets the speed: 180 against 30.
        PlayDirectional(target && !HeadsHome() ? "run" : "walk", GetDirection(), kiln::ANIM_LOOP_FORWARD);
    } else if (newState == CHARACTER_PORTAL) {
        kiln::PlaySoundOnce("bonus_start");
        PlayOnce(portalSprite);
        portalTimer = 1.0f;
    }
}

void cCharacter::Draw()
{
    if (IsInside() || doorPhase != 0)
        return;
    // The portal picture stands in for the figure both where it leaves and where it appears.
    if (IsPlaying(portalSprite)) {
        portalSprite.Draw(position, owner->GetSpriteBatch(), GetColor());
        return;
    }
    DrawEffects();
    cMan::Draw();
}
