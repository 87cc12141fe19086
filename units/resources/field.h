#pragma once
// A crop field: it grows by itself, a worker harvests it once ripe for food in one work
// cycle, and it grows again. The food bonus makes it grow 3.3 times as fast.
#include <string>

#include "engine/core/tween.h"
#include "scene/effects/effect.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

enum FieldState : int { FIELD_RIPE = 1, FIELD_GROWING = 2 };

class cField : public cGameObject
{
  public:
    explicit cField(cBaseWidget* owner);
    ~cField() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_FIELD; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_FIELD || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int OnStateChange(int oldState, int newState) override;
    int CanStartWork() override;
    ResourceAmounts GetProfit() override;
    std::string GetHintText() override;
    float GetReachRadius() const override { return 0.0f; }

    virtual void SetGrowing(bool on);

    kiln::Tween growTween{0.0f, 1.0f};
    ResourceAmounts profit;
    Effect leaves;

  private:
    void StepGrowth(float step);
    void ShowGrowth();
};
