/*
 * Checks a bonfire that burns while a worker holds its place, uses up wood by the second and
 * scorches enemies nearby. Light takes the place and then sets the burning state, and giving the
 * place back puts the fire out. A fire also shows in state kept by the scene: a row in the glow
 * list, a count of burning fires and a flag that is lost when too many burn together. Probe
 * enemies record the messages they receive, so pulses can be counted tick by tick.
 */
#include <gtest/gtest.h>

#include "units/messages/unit_messages.h"
#include "units/resources/bonfire.h"
#include "units/support/enemy_kit.h"

namespace
{

using unit_test::CellCentre;
using unit_test::Place;

struct Bonfires : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddFireUnitSheets(game);
        scene.SetMode(SCENE_PLAY);
        bonfire = Place<cBonfire>(scene, "bonfire00", CellCentre(10, 10));
    }
    // Shifts the enemy along x alone, so its distance from the fire is the number given. The
    // bonfire must already be placed.
    unit_test::EnemyProbe* EnemyAt(float distance)
    {
        auto* enemy = new unit_test::EnemyProbe(&scene);
        scene.AddObject(enemy, 0);
        enemy->SetPosition(bonfire->GetPosition() + kiln::vec2(distance, 0.0f));
        return enemy;
    }
    // A worker holds the bonfire's place and lights it, as an arriving worker does.
    void Light(cBonfire* fire)
    {
        // A failed assertion leaves this helper before the fire is lit, but it does not stop the
        // test that called it.
        ASSERT_TRUE(fire->TakePlace());
        fire->SetState(BONFIRE_BURNING);
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
    cBonfire* bonfire = nullptr;
};

TEST_F(Bonfires, TheTypeSetsUpAnUnlitFireWithOneHiddenGlowRow)
{
    EXPECT_EQ(bonfire->GetState(), BONFIRE_OUT);
    EXPECT_EQ(bonfire->burnRadius, 300.0f);
    EXPECT_EQ(bonfire->pricePerSecond, 1);
    ASSERT_EQ(scene.lightGlows.entries.size(), 1u);
    EXPECT_EQ(bonfire->glowIndex, 0);
    EXPECT_FALSE(scene.lightGlows.entries[0].enabled);
    bonfire->SetPosition(CellCentre(4, 4));
    // Setting the type again must reuse the glow row instead of adding a second one, even for
    // another type name.
    bonfire->SetType("other");
    EXPECT_EQ(scene.lightGlows.entries.size(), 1u) << "a type set again keeps one row";
    EXPECT_EQ(bonfire->GetPrice(), (ResourceAmounts{1, 0, 0, 0}));
    // The worker stands 20 to the left of the fire and 15 above its point, and the reach of 0
    // leaves no slack around that spot.
    EXPECT_EQ(bonfire->GetApproachPoints(),
              (std::vector<kiln::vec2>{CellCentre(4, 4) + kiln::vec2(-20.0f, 15.0f)}));
    EXPECT_EQ(bonfire->GetReachRadius(), 0.0f);
}

TEST_F(Bonfires, BurnsWhileTendedAndGoesOutWhenItsWorkerLeaves)
{
    Light(bonfire);
    EXPECT_TRUE(scene.lightGlows.entries[0].enabled);
    EXPECT_TRUE(bonfire->fire.IsEnabled());
    EXPECT_TRUE(bonfire->smoke.IsEnabled());
    EXPECT_EQ(scene.counters.burningBonfires, 1);
    const kiln::vec2 centre = bonfire->GetPosition() + kiln::vec2(0.0f, 20.0f);
    EXPECT_EQ(bonfire->HitTest(centre), 0) << "a burning bonfire cannot be clicked";
    // Answers true because a place was held, and puts the fire out as a side effect. The second
    // call below finds no place to give back and answers false.
    EXPECT_TRUE(bonfire->ReleasePlace());
    EXPECT_EQ(bonfire->GetState(), BONFIRE_OUT);
    EXPECT_FALSE(scene.lightGlows.entries[0].enabled);
    EXPECT_FALSE(bonfire->fire.IsEnabled());
    EXPECT_EQ(scene.counters.burningBonfires, 0);
    EXPECT_EQ(bonfire->HitTest(centre), 1);
    EXPECT_FALSE(bonfire->ReleasePlace()) << "no place is taken any more";
}

