/*
 * Checks how an enemy altar reads its tag, charges and casts. The tag is first parsed alone, then
 * altars are placed in a playing scene and stepped, at 30 steps to the second, while the tests
 * count the messages the scene has been sent. The fixture gives each altar its tag before its type
 * and leaves the altar with the scene. The charge, the orb, the laser and the sent message are
 * read back from the altar and the scene after a counted number of steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/locale_texts.h"

#include "support/steps.h"
#include "units/base/game_messages.h"
#include "units/buildings/shell.h"
#include "units/enemies/altar_enemy.h"
#include "units/support/enemy_kit.h"

namespace
{

using unit_test::CellCentre;

struct TagCase {
    const char* tag;
    const char* spell;
    float chargeTime;
};

TEST(EnemyAltarTags, SpellBeforeTheSemicolonAndTheChargeTimeAfterIt)
{
    // The name ends at the first semicolon and the number is read from what follows it. Leading
    // blanks are skipped and trailing letters dropped, so " \t12.5s" gives 12.5, while "b;3" does
    // not start with a number and gives 0. A negative time comes through the parser unchanged.
    const TagCase cases[] = {
        {"enemy_spell_kill_workers;20", "enemy_spell_kill_workers", 20.0f},
        {"x", "x", 0.0f},
        {";5", "", 5.0f},
        {"enemy_spell_kill_towers;-5", "enemy_spell_kill_towers", -5.0f},
        {"enemy_spell_kill_towers; \t12.5s", "enemy_spell_kill_towers", 12.5f},
        {"a;b;3", "a", 0.0f},
        {"", "", 0.0f},
    };
    for (const TagCase& c : cases) {
        const EnemyAltarTag parsed = EnemyAltarTag::Parse(c.tag);
        EXPECT_EQ(parsed.spellName, c.spell) << c.tag;
        EXPECT_EQ(parsed.chargeTime, c.chargeTime) << c.tag;
    }
}

struct EnemyAltars : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddFireUnitSheets(game);
        scene.SetMode(SCENE_PLAY);
    }
    // The tag is in place before SetType is called; keep that order when adding altars by hand.
    cAltarEnemy* Altar(const std::string& tag)
    {
        auto* altar = new cAltarEnemy(&scene);
        scene.AddObject(altar, 0);
        altar->SetPosition(CellCentre(10, 10));
        altar->tag = tag;
        altar->SetType("altar_enemy");
        return altar;
    }
    // Ticks until the scene has been sent the message; the tick, or -1 after the limit.
    int TicksUntilSent(int code, int limit)
    {
        // The count covers messages kept in the scene's inputs, so a message left from an earlier
        // altar would end the wait at once. Tests that reuse the scene clear the inputs first.
        return kiln_test::TicksUntil(
            scene, [this, code] { return scene.CountInputs(code) > 0; }, limit);
    }

    // Declared before the scene, so the game is built first and destroyed last.
    unit_test::TestGame game;
    unit_test::UnitScene scene;
};

TEST_F(EnemyAltars, CastsEachSpellWhenFullAndStartsAgain)
{
    const struct {
        const char* tag;
        int message;
    } spells[] = {{"enemy_spell_kill_workers;10", GAMEMSG_ENEMY_KILL_WORKERS},
                  {"enemy_spell_kill_towers;10", GAMEMSG_ENEMY_KILL_TOWERS}};
    for (const auto& spell : spells) {
        scene.Clear();
        scene.inputs.clear();
        cAltarEnemy* altar = Altar(spell.tag);
        // Ten seconds at 30 steps each make 300 steps; one step either way is allowed for rounding
        // of the summed charge.
        EXPECT_NEAR(TicksUntilSent(spell.message, 400), 300, 1) << spell.tag;
        EXPECT_TRUE(IsPlaying(altar->laser));
        EXPECT_FALSE(altar->IsCharged()) << "the orb goes dark after the cast";
        // Another full charge of 300 steps and one to spare, so a second message shows that the
        // altar recharged from the start.
        scene.Run(301);
        EXPECT_EQ(scene.CountInputs(spell.message), 2) << spell.tag;
    }
}

TEST_F(EnemyAltars, TheOrbLightsOnceTheChargePassesEightyPercent)
{
    cAltarEnemy* altar = Altar("enemy_spell_kill_workers;10");
    // Eighty percent of 300 steps is 240. Step 239 is still dark and step 241 is lit; step 240
    // itself is not tested, as rounding could decide it either way.
    scene.Run(239);
    EXPECT_FALSE(altar->IsCharged());
    scene.Run(2);
    EXPECT_TRUE(altar->IsCharged());
    // The flag is checked one step after the orb is seen lit.
    scene.Run(1);
    EXPECT_TRUE(altar->wasCharged);
}

TEST_F(EnemyAltars, AnotherSpellChargesButSendsNothingAndShowsNoLaser)
{
    cAltarEnemy* altar = Altar("spell_fast_workers;2");
    // A charge of 2 seconds takes 60 steps, so 200 steps cover more than three of them and a
    // wrongly sent message would have shown.
    scene.Run(200);
    EXPECT_EQ(scene.CountInputs(GAMEMSG_ENEMY_KILL_WORKERS) + scene.CountInputs(GAMEMSG_ENEMY_KILL_TOWERS),
              0);
    EXPECT_FALSE(IsPlaying(altar->laser));
    EXPECT_GT(altar->charge.current, 0.0f);
}

TEST_F(EnemyAltars, AChargeTimeThatIsNotAPositiveNumberNeverCasts)
{
    for (const char* tag :
         {"enemy_spell_kill_workers", "enemy_spell_kill_workers;0", "enemy_spell_kill_workers;-5",
          "enemy_spell_kill_workers;inf", "enemy_spell_kill_workers;nan"}) {
        scene.Clear();
        scene.inputs.clear();
        cAltarEnemy* altar = Altar(tag);
        scene.Run(120);
        EXPECT_EQ(scene.CountInputs(GAMEMSG_ENEMY_KILL_WORKERS), 0) << tag;
        EXPECT_FALSE(altar->IsCharged()) << tag;
        // The parser returns -5 for the third tag, yet the altar holds 0: the altar itself turns
        // unusable times into 0, including infinity and not-a-number.
        EXPECT_EQ(altar->chargeTime, 0.0f) << tag;
    }
}

TEST_F(EnemyAltars, TheChargeStandsStillOnceTheLevelHasEnded)
{
    cAltarEnemy* altar = Altar("enemy_spell_kill_towers;3");
    scene.Run(30);
    // Bit 1 of the input flags stands for the ended level. Only 30 of the 90 steps of this charge
    // have run, and the 200 that follow would finish it if the altar still charged.
    scene.inputFlags |= 1;
    const float charge = altar->charge.current;
    const float angle = altar->orbAngle;
    scene.Run(200);
    EXPECT_EQ(altar->charge.current, charge);
    EXPECT_NE(altar->orbAngle, angle) << "the orb keeps floating";
    EXPECT_EQ(scene.CountInputs(GAMEMSG_ENEMY_KILL_TOWERS), 0);
}

TEST_F(EnemyAltars, RefusesEveryOrderAndHintsWithTheSpellsName)
{
    cAltarEnemy* altar = Altar("enemy_spell_kill_towers;3");
    EXPECT_EQ(altar->CanStartWork(), -1);
    EXPECT_EQ(altar->footprintWidth, 2);
    EXPECT_EQ(altar->footprintHeight, 2);
    kiln::LocaleTexts.Set("enemy_spell_kill_towers", "Toppling towers");
    EXPECT_EQ(altar->GetHintText(), "Toppling towers");
    // The texts are global, so they are put back to an empty set to keep this entry out of other
    // tests.
    kiln::LocaleTexts = kiln::cLocaleTexts();
}

} // namespace
