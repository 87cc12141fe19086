#pragma once
// The succubus: steps out of a portal, walks toward the nearest worker she may still take,
// charms the first available worker within 60 units, casts her spell on it twenty times and
// leaves it enamoured. She cannot be clicked or beaten; the kill-enemies spell or her camp
// ends her, and three of her deaths between two half-second clearings on "013" unlock
// "achieve_succubus".
#include <string>

#include "engine/core/tween.h"
#include "scene/effects/animated_sprite.h"
#include "units/enemies/enemy.h"
#include "units/enemies/once_wait.h"

class cWorker;

class cSuccub : public cEnemy
{
  public:
    explicit cSuccub(cBaseWidget* owner);
    ~cSuccub() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_SUCCUB; }
    bool IsObjectType(int kind) const override { return kind == UNIT_SUCCUB || cEnemy::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2&) override { return 0; }
    int OnStateChange(int oldState, int newState) override;
    int StartMove() override;
    bool IsDying() const override { return state == ENEMY_DYING; }

    // A worker she may still go after.
    virtual bool IsValidVictim(cObject* worker);
    // The charm scan's test of one worker.
    bool IsCharmCandidate(cWorker& worker);

    kiln::Tween scanTimer{0.0f, 1.0f};
    int castCount = 0;
    kiln::Tween recheckTimer{0.0f, 1.0f};
    AnimatedSprite portal;

  private:
    bool ScanForVictim();
    void TickFollow();
    void Recheck();
    bool Choose();
    bool HoldsVictim();
    void OnAnimationEnd();
    void CastDone();
    int OnArrived();

    OnceWait wait_;
};

// The worker's own part of the succubus's test: not seated, stranded, charmed, in love or
// frozen.
bool IsCharmableWorker(cObject* worker);
