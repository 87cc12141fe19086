/*
 * Tests a load: some non-zero amount, even a negative one, plus an origin.
 */
#include "scene/objects/resource_bag.h"

#include <algorithm>

bool ResourceBag::IsEmpty(const ResourceBag& bag)
{
    const bool carries =
        std::any_of(bag.amounts.begin(), bag.amounts.end(), [](int32_t a) { return a != 0; });
    return !(carries && bag.origin);
}
