#pragma once
// The six spells: their keys and names, mana prices and durations. A spell runs while its
// timer on the controller is 0 or more.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/screens/resource_amounts.h"
#include "level/spells/spell_info.h"
#include "units/base/level_controller.h"

enum SpellKind : int32_t {
    SPELL_FAST_WORKERS = 0,
    SPELL_FAST_FOOD = 1,
    SPELL_RESTORE_TREE = 2,
    SPELL_FREEZE_WATER = 3,
    SPELL_KILL_ENEMIES = 4,
    SPELL_SHIELD = 5,
};
inline bool IsSpellKind(int kind)
{
    return kind >= 0 && kind < kSpellCount;
}

// The spells in key order, as the controller keeps them.
std::vector<SpellInfo> MakeSpellList();
// Seconds a spell runs; 0 outside the six kinds.
float GetSpellDuration(int kind);
// The mana price as resource amounts (only mana non-zero); all zero outside the six kinds.
ResourceAmounts GetSpellPrice(int kind);
// The name of the spell with that key, "" when none has it.
std::string GetSpellName(const std::vector<SpellInfo>& spells, int key);
// The key of the first spell named exactly so; -1 when none is.
int32_t GetSpellKey(const std::vector<SpellInfo>& spells, const std::string& name);
