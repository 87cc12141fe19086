/*
 * Adds pursuit and combat to the shared character behaviour. HERO_CHASING plans a path to the
 * enemy, HERO_WALKING follows it and falls back to chasing when repathTimer ends, and arrival
 * starts a loop of strikes. Damage is dealt at the end of each strike animation, not at its start.
 * The enemy can drop out of play between any two of these steps, so each checks it again and goes
 * to StopFighting if it is gone.
 */
#include "units/characters/hero.h"

#include "engine/sound/sound.h"
#include "scene/base/base_widget.h"
#include "units/enemies/enemy.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kBlow = 5.0f;
constexpr float kRepathSeconds = 1.0f;
constexpr float kStrikeSoundDelay = 0.4f;
const char* const kDirectionalFamilies[] = {"run", "walk", "strike"};

bool IsEnemy(cObject* object)
{
    return object && object->IsObjectType(UNIT_ENEMY);
}

} // namespace

cHero::cHero(cBaseWidget* owner_)
    : cCharacter(owner_, &cLevelController::heroUnit, "hero", HERO_INSIDE, 10.0f)
{
}

void cHero::SetType(const std::string& value)
{
    SetUpCharacter(value);
    AddSprite("shawl0", "hero_wait0");
    for (const char* family : kDirectionalFamilies)
        for (char d = '0'; d <= '3'; ++d)
            AddSprite(std::string(family) + d, std::string("hero_") + family + d);
    SetState(HERO_WAITING);
}

bool cHero::IsLiveEnemy(cObject* object)
{
    auto* enemy = IsEnemy(object) ? dynamic_cast<cEnemy*>(object) : nullptr;
    return enemy && !enemy->IsOutOfPlay();
}

bool cHero::WantsTrail() const
{
    return (state == HERO_WALKING && spriteKey.rfind("run", 0) == 0) || state == HERO_STRIKING;
}

bool cHero::WaitsForAnimation() const
{
    return state == HERO_WAITING || state == HERO_STRIKING;
}

void cHero::TickTimers()
{
    // The delay counts in animation time. While striking the rate is 1, so the sound comes 0.4
    // seconds, about 12 steps, into the swing.
    if (strikeSoundTimer.Step(GetAnimationSpeed() * kStep) == kiln::TWEEN_FINISHED)
        kiln::PlaySoundOnce("strike");
}

void cHero::TickState()
{
    switch (state) {
    case HERO_WALKING:
        TickWalking();
        break;
    case HERO_CHASING:
        TickChasing();
        break;
    default:
        cCharacter::TickState();
        break;
    }
}

void cHero::TickWalking()
{
    TickDoor();
    if (!IsEnemy(target)) {
        if (doorPhase == 0 && !target)
            TickWanderTimer();
        return;
    }
    if (!IsLiveEnemy(target)) {
        StopFighting();
        return;
    }
    // An idle timer is started here on the first step of the pursuit. When it finishes,
    // HERO_CHASING plans anew toward where the enemy is by then.
    const int repath = repathTimer.Step(kStep);
    if (repath == kiln::TWEEN_IDLE)
        RestartTimer(repathTimer, kRepathSeconds);
    else if (repath == kiln::TWEEN_FINISHED)
        SetState(HERO_CHASING);
    auto* enemy = static_cast<cGameObject*>(target);
    if ((enemy->GetPosition() - position).Length() < enemy->GetReachRadius())
        ArriveWhereHeStands();
}

// Within the enemy's reach the walk ends where he stands: what is left of the path would
// only take him past it.
void cHero::ArriveWhereHeStands()
{
    // Two equal points make one segment of no length at index 0, so path, index and mover all
    // agree on the spot where he stands.
    path = {position, position};
    pointIndex = 0;
    mover.SetPosition(position);
}

void cHero::TickChasing()
{
    if (!IsLiveEnemy(target)) {
        StopFighting();
        return;
    }
    if (!Level().MoveManTo(this, target, 0))
        SetState(HERO_WANDERING);
}

void cHero::StopFighting()
{
    // Goes through SetTarget so that the enemy's counter is lowered; without a target the idle
    // countdown can begin.
    SetTarget(nullptr, 0);
    SetState(HERO_WAITING);
}

void cHero::OnArrived()
{
    if (IsEnemy(target)) {
        if (!IsLiveEnemy(target)) {
            StopFighting();
            return;
        }
        // The enemy is told before the first swing starts, while it is known to be live.
        target->OnMessage(UNITMSG_ENGAGE, ToParam(static_cast<cObject*>(this)));
        SetState(HERO_STRIKING);
        return;
    }
    SetState(HeadsHome() ? HERO_INSIDE : HERO_WANDERING);
}

void cHero::OnAnimationEnd()
{
    if (state == HERO_STRIKING)
        Strike();
    else
        cCharacter::OnAnimationEnd();
}

// The same state again would change nothing, so the next strike goes through state -1.
void cHero::Strike()
{
    // The enemy may have gone during the swing, in which case the blow is not dealt.
    if (!IsLiveEnemy(target)) {
        StopFighting();
        return;
    }
    DamageRecord blow{this, kBlow};
    target->OnMessage(UNITMSG_DAMAGE, ToParam(&blow));
    // The cast relies on IsLiveEnemy above, which has already proved the type.
    if (static_cast<cEnemy*>(target)->IsBeaten()) {
        SetState(HERO_WAITING);
        return;
    }
    // The detour makes EnterState run again, which replays the swing, turns him toward the enemy
    // and restarts the sound delay.
    SetState(STATE_INITIAL);
    SetState(HERO_STRIKING);
}

void cHero::EnterState(int newState)
{
    switch (newState) {
    case HERO_WAITING:
        PlaySprite("shawl0", kiln::ANIM_FORWARD_ONCE);
        break;
    case HERO_STRIKING:
        PlayDirectional("strike", FacingTarget(), kiln::ANIM_FORWARD_ONCE);
        RestartTimer(strikeSoundTimer, kStrikeSoundDelay);
        break;
    default:
        cCharacter::EnterState(newState);
        break;
    }
}
