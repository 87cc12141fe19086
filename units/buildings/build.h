#pragma once
// The player's building: raised level by level by workers for a price, or the home base
// ("base00") into which workers carry what they gather. The home stands finished from the
// start, holds any number of workers and has no work of its own.
#include <string>

#include "scene/effects/animated_sprite.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

enum BuildState : int { BUILD_SITE = -1, BUILD_IN_WORK = 0, BUILD_READY = 1 };

class cBuild : public cGameObject
{
  public:
    explicit cBuild(cBaseWidget* owner);

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return UNIT_BUILD; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_BUILD || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int CanStartWork() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int TickWork(float dt) override;

    virtual void SetMaxLevel(int value) { maxLevel = value; }
    virtual void ApplyLevel() {}

    bool IsHome() const { return type == "base00"; }

    int level = -1;
    int maxLevel = 0;
    ResourceAmounts price;
    AnimatedSprite flagSprite;

  private:
    void SetUpHome();
};
