#pragma once
// The hero: sent against an enemy by a click, he runs to it, re-paths to it every second,
// engages it within its reach and strikes it until it is beaten; idle, he wanders and, ten
// seconds after his last target, walks home.
#include <string>

#include "engine/core/tween.h"
#include "units/base/unit_types.h"
#include "units/characters/character.h"

enum HeroState : int {
    HERO_WALKING = 2,
    HERO_CHASING = 3,
    HERO_WAITING = 4,
    HERO_WANDERING = 5,
    HERO_INSIDE = 6,
    HERO_STRIKING = 7,
    HERO_PORTAL = 8,
};

class cHero : public cCharacter
{
  public:
    explicit cHero(cBaseWidget* owner);

    int GetObjectType() const override { return UNIT_HERO; }
    bool IsObjectType(int kind) const override { return kind == UNIT_HERO || cMan::IsObjectType(kind); }
    void SetType(const std::string& value) override;

    // A walking enemy still in play: neither removed, listed for removal nor dying.
    static bool IsLiveEnemy(cObject* object);

    kiln::Tween repathTimer{0.0f, 1.0f};
    kiln::Tween strikeSoundTimer{0.0f, 1.0f};

  protected:
    void TickTimers() override;
    void TickState() override;
    bool WantsTrail() const override;
    bool WaitsForAnimation() const override;
    void OnAnimationEnd() override;
    void OnArrived() override;
    void EnterState(int newState) override;

  private:
    void TickWalking();
    void TickChasing();
    void ArriveWhereHeStands();
    void Strike();
    void StopFighting();
};
