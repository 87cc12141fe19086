#pragma once
// The skeleton: hunts the nearest worker, frightens every available worker near it twice a
// second, now and then loses its hand, and falls to bones when beaten, when it steps on a
// blocked cell or under the kill-enemies spell. Its deaths count toward "achieve_skeleton".
#include <string>

#include "engine/core/tween.h"
#include "units/enemies/enemy.h"
#include "units/enemies/once_wait.h"

class cSkeleton : public cEnemy
{
  public:
    explicit cSkeleton(cBaseWidget* owner);
    ~cSkeleton() override;

    void Tick() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_SKELETON; }
    bool IsObjectType(int kind) const override { return kind == UNIT_SKELETON || cEnemy::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int OnStateChange(int oldState, int newState) override;
    int CanStartWork() override;
    int StartMove() override;
    bool IsDying() const override { return state == ENEMY_DYING; }

    // Sends every worker within reach of the scan the scare (the skeleton as sender).
    void ScareWorkers();

    kiln::Tween scanTimer{0.0f, 1.0f};

  private:
    bool StandsOnBlockedCell();
    // State 4; true when the step ends there.
    bool Choose();

    OnceWait wait_;
};

// The hit test of the skeleton and the witch: nothing while dying.
int DyingEnemyHitTest(cEnemy& enemy, const kiln::vec2& point);
