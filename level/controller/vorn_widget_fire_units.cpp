// The controller's side of the bonfires, towers, the tank and the enemy altars: their
// factory rows and the enemy altar's tower spell at work.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/buildings/tower.h"
#include "units/enemies/altar_enemy.h"
#include "units/enemies/tank.h"
#include "units/resources/bonfire.h"
#include "units/worker/worker.h"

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

cObject* MakeTower(cVornWidget* owner)
{
    return new cTower(owner);
}

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kCollapseTime = 3.5f;

} // namespace

// One standing player tower after the other starts to collapse, every half second.
void cVornWidget::StepKillTowers()
{
    if (killTowersTimer.Step(kStep) != kiln::TWEEN_FINISHED)
        return;
    for (cObject* object : LiveObjectsOfType(UNIT_TOWER, -1)) {
        auto* tower = dynamic_cast<cTower*>(object);
        if (tower && !tower->isEnemy && tower->shakeTimer <= 0.0f) {
            tower->shakeTimer = kCollapseTime;
            RestartTimer(killTowersTimer, killTowersTimer.end);
            return;
        }
    }
}
