#pragma once
// The skeleton wizard: walks the level's waypoint route in a column with the other wizards
// and does nothing else; the hero can strike it down, and the wizard behind it closes up.
// Its death is not counted.
#include <string>

#include "engine/core/tween.h"
#include "units/enemies/enemy.h"
#include "units/enemies/once_wait.h"

class cLevelController;

class cSkeletonWizard : public cEnemy
{
  public:
    explicit cSkeletonWizard(cBaseWidget* owner);
    ~cSkeletonWizard() override;

    void Tick() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_SKELETON_WIZARD; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_SKELETON_WIZARD || cEnemy::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int OnStateChange(int oldState, int newState) override;
    int CanStartWork() override;
    int StartMove() override;
    // The wizard dies in state 6.
    bool IsDying() const override { return state == ENEMY_ACTING; }

    kiln::Tween followTimer{0.0f, 1.0f};

  private:
    cLevelController* Controller();
    bool FollowsWizard() const;
    void Die();
    void OnArrived();

    OnceWait wait_;
};
