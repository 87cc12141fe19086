/*
 * Keeps each spell's name, mana price and duration in one table whose row number is the spell's
 * key. MakeSpellList copies keys and names into a list for its caller, and the lookups between
 * name and key search that list. Duration and price are read straight from the table, after
 * IsSpellKind has checked the index.
 */
#include "level/spells/spell_table.h"

namespace
{

struct SpellRow {
    const char* name;
    int32_t mana;
    float duration;
};

// The rows must stay in the order of SpellKind: row 2 is read for SPELL_RESTORE_TREE.
constexpr SpellRow kSpells[kSpellCount] = {
    {"spell_fast_workers", 50, 30.0f}, {"spell_fast_food", 60, 30.0f},   {"spell_restore_tree", 80, 0.0f},
    {"spell_freeze_water", 80, 40.0f}, {"spell_kill_enemies", 70, 0.0f}, {"spell_shield", 50, 35.0f},
};

constexpr size_t kManaIndex = 3;

} // namespace

std::vector<SpellInfo> MakeSpellList()
{
    std::vector<SpellInfo> spells;
    for (int32_t k = 0; k < kSpellCount; ++k)
        spells.push_back({k, kSpells[k].name});
    return spells;
}

float GetSpellDuration(int kind)
{
    return IsSpellKind(kind) ? kSpells[kind].duration : 0.0f;
}

ResourceAmounts GetSpellPrice(int kind)
{
    ResourceAmounts price = NewResourceAmounts();
    // Kind 4 puts 70 at index 3; an unknown kind leaves the new amounts untouched.
    if (IsSpellKind(kind) && price.size() > kManaIndex)
        price[kManaIndex] = kSpells[kind].mana;
    return price;
}

std::string GetSpellName(const std::vector<SpellInfo>& spells, int key)
{
    for (const SpellInfo& s : spells)
        if (s.key == key)
            return s.name;
    return "";
}

int32_t GetSpellKey(const std::vector<SpellInfo>& spells, const std::string& name)
{
    for (const SpellInfo& s : spells)
        if (s.name == name)
            return s.key;
    return -1;
}
