// What the controller asks of the player's buildings.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/buildings/build.h"
#include "units/buildings/tunnel_build.h"

cObject* MakeTunnelBuild(cVornWidget* owner)
{
    return new cTunnelBuild(owner);
}

// A building task counts buildings by the level they stand at; a site stands at -1.
int cVornWidget::GetBuildLevel(cObject* building)
{
    const auto* build = dynamic_cast<const cBuild*>(building);
    return build ? build->level : 0;
}
