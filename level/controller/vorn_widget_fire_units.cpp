// The controller's side of the bonfires, towers, the tank and the enemy altars: their
// factory rows and the enemy altar's tower spell at work.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/enemies/altar_enemy.h"
#include "units/enemies/tank.h"
#include "units/resources/bonfire.h"

cObject* MakeBonfire(cVornWidget* owner)
{
    return new cBonfire(owner);
}

cObject* MakeAltarEnemy(cVornWidget* owner)
{
    return new cAltarEnemy(owner);
}

cObject* MakeTank(cVornWidget* owner)
{
    return new cTank(owner);
}
