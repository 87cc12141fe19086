/*
 * Teaches saving a worker and then adding and freeing workers at "key_altar0". Each step overrides
 * IsReady, so its hint waits for a fitting moment in the game and not just for its delay. The two
 * altar steps compare the altar's count of used places to see what the player has done.
 */
#include "level/tutorial/train011.h"

#include <memory>

#include "level/controller/vorn_widget.h"
#include "level/tutorial/train_kit.h"
#include "units/enemies/enemy.h"
#include "units/worker/worker.h"

namespace train011
{

using namespace train_kit;

namespace
{

constexpr const char* kKeyAltar = "key_altar0";

bool HasUsedPlace(const cObject* target)
{
    // A missing target counts as unused, which keeps the altar steps waiting without a hint.
    return target && target->GetUsedPlaces() != 0;
}

// Some worker whose current target is the object works there.
bool WorkerWorksAt(cTrain& step, const cObject* target)
{
    ObjectList workers;
    step.controller->FindObjectsByType(workers, 104, -1);
    for (cObject* object : workers) {
        const auto* worker = dynamic_cast<const cWorker*>(object);
        // Both tests are needed: a worker that has the object as target but is in another state
        // does not count.
        if (worker && worker->target == target && worker->GetState() == WORKER_WORKING)
            return true;
    }
    return false;
}

} // namespace

cSaveWorker::cSaveWorker(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train011SaveWorker", .click = true});
    targetObject = NamedObject(*this, "worker0");
}

bool cSaveWorker::IsReady()
{
    // Any object of type 117 in this state will do; it is not checked against "worker0", at which
    // the hint points.
    return FirstInState(*this, 117, ENEMY_ACTING) != nullptr;
}

void cSaveWorker::Next()
{
    HandOver(std::make_unique<cAddWorker>(controller));
}

cAddWorker::cAddWorker(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train011AddWorker"});
    targetObject = NamedObject(*this, kKeyAltar);
}

bool cAddWorker::IsReady()
{
    return HasUsedPlace(targetObject);
}

bool cAddWorker::IsDone()
{
    // The step becomes ready at one used place or more and is done at two.
    return targetObject && targetObject->GetUsedPlaces() > 1;
}

void cAddWorker::Next()
{
    HandOver(std::make_unique<cFreeWorker>(controller));
}

cFreeWorker::cFreeWorker(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train011FreeWorker", .delay = 10.0f});
    targetObject = NamedObject(*this, kKeyAltar);
}

bool cFreeWorker::IsReady()
{
    if (!HasUsedPlace(targetObject) || !WorkerWorksAt(*this, targetObject))
        return false;
    // Stored just before returning true, the last time IsReady is asked, so IsDone compares with
    // the count at which the hint appeared: from 2, both 1 and 3 end the step.
    usedPlaces = targetObject->GetUsedPlaces();
    return true;
}

// A worker more or a worker less at the altar, either way.
bool cFreeWorker::IsDone()
{
    return targetObject && targetObject->GetUsedPlaces() != usedPlaces;
}

void cFreeWorker::Next()
{
    finished = true;
}

} // namespace train011
