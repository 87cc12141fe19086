#pragma once
#include "scene/objects/object.h"

// The pulsing frame drawn under the game object the pointer is over.
class cRenderHighlight : public cObject
{
  public:
    explicit cRenderHighlight(cBaseWidget* owner);

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return 13; }
    bool IsObjectType(int kind) const override { return kind == 13 || kind == 1; }

    SpriteInfoEx sprite;
    float phase = 0.0f;
};
