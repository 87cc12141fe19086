#pragma once
// A point of the level's enemy route: patrols walk from each waypoint to the next. Only the
// editor shows it, as a red square.
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

class cWayPoint : public cGameObject
{
  public:
    explicit cWayPoint(cBaseWidget* owner);

    int GetObjectType() const override { return UNIT_WAYPOINT; }
    // Not a game object in type queries.
    bool IsObjectType(int kind) const override { return kind == UNIT_WAYPOINT || kind == 1; }
    void DrawEditor() override;
    kiln::Rect GetFrameRect(int frame) const override;
};
