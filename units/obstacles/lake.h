#pragma once
// Open water that blocks the way until the freeze-water spell turns it to ice; when the spell
// ends the ice thaws, but the lake closes the way again only once no worker stands on it.
// The water itself is part of the painted map, so the lake draws nothing until it freezes.
#include <string>

#include "scene/effects/effect.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

enum LakeState : int { LAKE_WATER = 1, LAKE_FROZEN = 2, LAKE_THAWING = 3 };

class cLake : public cGameObject
{
  public:
    explicit cLake(cBaseWidget* owner);
    ~cLake() override;

    void Tick() override;
    void DrawTop() override;
    int GetObjectType() const override { return UNIT_LAKE; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_LAKE || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int OnStateChange(int oldState, int newState) override;

    virtual void SetFrozen(bool on);
    virtual void ApplyFreeze(bool on);

    Effect snow[3];

  private:
    bool WorkerOnLake();
};
