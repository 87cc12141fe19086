/*
 * Helpers that fill a tutorial step and find or test the object it watches. Apply comes first,
 * since it stores the controller that the scene lookups go through; without a controller those
 * lookups return null.
 */
#include "level/tutorial/train_kit.h"

#include "engine/gui/locale_texts.h"
#include <string>

#include "engine/log/log.h"
#include "framework/screens/window_lookup.h"
#include "level/controller/vorn_widget.h"
#include "scene/objects/man.h"

namespace train_kit
{

namespace
{

constexpr const char* kSender = "Tutorial";

} // namespace

void Apply(cTrain& step, cVornWidget* level, const Row& row)
{
    step.controller = level;
    step.text = kiln::LocaleTexts.Lookup(row.key);
    step.placement = row.placement;
    step.waitClick = row.click;
    step.follow = row.follow;
    // The default of 1 leaves the step's existing delay alone; a row with 20 restarts it with 20.
    // The exact comparison works because the default is the same literal.
    if (row.delay != 1.0f)
        step.RestartDelay(row.delay);
}

cObject* NamedObject(cTrain& step, const char* name)
{
    return step.controller ? step.controller->FindObject(name, -1) : nullptr;
}

// Needs a controller, which Named guarantees by calling it only after an object was found.
void WarnWrongClass(const cTrain& step, const char* key, const char* name)
{
    const std::string where = "Level " + step.controller->GetLevelName() + ", step " + key;
    kiln::LogMessage(kSender, kiln::LOG_WARNING,
                     "%s: object \"%s\" is not of the kind the step watches; the tutorial stops",
                     where.c_str(), name);
}

void TargetControl(cTrain& step, const char* control)
{
    step.targetControl = FindControl("level", control);
}

cObject* FirstInState(cTrain& step, int type, int32_t state)
{
    if (!step.controller)
        return nullptr;
    ObjectList found;
    step.controller->FindObjectsByType(found, type, -1);
    for (cObject* object : found)
        if (object->GetState() == state)
            return object;
    return nullptr;
}

cObject* FirstWithTarget(cTrain& step, int type)
{
    if (!step.controller)
        return nullptr;
    ObjectList found;
    step.controller->FindObjectsByType(found, type, -1);
    // Objects of the type that are not a cMan have no target to read and are passed over.
    for (cObject* object : found)
        if (auto* man = dynamic_cast<cMan*>(object); man && man->target)
            return object;
    return nullptr;
}

bool TargetStateIs(const cTrain& step, int32_t state)
{
    return step.targetObject && step.targetObject->GetState() == state;
}

// Not the opposite of TargetStateIs: without a target both return false, so a step waiting for a
// state to end does not finish on a missing object.
bool TargetStateIsNot(const cTrain& step, int32_t state)
{
    return step.targetObject && step.targetObject->GetState() != state;
}

} // namespace train_kit
