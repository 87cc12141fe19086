#pragma once
// What the hero and his wife share: they walk at a pace their sprite gives, go into the home
// building and out of it halfway along the last and the first segment, wander and pause
// when idle, walk home after a while without a target, jump home through a portal when a
// closed passage cuts them off, and count themselves on their target's order icons.
#include <string>

#include "engine/core/tween.h"
#include "scene/effects/animated_sprite.h"
#include "scene/objects/man.h"
#include "units/base/level_controller.h"
#include "units/characters/player_character.h"

class cCharacter : public cMan, public cPlayerCharacter
{
  public:
    // The states both share; each names its own inside state and the rest.
    enum : int {
        CHARACTER_WALKING = 2,
        CHARACTER_WAITING = 4,
        CHARACTER_WANDERING = 5,
        CHARACTER_PORTAL = 8
    };

    using UnitSlot = cGameObject* cLevelController::*;
    cCharacter(cBaseWidget* owner, UnitSlot slot, const char* kindName, int insideState, float idleSeconds);
    ~cCharacter() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int HitTest(const kiln::vec2& point) override;
    float GetAnimationSpeed() override;
    int OnStateChange(int oldState, int newState) override;
    // Clicking the hero or the wife orders nobody.
    int CanStartWork() override { return -1; }
    int StartMove() override;
    void SetTarget(cObject* newTarget, int mode) override;
    void CheckPathBlocked() override;
    void CheckStuck() override;

    void ReturnHome() override;
    void RefundPayment() override {}
    void SetPayment(const ResourceAmounts&) override {}

    // Scene units per second by the sprite key's first letters: "walk" 30, "run" 180, else 0.
    static float WalkSpeedOf(const std::string& key);
    bool IsInside() const { return state == insideState_; }
    cObject* GetHome() const;

    kiln::Tween idleTimer{0.0f, 1.0f};
    int doorPhase = 0;
    float wanderTimer = 0.0f;
    float portalTimer = 0.0f;
    AnimatedSprite portalSprite;

  protected:
    // cMan::SetType and the portal sprite.
    void SetUpCharacter(const std::string& value);
    bool SpellRuns(int kind) const;
    bool HeadsHome() const;
    // The direction toward the target, or the heading without one.
    kiln::vec2 FacingTarget() const;

    virtual void TickTimers() {}
    virtual void TickState();
    virtual bool WantsTrail() const = 0;
    // The states that end with a once-played animation.
    virtual bool WaitsForAnimation() const { return state == CHARACTER_WAITING; }
    virtual void OnAnimationEnd();
    virtual void OnArrived() = 0;
    virtual void OnArrivedNowhere() {}
    virtual void EnterState(int newState);

    void TickDoor();
    void TickWanderTimer();
    void WanderWalk();

  private:
    void TickIdle();
    void UpdateTrail();
    void TickPortal();
    void EndAnimationWithoutFrames();
    void ReleaseSlot();

    UnitSlot slot_;
    int insideState_;
    float idleSeconds_;
    bool warnedStill_ = false;
};
