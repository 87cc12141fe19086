// The spell table and its lookups.
#include <gtest/gtest.h>

#include "level/spells/spell_table.h"

TEST(SpellTable, KindsNamesPricesAndDurations)
{
    struct Case {
        int kind;
        const char* name;
        int32_t mana;
        float duration;
    };
    const Case cases[] = {
        {0, "spell_fast_workers", 50, 30.0f}, {1, "spell_fast_food", 60, 30.0f},
        {2, "spell_restore_tree", 80, 0.0f},  {3, "spell_freeze_water", 80, 40.0f},
        {4, "spell_kill_enemies", 70, 0.0f},  {5, "spell_shield", 50, 35.0f},
    };
    const std::vector<SpellInfo> spells = MakeSpellList();
    // Stops here on a wrong size, since the loop indexes the list by kind.
    ASSERT_EQ(spells.size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A spell's kind is also its index in the list, and the name and kind lookups must undo
        // each other.
        EXPECT_EQ(spells[static_cast<size_t>(c.kind)].key, c.kind);
        EXPECT_EQ(GetSpellName(spells, c.kind), c.name);
        EXPECT_EQ(GetSpellKey(spells, c.name), c.kind);
        EXPECT_EQ(GetSpellDuration(c.kind), c.duration);
        // Spells cost only mana, the fourth amount: kind 1 is {0, 0, 0, 60}.
        EXPECT_EQ(GetSpellPrice(c.kind), (ResourceAmounts{0, 0, 0, c.mana}));
    }
}

TEST(SpellTable, LookupsOutsideTheTable)
{
    const std::vector<SpellInfo> spells = MakeSpellList();
    for (int kind : {6, -1, 1000})
        EXPECT_EQ(GetSpellPrice(kind), (ResourceAmounts{0, 0, 0, 0})) << kind;
    EXPECT_EQ(GetSpellName(spells, 6), "");
    EXPECT_EQ(GetSpellName(spells, -1), "");
    // Names must match exactly: a capital, a trailing blank, a missing last letter and the empty
    // name each give -1, which no kind in the table uses.
    for (const char* name : {"Spell_shield", "spell_shield ", "spell_shiel", ""})
        EXPECT_EQ(GetSpellKey(spells, name), -1) << "'" << name << "'";
    EXPECT_EQ(GetSpellKey({}, "spell_shield"), -1);
    EXPECT_EQ(GetSpellDuration(6), 0.0f);
}
