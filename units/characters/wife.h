#pragma once
// The hero's wife, the level's spellcaster: sent with a price to a player altar, a frozen
// worker or the prison, she casts there and the end of her cast activates it. What she
// carries is spent only by that activation; every other end of the errand pays it back.
#include <string>

#include "framework/screens/resource_amounts.h"
#include "units/base/unit_types.h"
#include "units/characters/character.h"

enum WifeState : int {
    WIFE_WALKING = 2,
    WIFE_WAITING = 4,
    WIFE_WANDERING = 5,
    WIFE_CASTING = 6,
    WIFE_INSIDE = 7,
    WIFE_PORTAL = 8,
};

class cWife : public cCharacter
{
  public:
    explicit cWife(cBaseWidget* owner);
    ~cWife() override;

    int GetObjectType() const override { return UNIT_WIFE; }
    bool IsObjectType(int kind) const override { return kind == UNIT_WIFE || cMan::IsObjectType(kind); }
    void SetType(const std::string& value) override;

    void RefundPayment() override;
    // A new errand pays back what the last one still carried.
    void SetPayment(const ResourceAmounts& price) override;
    // An altar, a frozen worker or the prison, still in the scene.
    static bool IsCastTarget(cObject* object);

    ResourceAmounts payment;

  protected:
    bool WantsTrail() const override;
    bool WaitsForAnimation() const override;
    void OnAnimationEnd() override;
    void OnArrived() override;
    void OnArrivedNowhere() override { RefundPayment(); }
    void EnterState(int newState) override;

  private:
    void Cast();
};
