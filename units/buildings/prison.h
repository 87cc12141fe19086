#pragma once
// The enemy's prison: caught workers are carried into it and held, a head over it for each.
// The wife opens it for a price in mana; a laser flashes and the held workers walk home from
// its exit. It is never built or upgraded.
#include <string>

#include "units/base/unit_types.h"
#include "units/buildings/build.h"

class cPrison : public cBuild
{
  public:
    explicit cPrison(cBaseWidget* owner);
    ~cPrison() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_PRISON; }
    bool IsObjectType(int kind) const override { return kind == UNIT_PRISON || cBuild::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int CanStartWork() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;

    virtual void AddPrisoner() { ++prisoners; }
    virtual void Open();

    AnimatedSprite headIcon;
    int prisoners = 0;
    ResourceAmounts openPrice;
    AnimatedSprite laser;
};
