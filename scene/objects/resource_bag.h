#pragma once
// A load a walker carries: the amounts it took and the object it took them from.
#include "scene/base/level_services.h"

class cObject;

struct ResourceBag {
    ResourceAmounts amounts;
    cObject* origin = nullptr;

    // Empty unless some amount is non-zero and the origin is known: a load whose origin is
    // gone cannot be delivered.
    static bool IsEmpty(const ResourceBag& bag);
};
