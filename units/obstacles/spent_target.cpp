/*
 * Judges a target by its type and final state; null and types other than barrier and item answer
 * false.
 */
#include "units/obstacles/spent_target.h"

#include "units/base/unit_types.h"
#include "units/obstacles/barrier.h"
#include "units/resources/item.h"

bool IsSpentTarget(const cObject* target)
{
    if (!target)
        return false;
    if (target->IsObjectType(UNIT_BARRIER))
        return target->GetState() == BARRIER_DONE;
    if (target->IsObjectType(UNIT_ITEM))
        return target->GetState() == ITEM_TAKEN;
    return false;
}
