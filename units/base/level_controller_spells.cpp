// Without a controller's spell table no name is a spell: an altar stays without a spell.
#include "framework/screens/resource_amounts.h"
#include "units/base/level_controller.h"

int32_t cLevelController::GetSpellKey(const std::string&) const
{
    return -1;
}

std::string cLevelController::GetSpellName(int32_t) const
{
    return std::string();
}

ResourceAmounts cLevelController::GetSpellPrice(int32_t) const
{
    return NewResourceAmounts();
}

float cLevelController::GetSpellDuration(int32_t) const
{
    return 0.0f;
}
