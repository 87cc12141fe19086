/*
 * Runs a chain of six steps that alternate between waiting for something to happen in the level
 * and a hint the player clicks away. The first four watch one mill and its count of working units,
 * and the last two turn to a witch and then a worker. Each Next builds the following step on the
 * same controller, and the last one sets finished.
 */
#include "level/tutorial/train037.h"

#include <memory>

#include "level/controller/vorn_widget.h"
#include "level/tutorial/train_kit.h"
#include "scene/base/scene_messages.h"
#include "units/buildings/plant.h"
#include "units/worker/worker.h"

namespace train037
{

using namespace train_kit;

namespace
{

constexpr int32_t kTopLeft = 9;

// The mill as the step's target, with the arrow at its top left.
void AtMill(cTrain& step, cVornWidget* level, Row row)
{
    row.placement = kTopLeft;
    Apply(step, level, row);
    // Named yields null when mill0 is missing or is not a cPlant, so a target set here can be cast
    // back to cPlant without another check.
    step.targetObject = Named<cPlant>(step, row.key, "mill0");
}

// The target must be non-null and set by AtMill; both callers test it first.
int Working(const cTrain& step)
{
    return static_cast<const cPlant*>(step.targetObject)->GetWorkingCount();
}

// The first frozen worker, or else the first not seated in a building; null without one.
cObject* WorkerToShow(cTrain& step)
{
    ObjectList found;
    step.controller->FindObjectsByType(found, 104, -1);
    // Two passes, so that a frozen worker wins wherever it stands in the list: from seated,
    // walking, frozen the third is returned, and without the frozen one the second.
    for (cObject* object : found)
        if (auto* worker = dynamic_cast<cWorker*>(object); worker && worker->IsFrozen())
            return worker;
    for (cObject* object : found)
        if (dynamic_cast<cWorker*>(object) && object->GetState() != WORKER_SEATED)
            return object;
    return nullptr;
}

} // namespace

cAddWorker::cAddWorker(cVornWidget* level)
{
    AtMill(*this, level, {.key = "Train037AddWorker"});
}

bool cAddWorker::IsDone()
{
    return targetObject && Working(*this) != 0;
}

void cAddWorker::Next()
{
    HandOver(std::make_unique<cAddedWorker>(controller));
}

cAddedWorker::cAddedWorker(cVornWidget* level)
{
    AtMill(*this, level, {.key = "Train037AddedWorker", .click = true});
}

void cAddedWorker::Next()
{
    HandOver(std::make_unique<cFreeWorker>(controller));
}

cFreeWorker::cFreeWorker(cVornWidget* level)
{
    // The delay differs from the default second, so Apply restarts the step's delay with 20.
    AtMill(*this, level, {.key = "Train037FreeWorker", .delay = 20.0f});
}

bool cFreeWorker::IsDone()
{
    // The count must fall back to zero: with two units at work, freeing one is not enough. Without
    // a mill the step is never done.
    return targetObject && Working(*this) == 0;
}

void cFreeWorker::Next()
{
    HandOver(std::make_unique<cFreedWorker>(controller));
}

cFreedWorker::cFreedWorker(cVornWidget* level)
{
    AtMill(*this, level, {.key = "Train037FreedWorker", .click = true});
}

void cFreedWorker::Next()
{
    HandOver(std::make_unique<cKillWitch>(controller));
}

cKillWitch::cKillWitch(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train037KillWitch", .placement = 12, .follow = true});
}

// A witch that has chosen the unit she goes after.
bool cKillWitch::IsReady()
{
    targetObject = FirstWithTarget(*this, 121);
    return targetObject != nullptr;
}

bool cKillWitch::IsDone()
{
    // False as long as IsReady has found no witch, so a missing target does not pass for a killed
    // one.
    return TargetStateIs(*this, STATE_REMOVED);
}

void cKillWitch::Next()
{
    HandOver(std::make_unique<cKilledWitch>(controller));
}

cKilledWitch::cKilledWitch(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train037KilledWitch", .click = true});
    // WorkerToShow uses the controller unchecked, hence the test of level first.
    targetObject = level ? WorkerToShow(*this) : nullptr;
    // Set after Apply, which would overwrite it with the row's false; there is nothing to follow
    // when no worker was found.
    follow = targetObject != nullptr;
}

void cKilledWitch::Next()
{
    finished = true;
}

} // namespace train037
