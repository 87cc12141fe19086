#pragma once
// A fire place that a worker lights and tends: while the worker stays it burns, costs wood
// by the second, glows at night and every 0.3 s scorches the walking enemies near it.
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "scene/effects/effect.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

class SpriteEffects;

enum BonfireState : int { BONFIRE_BURNING = 0, BONFIRE_OUT = 1 };

class cBonfire : public cGameObject
{
  public:
    explicit cBonfire(cBaseWidget* owner);
    ~cBonfire() override;

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return UNIT_BONFIRE; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_BONFIRE || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    std::vector<kiln::vec2> GetApproachPoints() override;
    bool ReleasePlace() override;
    int OnStateChange(int oldState, int newState) override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int TickWork(float dt) override;
    float GetReachRadius() const override { return 0.0f; }

    virtual void SetBurning(bool on);

    // -1 until the type gives the bonfire its row.
    int glowIndex = -1;
    float burnRadius = 0.0f;
    int32_t pricePerSecond = 0;
    float payClock = 0.0f;
    kiln::Tween burnTimer{0.0f, 1.0f};
    Effect fire;
    Effect smoke;

  private:
    SpriteEffects* Glows() const;
    void PlaceGlow();
    void BurnEnemies();
    void CountBurning(int delta);
};
