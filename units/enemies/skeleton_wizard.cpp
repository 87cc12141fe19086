/*
 * Moves a wizard along the waypoints or after another wizard, depending on what its target is.
 * Arrival picks the next leg, StartMove sets the pace for it, and Tick renews a follower's path
 * because its leader keeps moving. A beaten wizard enters the acting state, which serves as its
 * death. The end of that animation, or a due wait when no end can come, leads to Die, which calls
 * the follower up and removes the wizard.
 */
#include "units/enemies/skeleton_wizard.h"

#include "engine/sound/sound.h"
#include "units/base/level_controller.h"
#include "units/enemies/spirit_moves.h"
#include "units/messages/unit_messages.h"

using kiln::vec2;

namespace
{

constexpr float kFollowPeriod = 1.0f;
constexpr float kWalkSpeed = 30.0f;
constexpr float kCatchUp = 2.0f;
constexpr int kNoHero = 6;

} // namespace

cSkeletonWizard::cSkeletonWizard(cBaseWidget* owner_) : cEnemy(owner_) {}

cSkeletonWizard::~cSkeletonWizard() = default;

void cSkeletonWizard::SetType(const std::string& value)
{
    cMan::SetType(value);
    for (char d = '0'; d <= '3'; ++d)
        AddSprite(std::string("walk") + d, std::string("skeleton_walk") + d);
    AddSprite("death0", "skeleton_death0");
    iconOffset = {12.0f, -5.0f};
    SetWorkDuration(4.0f);
    // In the editor no state is entered, so the wizard stays out of the choosing state and shows
    // its death sprite.
    if (owner->IsEditor())
        SetSprite("death0");
    else
        SetState(ENEMY_CHOOSING);
}

cLevelController* cSkeletonWizard::Controller()
{
    return dynamic_cast<cLevelController*>(owner);
}

int cSkeletonWizard::CanStartWork()
{
    return HasHero() ? 0 : kNoHero;
}

bool cSkeletonWizard::FollowsWizard() const
{
    // A wizard that targets itself is no follower; otherwise StartMove would add to its own speed
    // at each start.
    return target && target != this && target->IsObjectType(UNIT_SKELETON_WIZARD);
}

// A follower keeps just ahead of its leader's pace so the column closes up.
int cSkeletonWizard::StartMove()
{
    if (!FollowsWizard())
        return StartWalkOrStand(*this, kWalkSpeed);
    // Behind a leader at 30 the second wizard walks at 32 and the third at 34. The leader's speed
    // is read when the move starts, so a later change shows only at the next start. The cast
    // relies on the test in FollowsWizard.
    mover.speed = static_cast<cMan*>(target)->mover.speed + kCatchUp;
    mover.Start(mover.to);
    return mover.IsMoving() ? 1 : 0;
}

void cSkeletonWizard::Tick()
{
    if (wait_.TakeDue()) {
        Die();
        return;
    }
    if (state == ENEMY_WALKING && FollowsWizard() && StepPeriodic(followTimer, kFollowPeriod))
        Level().MoveManTo(this, target, 0);
    cEnemy::Tick();
}

// The one behind closes up before this one leaves the column.
void cSkeletonWizard::Die()
{
    if (cLevelController* controller = Controller())
        controller->AdvanceFollower(this);
    owner->RemoveObject(this);
}

int cSkeletonWizard::OnMessage(int code, MsgParam data)
{
    if (code == OBJMSG_ANIMATION_END && state == ENEMY_ACTING) {
        Die();
        return 0;
    }
    // The next leg is ordered before the base class hears of the arrival. A dying wizard gets no
    // new leg.
    if (code == OBJMSG_ARRIVED && !IsDying())
        OnArrived();
    const int answer = cEnemy::OnMessage(code, data);
    if (code == UNITMSG_DAMAGE && IsBeaten())
        SetState(ENEMY_ACTING);
    return answer;
}

void cSkeletonWizard::OnArrived()
{
    if (!target)
        return;
    if (target->IsObjectType(UNIT_WAYPOINT)) {
        cLevelController* controller = Controller();
        // Without a controller or a further route point no move is ordered, and the wizard keeps
        // its target.
        if (cObject* next = controller ? controller->GetNextRoutePoint(target) : nullptr)
            Level().MoveManTo(this, next, 0);
    } else if (FollowsWizard()) {
        Level().MoveManTo(this, target, 0);
    }
}

int cSkeletonWizard::OnStateChange(int oldState, int newState)
{
    // Acting is the dying state here, so only removal may follow it. A further blow cannot start
    // the death again.
    if (oldState == ENEMY_ACTING && newState != STATE_REMOVED)
        return 1;
    wait_.Cancel();
    if (newState == ENEMY_WALKING) {
        PlayDirectional("walk", FacingOf(GetDirection()), kiln::ANIM_LOOP_FORWARD);
    } else if (newState == ENEMY_ACTING) {
        PlaySprite("death0", kiln::ANIM_FORWARD_ONCE);
        wait_.Started(*this);
        kiln::PlaySoundOnce("spirit_death");
    }
    return 0;
}
