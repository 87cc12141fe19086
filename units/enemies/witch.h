#pragma once
// The witch: steps in out of smoke, walks toward the nearest worker that is not yet frozen,
// and casts her ice on available workers that come within 70 units. Beaten by the hero or a
// tower she counts toward "achieve_witch"; a burning bonfire or the kill-enemies spell kills
// her uncounted.
#include <string>

#include "engine/core/tween.h"
#include "units/enemies/enemy.h"
#include "units/enemies/once_wait.h"

class cWorker;

class cWitch : public cEnemy
{
  public:
    explicit cWitch(cBaseWidget* owner);
    ~cWitch() override;

    void Tick() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_WITCH; }
    bool IsObjectType(int kind) const override { return kind == UNIT_WITCH || cEnemy::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int OnStateChange(int oldState, int newState) override;
    int StartMove() override;
    bool IsDying() const override { return state == ENEMY_DYING; }

    // The freeze scan's test of one worker.
    bool IsFreezeCandidate(cWorker& worker);
    // Every candidate in scene order becomes the target in turn; true when one did.
    bool ScanForVictims();

    kiln::Tween scanTimer{0.0f, 1.0f};

  private:
    bool Choose();
    void OnAnimationEnd();
    void CastDone();
    int OnArrived();

    OnceWait wait_;
};
