#pragma once
// The cannon tower. The player's tower is a building raised through three levels that
// shoots the walking enemies in its range; the enemy tower stands from the start and shoots
// the workers unless the shield spell runs. A player tower given a shake timer shakes,
// smokes and blows up for 3.5 s and falls back to its building site.
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "scene/effects/animated_sprite.h"
#include "scene/effects/effect.h"
#include "units/buildings/build.h"
#include "units/buildings/shell.h"

class cTower : public cBuild
{
  public:
    explicit cTower(cBaseWidget* owner);
    ~cTower() override;

    void Tick() override;
    void Draw() override;
    void DrawInfo() override;
    int GetObjectType() const override { return UNIT_TOWER; }
    bool IsObjectType(int kind) const override { return kind == UNIT_TOWER || cBuild::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    ResourceAmounts GetPrice() override;
    void ApplyLevel() override;

    virtual kiln::vec2 GetMuzzlePoint() { return position + kiln::vec2(0.0f, 50.0f); }
    virtual bool IsValidTarget(cObject* object);
    virtual void Fire(cObject* target);
    virtual int HitTarget(cObject* target);

    static constexpr int kBlastCount = 3;

    ResourceAmounts towerPrice;
    kiln::Tween reloadTimer{0.0f, 1.0f};
    float scanClock = 0.0f;
    float damage = 0.0f;
    float reloadTime = 0.0f;
    float range = 100.0f;
    AnimatedSprite blasts[kBlastCount];
    kiln::vec2 blastOffsets[kBlastCount];
    std::vector<Shell> shells;
    AnimatedSprite shellSprite;
    bool isEnemy = false;
    float shakeTimer = 0.0f;
    float blastClock = 0.0f;
    Effect smokeLow;
    Effect smokeHigh;

  private:
    void SetUpEnemyTower();
    bool HoldsFire();
    void StepFiring();
    cObject* Scan();
    void StepCollapse();
    void Blast();
};
