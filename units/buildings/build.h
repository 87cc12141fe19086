#pragma once
// The player's building: raised level by level by workers for a price, or the home base
// ("base00") into which workers carry what they gather. The home stands finished from the
// start, holds any number of workers and has no work of its own. Every finished level of a
// house ("house00") brings a new worker. Production buildings, special structures, the
// prison and towers build on the level model, work step and finishing kept here.
#include <string>

#include "scene/effects/animated_sprite.h"
#include "scene/effects/effect.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

enum BuildState : int { BUILD_SITE = -1, BUILD_IN_WORK = 0, BUILD_READY = 1 };

class cBuild : public cGameObject
{
  public:
    explicit cBuild(cBaseWidget* owner);

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_BUILD; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_BUILD || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int OnStateChange(int oldState, int newState) override;
    int CanStartWork() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int TickWork(float dt) override;

    virtual void SetMaxLevel(int value) { maxLevel = value; }
    // Price and work time of the work that raises the building from its current level.
    virtual void ApplyLevel();
    // The highest level the kind has sprites for; the level tag is held to it.
    virtual int GetTopLevel() const;

    bool IsHome() const { return type == "base00"; }
    // The stock covers the price of the next work.
    bool CanPayPrice();

    int level = -1;
    int maxLevel = 0;
    ResourceAmounts price;
    AnimatedSprite flagSprite;
    AnimatedSprite shadow;
    AnimatedSprite buildIcon;
    float iconPhase = 0.0f;
    Effect smoke;
    float smokeTime = 0.0f;

  protected:
    // The type string's shadow (none for an empty type) and the build icon, both stopped.
    void LoadShadowAndIcon();
    // What every kind but the home shares: the site sprite, the levels of the tag, the
    // price of the first work and the work smoke.
    void SetUpBuilding();
    void ReadLevelTag();
    // The smoke sized to and centred on the current frame, not yet emitting.
    void CreateWorkSmoke();
    // Sound, fireworks, statistics, a house's new worker and the kind's achievements.
    void FinishWork();

  private:
    void SetUpHome();
    void SetUpHouse();
    void SpawnWorker();
    void FinishByKind();
    void FinishAdvisorTower();
    void DrawBuildIcon();
};
