// What the controller asks of the player's buildings.
#include "level/controller/vorn_widget.h"
#include "units/buildings/build.h"

// A building task counts buildings by the level they stand at; a site stands at -1.
int cVornWidget::GetBuildLevel(cObject* building)
{
    const auto* build = dynamic_cast<const cBuild*>(building);
    return build ? build->level : 0;
}
