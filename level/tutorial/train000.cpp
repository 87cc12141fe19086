/*
 * Leads the player through the first level as a chain of steps, each of which builds its successor
 * in Next and passes the controller on. A constructor fills in the hint through Apply and sets
 * what the hint points at, and IsDone then polls the state of that target or of the GUI. Steps
 * that do not override IsDone end by the base's waitClick test. The last step sets finished in
 * place of a successor.
 */
#include "level/tutorial/train000.h"

#include <memory>

#include "engine/app/game.h"
#include "engine/gui/gui.h"
#include "level/tutorial/train_kit.h"
#include "units/buildings/build.h"
#include "units/characters/altar.h"
#include "units/obstacles/barrier.h"
#include "units/resources/field.h"
#include "units/resources/source.h"

namespace train000
{

using namespace train_kit;

namespace
{

// A barrier of the name as the step's target.
void TargetBarrier(cTrain& step, cVornWidget* level, const Row& row, const char* name)
{
    // Apply comes before the lookup, as it is handed the level and Named only the step.
    Apply(step, level, row);
    step.targetObject = Named<cBarrier>(step, row.key, name);
}

} // namespace

cTakeTree::cTakeTree(cVornWidget* level)
{
    constexpr Row kRow{.key = "Train000TakeTree"};
    Apply(*this, level, kRow);
    targetObject = Named<cSource>(*this, kRow.key, "tree0");
}

bool cTakeTree::IsDone()
{
    // The state is polled, so a tree exhausted before the hint appears closes it on the update
    // after it was shown.
    return TargetStateIs(*this, SOURCE_EXHAUSTED);
}

void cTakeTree::Next()
{
    // The successor is built here and not earlier, so its target is looked up when this step ends.
    HandOver(std::make_unique<cRepairBridge0>(controller));
}

cRepairBridge0::cRepairBridge0(cVornWidget* level)
{
    TargetBarrier(*this, level, {.key = "Train000RepairBridge0", .delay = 2.5f}, "bridge0");
}

bool cRepairBridge0::IsDone()
{
    return TargetStateIs(*this, BARRIER_DONE);
}

void cRepairBridge0::Next()
{
    HandOver(std::make_unique<cPanelTask>(controller));
}

cPanelTask::cPanelTask(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train000PanelTask"});
    TargetControl(*this, "frame_task0");
}

bool cPanelTask::IsDone()
{
    // What counts is the visible window, however it was opened. Without g_Game the step cannot
    // end.
    return kiln::g_Game && kiln::g_Game->gui->IsWindowVisible("level_task");
}

void cPanelTask::Next()
{
    HandOver(std::make_unique<cLevelTime>(controller));
}

cLevelTime::cLevelTime(cVornWidget* level)
{
    // Ends by a click, as reading the clock leaves no state to poll.
    Apply(*this, level, {.key = "Train000LevelTime", .placement = 36, .click = true});
    TargetControl(*this, "spin");
}

void cLevelTime::Next()
{
    HandOver(std::make_unique<cTakeField>(controller));
}

cTakeField::cTakeField(cVornWidget* level)
{
    constexpr Row kRow{.key = "Train000TakeField"};
    Apply(*this, level, kRow);
    targetObject = Named<cField>(*this, kRow.key, "field0");
}

bool cTakeField::IsDone()
{
    // Every state but FIELD_RIPE counts as done, so a field that is not ripe when the hint appears
    // ends the step at once.
    return TargetStateIsNot(*this, FIELD_RIPE);
}

void cTakeField::Next()
{
    HandOver(std::make_unique<cRepairBridge1>(controller));
}

cRepairBridge1::cRepairBridge1(cVornWidget* level)
{
    TargetBarrier(*this, level, {.key = "Train000RepairBridge1"}, "bridge1");
}

bool cRepairBridge1::IsDone()
{
    return TargetStateIs(*this, BARRIER_DONE);
}

void cRepairBridge1::Next()
{
    HandOver(std::make_unique<cRemoveBarrier>(controller));
}

cRemoveBarrier::cRemoveBarrier(cVornWidget* level)
{
    TargetBarrier(*this, level, {.key = "Train000RemoveBarrier"}, "barrier0");
}

bool cRemoveBarrier::IsDone()
{
    // The barrier to remove ends in the same state as a repaired bridge, so the test is the one
    // used for both bridges.
    return TargetStateIs(*this, BARRIER_DONE);
}

void cRemoveBarrier::Next()
{
    HandOver(std::make_unique<cUseAltar>(controller));
}

cUseAltar::cUseAltar(cVornWidget* level)
{
    constexpr Row kRow{.key = "Train000UseAltar", .placement = 12};
    Apply(*this, level, kRow);
    targetObject = Named<cAltar>(*this, kRow.key, "altar0");
}

bool cUseAltar::IsDone()
{
    // The step reads this flag and does not clear it, so an early cast closes the hint on the
    // update after it was shown.
    return cast;
}

void cUseAltar::Next()
{
    HandOver(std::make_unique<cBuildHouse>(controller));
}

cBuildHouse::cBuildHouse(cVornWidget* level)
{
    constexpr Row kRow{.key = "Train000BuildHouse"};
    Apply(*this, level, kRow);
    targetObject = Named<cBuild>(*this, kRow.key, "house0");
}

// A built house stands in state 1.
bool cBuildHouse::IsDone()
{
    return TargetStateIs(*this, 1);
}

void cBuildHouse::Next()
{
    HandOver(std::make_unique<cTargets>(controller));
}

cTargets::cTargets(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train000Targets", .click = true});
    // Needed because GetTarget would otherwise return false, and Place would then leave the step
    // idle with the chain stopped before its end.
    noTarget = true;
}

void cTargets::Next()
{
    HandOver(std::make_unique<cRightClick>(controller));
}

cRightClick::cRightClick(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train000RightClick", .click = true});
    noTarget = true;
}

void cRightClick::Next()
{
    // No successor is handed over, so TakeSuccessor gives null and this flag alone tells that the
    // chain is complete.
    finished = true;
}

} // namespace train000
