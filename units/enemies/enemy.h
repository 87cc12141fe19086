#pragma once
// The base of every enemy that walks on the level: the damage it takes and whether it is
// beaten, the engagement by the hero or a tower and its end, the rules of every fixed step,
// the life bar and the hero's target marker, the hit test, and the shared way a subclass
// picks the nearest reachable candidate and sets off for it. Never built bare.
#include "engine/core/tween.h"
#include "scene/base/base_widget.h"
#include "scene/objects/man.h"
#include "units/base/unit_types.h"

class cBaseEnemy;

enum EnemyState : int {
    ENEMY_WALKING = 2,
    ENEMY_RECHECKING = 3,
    ENEMY_CHOOSING = 4,
    ENEMY_ENGAGED = 5,
    ENEMY_ACTING = 6,
    ENEMY_DYING = 7,
};

class cEnemy : public cMan
{
  public:
    explicit cEnemy(cBaseWidget* owner);
    ~cEnemy() override;

    void Tick() override;
    void DrawExtra() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_ENEMY; }
    bool IsObjectType(int kind) const override { return kind == UNIT_ENEMY || cMan::IsObjectType(kind); }
    int HitTest(const kiln::vec2& point) override;
    int CanStartWork() override { return 0; }
    float GetReachRadius() const override { return 50.0f; }

    virtual bool IsBeaten() const;
    // Some other walking enemy has the object as its target.
    virtual bool IsTargetTaken(cObject* object);
    // The death animation plays; the classes that die answer it.
    virtual bool IsDying() const { return false; }

    // Removed, listed for removal or dying: hits and engagements leave it alone.
    bool IsOutOfPlay() const;
    // Listed for removal: it acts no more (a camp's probe never walks).
    bool IsListedForRemoval() const;
    float GetDamage() const { return workTimer; }
    float GetDamageLimit() const { return workDuration; }
    // The hero's current target, null without a hero.
    cObject* HeroTarget() const;
    bool HasHero() const;

    // Nearest first; candidates at the same distance keep their order.
    void SortByDistance(ObjectList& candidates) const;
    // Sets off for the nearest candidate with a path; without one a fresh enemy is removed
    // and any other goes home, or is removed when it cannot. True when it set off.
    bool ChooseTarget(ObjectList candidates);
    // A walk to the camp that released it; false without a camp or a path.
    bool GoHome();
    // A periodic timer's step: restarts it when idle, true on the step it finishes.
    static bool StepPeriodic(kiln::Tween& timer, float period);

    bool fresh = true;
    cBaseEnemy* home = nullptr;
    kiln::Tween engageTimer{0.0f, 1.0f};
    kiln::vec2 iconOffset;

  protected:
    // The fixed-step rules without the walk.
    void RunEnemyRules();

  private:
    int OnDamage(MsgParam data);
    void OnEngage();
    void OnArrived();
    void DrawLifeBar();
    void DrawTargetMarker();
};
