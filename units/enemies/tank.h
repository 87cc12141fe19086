#pragma once
// The enemy tank: it stands still and sweeps its gun over a quarter circle, and fires a
// shell at any working worker that lies where the gun points; the hit dazes the worker.
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "scene/effects/animated_sprite.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"
#include "units/buildings/shell.h"

class cTank : public cGameObject
{
  public:
    explicit cTank(cBaseWidget* owner);
    ~cTank() override;

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return UNIT_TANK; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_TANK || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;

    virtual kiln::vec2 GetCenter() { return position; }
    virtual bool IsValidTarget(cObject* object);
    virtual void Fire(cObject* target);
    virtual int HitTarget(cObject* target);
    virtual int GetGunDirectionIndex();
    virtual kiln::vec2 GetMuzzlePoint();
    virtual kiln::vec2 GetGunDirection();

    // The unit vector of a direction row; (1, 0) for an index without a row.
    static kiln::vec2 DirectionOf(int index);

    kiln::Tween gunSweep{0.0f, 0.2f};
    kiln::Tween firePause{0.0f, 1.0f};
    kiln::Tween scanTimer{0.0f, 1.0f};
    AnimatedSprite gunSprite;
    AnimatedSprite muzzleFlash;
    std::vector<Shell> shells;
    AnimatedSprite shellSprite;

  private:
    void Scan();
    void SweepGun();
    void ShowGunFrame();
};
