#pragma once
#include "scene/objects/object.h"

// The marker whose place in the layer order is where the navigation grid is drawn.
class cRenderArea : public cObject
{
  public:
    explicit cRenderArea(cBaseWidget* owner) : cObject(owner) { layer = 4; }

    void Draw() override;
    int GetObjectType() const override { return 9; }
    bool IsObjectType(int kind) const override { return kind == 9 || kind == 1; }
};
