/*
 * Checks a tower's levels, choice of target, fire and collapse in a scene that advances 30 ticks a
 * second. The fixture's helpers put a tower and an enemy at a known distance and step the scene
 * until a shell is in flight. The tests then run the few ticks a shell needs at 800 units a second
 * and read the outcome. The tick counts follow from that speed, the distances and the reload
 * times, so a change to any of these shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/steps.h"
#include "units/buildings/tower.h"
#include "units/enemies/skeleton.h"
#include "units/messages/unit_messages.h"
#include "units/support/enemy_kit.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;
using unit_test::Place;

struct Towers : ::testing::Test {
    void SetUp() override
    {
        // A fixed seed gives each test the same random draws, so its tick counts repeat from run
        // to run.
        game.RandomState() = 12345u;
        unit_test::AddUnitSheets(game);
        unit_test::AddFireUnitSheets(game);
        game.AddSheet("icon_build", 2, 0.0f, {20.0f, 20.0f});
        scene.SetMode(SCENE_PLAY);
    }
    // A player tower standing at the level, its tag allowing the top level 2.
    cTower* Standing(int level, vec2 at = CellCentre(10, 8))
    {
        auto* tower = new cTower(&scene);
        scene.AddObject(tower, 0);
        tower->SetPosition(at);
        // For level 1 the tag reads "2;1", the top level first and the current level after it. A
        // tower placed without such a tag starts as a building site instead.
        tower->SetTag("2;" + std::to_string(level));
        tower->SetType("tower00");
        return tower;
    }
    // A walking enemy that has set off for a target of its own, at the distance from the tower.
    unit_test::EnemyProbe* EnemyNear(cTower* tower, float distance)
    {
        auto* enemy = new unit_test::EnemyProbe(&scene);
        scene.AddObject(enemy, 0);
        // The offset is along x only, so a negative distance puts the enemy on the other side at
        // the same range.
        enemy->SetPosition(tower->GetPosition() + vec2(distance, 0.0f));
        return enemy;
    }
    // Ticks until the tower has a shell in flight; the tick, or -1 after the limit.
    int TicksUntilShot(cTower* tower, int limit)
    {
        return kiln_test::TicksUntil(
            scene, [tower] { return !tower->shells.empty(); }, limit);
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
};

TEST_F(Towers, EachLevelHasItsPriceWorkTimeDamageAndReload)
{
    struct Row {
        int level;
        ResourceAmounts price;
        float damage, reload;
    };
    const Row rows[] = {
        {0, {10, 0, 10, 0}, 2.0f, 1.8f},
        {1, {10, 0, 10, 0}, 3.0f, 1.3f},
        {2, {10, 0, 10, 0}, 4.0f, 0.3f},
    };
    for (const Row& row : rows) {
        cTower* tower = Standing(row.level);
        EXPECT_EQ(tower->level, row.level);
        EXPECT_EQ(tower->GetPrice(), row.price) << row.level;
        EXPECT_EQ(tower->workDuration, 4.0f) << row.level;
        EXPECT_EQ(tower->damage, row.damage) << row.level;
        EXPECT_EQ(tower->reloadTime, row.reload) << row.level;
        EXPECT_EQ(tower->range, 250.0f);
    }
    cTower* site = Place<cTower>(scene, "tower00", CellCentre(3, 3));
    EXPECT_EQ(site->GetState(), BUILD_SITE);
    EXPECT_EQ(site->GetPrice(), (ResourceAmounts{20, 0, 30, 0}));
    EXPECT_EQ(site->workDuration, 4.0f);
    // The level is written directly and ApplyLevel then derives the rest from it. Level 3 is one
    // past the last row of the table, and there the price is zero in all four resources.
    site->level = 3;
    site->ApplyLevel();
    EXPECT_EQ(site->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
}

TEST_F(Towers, AWorkUnderWayIsAlreadyPaidFor)
{
    cTower* tower = Standing(0);
    // A standing level 0 tower asks {10, 0, 10, 0} for its next level. Once the work has begun the
    // price reads as zero, so it cannot be charged twice.
    tower->SetState(BUILD_IN_WORK);
    EXPECT_EQ(tower->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
}

TEST_F(Towers, TheEnemyTowerStandsFromTheStartAndCannotBeClicked)
{
    cTower* tower = Place<cTower>(scene, "tower_enemy00", CellCentre(10, 8));
    EXPECT_TRUE(tower->isEnemy);
    EXPECT_EQ(tower->GetState(), BUILD_READY);
    EXPECT_EQ(tower->range, 200.0f);
    EXPECT_EQ(tower->damage, 2.0f);
    EXPECT_EQ(tower->reloadTime, 1.0f);
    EXPECT_EQ(tower->HitTest(tower->GetPosition() + vec2(0.0f, 40.0f)), 0);
    // The towers share one cell, but each HitTest asks a single tower, so the overlap does not
    // matter. Level 2 is the top level and takes no click, while level 1 still has an upgrade to
    // offer.
    EXPECT_EQ(Standing(2)->HitTest(CellCentre(10, 8) + vec2(0.0f, 40.0f)), 0) << "the top level";
    EXPECT_EQ(Standing(1)->HitTest(CellCentre(10, 8) + vec2(0.0f, 40.0f)), 1);
}

TEST_F(Towers, AnEnemyExactlyAtTheRangeIsTakenAndOneJustBeyondIsNot)
{
    for (float distance : {250.0f, 250.01f}) {
        // Without clearing, the tower and the enemy of the first distance would still be there in
        // the second round.
        scene.Clear();
        cTower* tower = Standing(0);
        unit_test::EnemyProbe* enemy = EnemyNear(tower, distance);
        // One second is enough to scan and fire, yet shorter than the 1.8 second reload of level
        // 0, so an enemy in range is engaged exactly once.
        scene.Run(30);
        EXPECT_EQ(enemy->Count(UNITMSG_ENGAGE), distance <= 250.0f ? 1 : 0) << distance;
    }
}

TEST_F(Towers, TheNearestValidEnemyIsTakenAndFreshOrBeatenOnesNever)
{
    cTower* tower = Standing(0);
    auto* fresh = new unit_test::StillSkeleton(&scene);
    scene.AddObject(fresh, 0);
    // At 50 units this skeleton is the closest of the four, so the tower would pick it if being
    // fresh did not rule it out.
    fresh->SetPosition(tower->GetPosition() + vec2(50.0f, 0.0f));
    fresh->SetType("skeleton");
    unit_test::EnemyProbe* far = EnemyNear(tower, 200.0f);
    unit_test::EnemyProbe* near = EnemyNear(tower, 120.0f);
    // This one is also 120 units away but was added later. It must not displace the earlier one,
    // so an equal distance does not count as nearer.
    unit_test::EnemyProbe* tie = EnemyNear(tower, -120.0f);
    ASSERT_GT(TicksUntilShot(tower, 30), 0);
    EXPECT_EQ(tower->shells.front().target, near) << "of two equally near the first in the list";
    EXPECT_EQ(far->Count(UNITMSG_ENGAGE) + tie->Count(UNITMSG_ENGAGE), 0);
    EXPECT_TRUE(fresh->fresh);
}

TEST_F(Towers, ALevelTwoTowerBeatsASkeletonAtExactlyItsRange)
{
    cTower* tower = Standing(2);
    auto* skeleton = new unit_test::StillSkeleton(&scene);
    scene.AddObject(skeleton, 0);
    skeleton->SetPosition(tower->GetPosition() + vec2(0.0f, -250.0f));
    skeleton->SetType("skeleton");
    skeleton->fresh = false;
    ASSERT_GT(TicksUntilShot(tower, 30), 0);
    EXPECT_EQ(skeleton->GetState(), ENEMY_ENGAGED);
    // The shell covers 250 units in about 0.31 seconds, or 10 ticks. The next shot comes some 16
    // ticks after the first, so within these 15 ticks a single hit of damage 4 has to beat the
    // skeleton.
    scene.Run(15);
    EXPECT_TRUE(skeleton->IsBeaten());
}

TEST_F(Towers, ALevelTwoTowerReloadsForAThirdOfASecondAndThenScansAFifth)
{
    cTower* tower = Standing(2);
    EnemyNear(tower, 100.0f);
    const int first = TicksUntilShot(tower, 30);
    ASSERT_GT(first, 0);
    // 100 units at 800 a second take 0.125 seconds, which is 3.75 ticks and so lands on the
    // fourth. The list has to be empty before the next wait, or the old shell would be taken for
    // the second shot. These 4 ticks are added back to the interval below.
    scene.Run(4);
    ASSERT_TRUE(tower->shells.empty()) << "100 units at 800 a second";
    const int second = TicksUntilShot(tower, 60);
    // Nine steps of reload, the idle step after them and six steps of scan clock.
    EXPECT_NEAR(4 + second, 9 + 1 + 6, 1);
}

TEST_F(Towers, TheShotScaresAWorkerAndTheHitClearsTheShieldFlag)
{
    cTower* tower = Place<cTower>(scene, "tower_enemy00", CellCentre(10, 8));
    cWorker* worker = scene.Worker(tower->GetPosition() + vec2(150.0f, 0.0f));
    ASSERT_GT(TicksUntilShot(tower, 40), 0);
    EXPECT_EQ(worker->scareSource, tower);
    // 150 units take 5.6 ticks, so the shell has landed well within 10. The tower's one second
    // reload keeps a new shell from filling the list again.
    scene.Run(10);
    EXPECT_TRUE(tower->shells.empty());
    EXPECT_FALSE(scene.flags.shieldFlag);
}

TEST_F(Towers, AnEnemyTowerHoldsFireUnderTheShieldButItsShellsStillLand)
{
    cTower* tower = Place<cTower>(scene, "tower_enemy00", CellCentre(10, 8));
    scene.Worker(tower->GetPosition() + vec2(150.0f, 0.0f));
    ASSERT_GT(TicksUntilShot(tower, 40), 0);
    // The spell starts while a shell is already in flight. It stops further shots but does not
    // call that shell back.
    scene.SetSpell(5, true);
    scene.Run(10);
    EXPECT_TRUE(tower->shells.empty()) << "the shell in flight lands";
    EXPECT_FALSE(scene.flags.shieldFlag);
    // The landed shell has cleared the flag, so it is raised again by hand. Three seconds cover
    // several reloads, and a flag still set at the end shows that no further hit took place.
    scene.flags.shieldFlag = true;
    scene.Run(90);
    EXPECT_TRUE(tower->shells.empty());
    EXPECT_TRUE(scene.flags.shieldFlag);
    scene.SetSpell(5, false);
    scene.Worker(tower->GetPosition() + vec2(-150.0f, 0.0f));
    EXPECT_GT(TicksUntilShot(tower, 40), 0) << "the scared worker ran off, a new one is shot at";
}

TEST_F(Towers, AShellWhoseTargetWasRemovedHitsNothing)
{
    cTower* tower = Standing(0);
    unit_test::EnemyProbe* enemy = EnemyNear(tower, 240.0f);
    ASSERT_GT(TicksUntilShot(tower, 30), 0);
    // The shell needs 9 ticks for 240 units, so its target disappears while it is still on the
    // way. It must leave the list without delivering damage.
    scene.RemoveObject(enemy);
    scene.Run(20);
    EXPECT_TRUE(tower->shells.empty());
    EXPECT_EQ(enemy->Count(UNITMSG_DAMAGE), 0);
}

TEST_F(Towers, TheCollapseSmokesBlastsAndLeavesASite)
{
    cTower* tower = Standing(1);
    // Setting the timer starts the collapse directly. After 14 ticks 0.47 seconds have passed,
    // after 16 it is 0.53, which lies on either side of the half second at which the smoke begins.
    // The last 90 ticks bring the total to 106, or 3.53 seconds, just past the 3.5 of the timer.
    tower->shakeTimer = 3.5f;
    scene.Run(14);
    EXPECT_FALSE(tower->smokeLow.IsEnabled()) << "no smoke in the first half second";
    EXPECT_TRUE(IsPlaying(tower->blasts[0]) || IsPlaying(tower->blasts[1]) || IsPlaying(tower->blasts[2]));
    scene.Run(2);
    EXPECT_TRUE(tower->smokeLow.IsEnabled());
    EXPECT_TRUE(tower->smokeHigh.IsEnabled());
    scene.Run(90);
    EXPECT_EQ(tower->GetState(), BUILD_SITE);
    // Level -1 marks a site with nothing built, which is why the price is back to the full {20, 0,
    // 30, 0}.
    EXPECT_EQ(tower->level, -1);
    EXPECT_EQ(tower->GetPrice(), (ResourceAmounts{20, 0, 30, 0}));
    EXPECT_FALSE(tower->smokeLow.IsEnabled());
}

TEST_F(Towers, ASiteKeepsItsShakeTimerUntilItStands)
{
    cTower* site = Place<cTower>(scene, "tower00", CellCentre(4, 4));
    site->shakeTimer = 3.5f;
    // Two seconds would take the timer down to 1.5 if it ran on a site. The countdown applies only
    // to a tower that stands.
    scene.Run(60);
    EXPECT_EQ(site->shakeTimer, 3.5f);
}

TEST_F(Towers, TheEditorShowsTheRangeAsADisc)
{
    cTower* tower = Standing(0);
    auto drawn = [&] {
        // The batch is emptied first so that each call counts only its own vertices. Subtracting
        // the count from play mode then removes whatever is drawn in both modes and leaves 32
        // triangles of 3 vertices, 96 in all.
        scene.batch.Clear();
        tower->DrawInfo();
        int vertices = 0;
        for (int k = 0; k < scene.batch.CommandCount(); ++k)
            vertices += scene.batch.Command(k).count;
        return vertices;
    };
    const int inPlay = drawn();
    scene.SetMode(SCENE_EDITOR);
    EXPECT_EQ(drawn() - inPlay, 32 * 3) << "a disc of 32 segments";
}

} // namespace
