#pragma once
// The alarm bell: a click rings it, every worker runs to it, the pending orders are dropped
// and the bell swings three times before it rests again.
#include <string>

#include "scene/effects/animated_sprite.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

class cBell : public cGameObject
{
  public:
    explicit cBell(cBaseWidget* owner);

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return UNIT_BELL; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_BELL || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    std::string GetHintText() override;
    float GetReachRadius() const override { return 50.0f; }

    virtual void Ring();

    int swingsLeft = 0;
    AnimatedSprite bellSwing;
};
