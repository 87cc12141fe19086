/*
 * Holds the rules that walking enemies share. Damage adds up in workTimer against the limit in
 * workDuration, and messages for hits, engagements and arrivals change the state that the next
 * Tick acts on. Tick runs these rules first and the walk of cMan after them. A subclass gathers
 * its candidates while in ENEMY_CHOOSING and passes them to ChooseTarget, which starts the walk or
 * takes the enemy off the level.
 */
#include "units/enemies/enemy.h"

#include <algorithm>

#include "scene/effects/animated_sprite.h"
#include "units/base/unit_level.h"
#include "units/enemies/base_enemy.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kEngageTimeout = 4.0f;
constexpr int kPlaces = 100;
constexpr int kUnitLayer = 6;

} // namespace

cEnemy::cEnemy(cBaseWidget* owner_) : cMan(owner_)
{
    SetPlaces(kPlaces);
    layer = kUnitLayer;
}

cEnemy::~cEnemy() = default;

bool cEnemy::IsBeaten() const
{
    // Damage counts up, so an enemy with a limit of 0 is beaten before any hit. A subclass has to
    // set its limit first.
    return workDuration <= workTimer;
}

bool cEnemy::IsTargetTaken(cObject* object)
{
    ObjectList enemies;
    owner->FindObjectsByType(enemies, UNIT_ENEMY, -1);
    return std::any_of(enemies.begin(), enemies.end(), [&](cObject* other) {
        const auto* man = dynamic_cast<const cMan*>(other);
        return other != this && man && man->target == object;
    });
}

bool cEnemy::IsOutOfPlay() const
{
    return state == STATE_REMOVED || IsDying() || IsListedForRemoval();
}

bool cEnemy::IsListedForRemoval() const
{
    return UnitLevelOf(owner).IsListedForRemoval(this);
}

cObject* cEnemy::HeroTarget() const
{
    // The cast of a null hero is null as well, so one test covers both cases.
    const auto* hero = dynamic_cast<const cMan*>(UnitLevelOf(owner).GetHero());
    return hero ? hero->target : nullptr;
}

bool cEnemy::HasHero() const
{
    return UnitLevelOf(owner).GetHero() != nullptr;
}

void cEnemy::SortByDistance(ObjectList& candidates) const
{
    const vec2 at = position;
    std::stable_sort(candidates.begin(), candidates.end(), [at](const cObject* a, const cObject* b) {
        return (a->GetPosition() - at).Length() < (b->GetPosition() - at).Length();
    });
}

bool cEnemy::ChooseTarget(ObjectList candidates)
{
    SortByDistance(candidates);
    UnitLevel level = UnitLevelOf(owner);
    std::vector<vec2> scratch;
    for (cObject* candidate : candidates) {
        scratch.clear();
        // The first candidate with both a path and a started walk wins, and farther ones are not
        // tried. Clearing the flag means that a later failure sends this enemy home instead of
        // removing it at once.
        if (level.FindPath(scratch, this, candidate, true) && Level().MoveManTo(this, candidate, 0)) {
            fresh = false;
            return true;
        }
    }
    // An empty list ends here too. The answer is false even when the walk home began, because no
    // candidate was taken.
    if (fresh || !GoHome())
        owner->RemoveObject(this);
    return false;
}

bool cEnemy::GoHome()
{
    return home && Level().MoveManTo(this, home, 0);
}

bool cEnemy::StepPeriodic(kiln::Tween& timer, float period)
{
    const int step = timer.Step(kStep);
    if (step == kiln::TWEEN_IDLE)
        RestartTimer(timer, period);
    return step == kiln::TWEEN_FINISHED;
}

void cEnemy::Tick()
{
    if (IsListedForRemoval())
        return;
    RunEnemyRules();
    cMan::Tick();
}

void cEnemy::RunEnemyRules()
{
    if (state == STATE_INITIAL) {
        SetState(ENEMY_CHOOSING);
        return;
    }
    // An engagement ends as soon as the hero targets something else. Otherwise the timer decides:
    // each accepted hit restarts it at 4, which is about 120 steps of 1/30.
    if (state != ENEMY_ENGAGED)
        return;
    // Without a hero only the timeout after the last hit ends an engagement.
    if (HasHero() && HeroTarget() != this)
        SetState(ENEMY_CHOOSING);
    else if (engageTimer.Step(kStep) == kiln::TWEEN_FINISHED)
        SetState(ENEMY_CHOOSING);
}

int cEnemy::OnMessage(int code, MsgParam data)
{
    switch (code) {
    case UNITMSG_DAMAGE:
        return OnDamage(data);
    case UNITMSG_ENGAGE:
        if (IsOutOfPlay())
            return 0;
        OnEngage();
        break;
    case OBJMSG_ARRIVED:
        OnArrived();
        break;
    default:
        break;
    }
    return cMan::OnMessage(code, data);
}

// A removed or dying enemy takes no further hit, so its death is never counted twice.
int cEnemy::OnDamage(MsgParam data)
{
    const auto* hit = FromParam<DamageRecord>(data);
    if (!hit || IsOutOfPlay())
        return 0;
    RestartTimer(engageTimer, kEngageTimeout);
    workTimer += hit->damage;
    // The damage is cut to the limit so that the life bar never gets a negative share. With a
    // limit of 10 and 8 taken, a hit of 5 stores 10 and answers 1; a hit that does not beat the
    // enemy goes on to cMan.
    if (workTimer >= workDuration) {
        workTimer = workDuration;
        return 1;
    }
    return cMan::OnMessage(UNITMSG_DAMAGE, data);
}

void cEnemy::OnEngage()
{
    SetState(ENEMY_ENGAGED);
    engageTimer = kiln::Tween(0.0f, engageTimer.speed);
    engageTimer.speed = 1.0f;
}

void cEnemy::OnArrived()
{
    // Arriving with no target means there is nothing to act on, so a new choice follows. Reaching
    // a camp ends the enemy's stay; other targets are left to the subclass.
    if (!target)
        SetState(ENEMY_CHOOSING);
    else if (target->IsObjectType(UNIT_BASE_ENEMY))
        owner->RemoveObject(this);
}

int cEnemy::HitTest(const vec2& point)
{
    // The enemy the hero is already after does not answer the pointer again.
    if (HasHero() && HeroTarget() == this)
        return 0;
    return cGameObject::HitTest(point);
}

// Drawn after the body in place of the work bar and the counter icons.
void cEnemy::DrawExtra()
{
    DrawLifeBar();
    DrawTargetMarker();
}

// A limit of 0 has no share of life to show.
void cEnemy::DrawLifeBar()
{
    if (!(workDuration > 0.0f))
        return;
    // With 4 of 10 taken the bar shows 0.6. An engaged enemy shows its bar even when unhurt.
    if (state == ENEMY_ENGAGED || (workTimer > 0.0f && !IsBeaten()))
        Level().DrawProgressBar(position + progressOffset, 1.0f - workTimer / workDuration);
}

void cEnemy::DrawTargetMarker()
{
    // This relies on the order of EnemyState: engaged, acting and dying have the highest values,
    // so the marker shows only before the fight.
    if (state >= ENEMY_ENGAGED || IsBeaten() || !HasHero() || HeroTarget() != this)
        return;
    AnimatedSprite* icon = Level().GetCounterIcon();
    if (icon && icon->info.texture)
        icon->Draw(position + iconOffset, owner->GetSpriteBatch(), GetColor());
}