TEST_F(Bonfires, MoreThanTwoBurningAtOnceSpoilTheFewFiresFlag)
{
    cBonfire* second = Place<cBonfire>(scene, "bonfire00", CellCentre(4, 4));
    cBonfire* third = Place<cBonfire>(scene, "bonfire00", CellCentre(16, 4));
    Light(bonfire);
    Light(second);
    EXPECT_TRUE(scene.flags.lessFireFlag);
    // Brings the count down to one, so lighting the third fire makes it two again. The flag
    // depends on how many burn at once, not on how many were ever lit: the count goes 1, 2, 1, 2
    // and then 3, where the flag is lost.
    ASSERT_TRUE(second->ReleasePlace());
    Light(third);
    EXPECT_TRUE(scene.flags.lessFireFlag) << "never more than two at a time";
    Light(second);
    EXPECT_EQ(scene.counters.burningBonfires, 3);
    EXPECT_FALSE(scene.flags.lessFireFlag);
}

TEST_F(Bonfires, EveryFullSecondOfTendingAsksForOneWood)
{
    scene.grid.canPay = true;
    // Three seconds at 30 ticks each. The answer stays 1 through the payments as long as the grid
    // can pay.
    for (int tick = 1; tick <= 30 * 3; ++tick)
        ASSERT_EQ(bonfire->TickWork(1.0f / 30.0f), 1) << "tick " << tick;
    scene.grid.canPay = false;
    int ticks = 0;
    // The count includes the tick that answers 0. One second is 30 ticks, and the tolerance of one
    // allows for rounding in the sum of thirtieths. The limit of 100 ends the loop if the work
    // goes on unpaid.
    for (int answer = 1; answer != 0 && ticks < 100; ++ticks)
        answer = bonfire->TickWork(1.0f / 30.0f);
    EXPECT_NEAR(ticks, 30, 1) << "the first unpaid second ends the work";
}

TEST_F(Bonfires, EveryPulseScorchesTheEnemiesWithinThreeHundred)
{
    unit_test::EnemyProbe* near = EnemyAt(299.0f);
    // Exactly on the radius still counts as within it; 301 does not.
    unit_test::EnemyProbe* edge = EnemyAt(300.0f);
    unit_test::EnemyProbe* far = EnemyAt(301.0f);
    scene.Run(30);
    EXPECT_EQ(near->Count(UNITMSG_BONFIRE_BURN), 0) << "an unlit fire burns nothing";
    Light(bonfire);
    // The timer starts on the first tick and ends 9 ticks later; the next starts a tick on.
    scene.Run(9);
    EXPECT_EQ(near->Count(UNITMSG_BONFIRE_BURN), 0);
    scene.Run(1);
    EXPECT_EQ(near->Count(UNITMSG_BONFIRE_BURN), 1);
    EXPECT_EQ(edge->Count(UNITMSG_BONFIRE_BURN), 1);
    EXPECT_EQ(far->Count(UNITMSG_BONFIRE_BURN), 0);
    EXPECT_EQ(FromParam<cObject>(near->received.back().param), near) << "the enemy itself is the data";
    // Pulses come ten ticks apart: the first on tick 10 after lighting, none up to tick 19, the
    // second on tick 20.
    scene.Run(9);
    EXPECT_EQ(near->Count(UNITMSG_BONFIRE_BURN), 1);
    scene.Run(1);
    EXPECT_EQ(near->Count(UNITMSG_BONFIRE_BURN), 2);
}

TEST_F(Bonfires, ARemovedBonfireLeavesNoGlowAndNoCount)
{
    Light(bonfire);
    scene.RemoveObject(bonfire);
    scene.Run(1);
    EXPECT_EQ(bonfire->GetState(), STATE_REMOVED);
    // The row stays in the list and is merely switched off, so the indexes of other rows do not
    // shift.
    EXPECT_FALSE(scene.lightGlows.entries[0].enabled);
    EXPECT_EQ(scene.counters.burningBonfires, 0);
}

} // namespace
