// The spell table as the player's altars reach it through the controller.
#include "level/controller/vorn_widget.h"
#include "level/spells/spell_table.h"

int32_t cVornWidget::GetSpellKey(const std::string& name) const
{
    return ::GetSpellKey(spells, name);
}

std::string cVornWidget::GetSpellName(int32_t key) const
{
    return ::GetSpellName(spells, key);
}

ResourceAmounts cVornWidget::GetSpellPrice(int32_t kind) const
{
    return ::GetSpellPrice(kind);
}

float cVornWidget::GetSpellDuration(int32_t kind) const
{
    return ::GetSpellDuration(kind);
}
