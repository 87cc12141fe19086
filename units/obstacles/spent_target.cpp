#include "units/obstacles/spent_target.h"

#include "units/obstacles/barrier.h"
#include "units/resources/item.h"

bool IsSpentTarget(const cObject* target)
{
    if (!target)
        return false;
    if (target->IsObjectType(102))
        return target->GetState() == BARRIER_DONE;
    if (target->IsObjectType(108))
        return target->GetState() == ITEM_TAKEN;
    return false;
}
