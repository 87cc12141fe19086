#pragma once
// The bandit: marches the level's waypoint route in a column with the other bandits. Every
// half second it looks at the workers near it: a working one close by is threatened and
// seized for the prison, others close by are scared off, and one a little farther off hears
// a scream. After a capture it falls in at the end of the column again. Nothing beats it.
#include <string>

#include "engine/core/tween.h"
#include "units/enemies/enemy.h"

class cWorker;

class cBandit : public cEnemy
{
  public:
    explicit cBandit(cBaseWidget* owner);
    ~cBandit() override;

    void Tick() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_BANDIT; }
    bool IsObjectType(int kind) const override { return kind == UNIT_BANDIT || cEnemy::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    float GetAnimationSpeed() override;
    int HitTest(const kiln::vec2&) override { return 0; }
    int OnStateChange(int oldState, int newState) override;
    int StartMove() override;

    // Works while the column walks: workers this near are threatened or scared.
    static constexpr float kGrabDistance = 100.0f;
    // Free workers beyond the grab distance and nearer than this hear a scream.
    static constexpr float kScreamDistance = 230.0f;

    kiln::Tween scanTimer{0.0f, 1.0f};
    kiln::Tween screamTimer{0.0f, 1.0f};

  private:
    void Scan();
    void LookAt(cWorker* worker);
    void Seize(cWorker* worker);
    void MaybeScream(cWorker* worker, float distance);
    bool CannotPlaySeizing();
    void FinishSeizing();
    void OnArrived();

    bool missingSeizeLogged = false;
};
