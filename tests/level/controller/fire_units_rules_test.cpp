// Bonfires, towers and the enemy altars on the real controller: tending paid by the second,
// the few-fires achievement, the altar's worker and tower spells at work.
#include <gtest/gtest.h>

#include <functional>

#include "level/support/rules_fixture.h"
#include "units/base/game_messages.h"
#include "units/buildings/tower.h"
#include "units/enemies/altar_enemy.h"
#include "units/resources/bonfire.h"

using namespace rules_test;

namespace
{

// Places are given in grid columns and rows, turned into positions by At. Time runs in steps of a
// thirtieth of a second, so Run(30) is one second.
class FireUnits : public RulesTest
{
  protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        for (const char* name : {"bonfire", "tower00", "tower_enemy00", "zone1x1", "cannon", "altar00"})
            game->AddSheet(name, 1, 0.0f, {60.0f, 80.0f});
        game->AddSheet("effect_laser", 4, 10.0f, {20.0f, 40.0f});
    }
    // The stock is set after loading, so it replaces whatever the level gave. Wood, the first
    // entry, is 0 here, and a test that burns some must set stock[0] after this call.
    void Open(const std::string& name)
    {
        Load(name);
        OpenGrid();
        level->stock = {0, 0, 0, 80};
    }
    cWorker* IdleWorker(int column, int row)
    {
        cWorker* w = Worker(At(column, row));
        w->SetState(WORKER_IDLE);
        return w;
    }
    // Starts the fire directly, with no worker sent. The assertion sits in a helper, so a failure
    // ends Light but not the test that called it.
    void Light(cBonfire* bonfire)
    {
        ASSERT_TRUE(bonfire->TakePlace());
        bonfire->SetState(BONFIRE_BURNING);
    }
    cAltarEnemy* Altar(const std::string& tag, int column, int row)
    {
        auto* altar = new cAltarEnemy(level.get());
        level->AddObject(altar, 0);
        altar->SetPosition(At(column, row));
        altar->SetTag(tag);
        altar->SetType("altar_enemy00");
        return altar;
    }
};

TEST_F(FireUnits, TenAndAHalfSecondsOfTendingCostOneWoodToSendAndTenToBurn)
{
    Open("");
    // Sending the worker takes 1 of the 30. The 29 steps and the 286 after them make 315, or 10.5
    // seconds: ten whole seconds are paid at one wood each, which leaves 19.
    level->stock[0] = 30;
    auto* bonfire = Make<cBonfire>("bonfire00", At(12, 6));
    IdleWorker(4, 6);
    level->cursorWorld = bonfire->GetPosition() + kiln::vec2(0.0f, 20.0f);
    EXPECT_EQ(level->OnObjectClick(bonfire), 0);
    ASSERT_GT(RunUntil([&] { return bonfire->GetState() == BONFIRE_BURNING; }, 900), 0);
    EXPECT_EQ(level->stock[0], 29) << "the dispatcher pays the first wood";
    Run(29);
    EXPECT_EQ(level->stock[0], 29) << "the first second is paid when it is over";
    Run(315 - 29);
    EXPECT_EQ(level->stock[0], 19);
    EXPECT_EQ(level->counters.burningBonfires, 1);
}

TEST_F(FireUnits, AnUnlitBonfireWithNoWoodInStockIsRefused)
{
    Open("");
    auto* bonfire = Make<cBonfire>("bonfire00", At(12, 6));
    IdleWorker(4, 6);
    level->cursorWorld = bonfire->GetPosition() + kiln::vec2(0.0f, 20.0f);
    EXPECT_EQ(level->OnObjectClick(bonfire), 1);
    ASSERT_EQ(level->hints.size(), 1u);
    // A search by rfind from position 0 can match only at the start, so the hint has to begin with
    // "NeedMore".
    EXPECT_EQ(level->hints[0].text.rfind("NeedMore", 0), 0u);
}

TEST_F(FireUnits, ThreeBonfiresAtOnceOnLevel015LoseTheFewFiresAchievementAndTwoDoNot)
{
    for (int burning : {2, 3}) {
        SCOPED_TRACE(burning);
        game->popups.clear();
        // A new player for each round keeps the achievement won with two fires from affecting the
        // round with three.
        game->currentPlayer = std::make_unique<cPlayerBase>(burning == 2 ? "plr010" : "plr011");
        Open("015");
        for (int k = 0; k < burning; ++k)
            Light(Make<cBonfire>("bonfire00", At(4 + 4 * k, 6)));
        level->OnPlayInput(WIDMSG_ALL_TASKS_DONE, 0);
        EXPECT_EQ(game->popups,
                  burning == 2 ? std::vector<std::string>{"achieve_less_fire"} : std::vector<std::string>{});
    }
}

TEST_F(FireUnits, TheWorkerSpellBlowsUpOneWorkerEveryHalfSecondFromTenSeconds)
{
    Open("");
    Altar("enemy_spell_kill_workers;10", 20, 4);
    std::vector<cWorker*> workers = {IdleWorker(4, 10), IdleWorker(6, 10), IdleWorker(8, 10)};
    auto exploded = [&] {
        int n = 0;
        // An exploded worker may already be removed when the next one goes, so both states count
        // and the number does not fall back.
        for (cWorker* w : workers)
            n += w->GetState() == WORKER_EXPLODING || w->GetState() == STATE_REMOVED;
        return n;
    };
    const int first = RunUntil([&] { return exploded() == 1; }, 600);
    // The charge ends one step after its 300, the strike half a second and a step later.
    EXPECT_NEAR(first, 300 + 16, 2);
    EXPECT_EQ(workers[0]->GetState(), WORKER_EXPLODING) << "the first worker of the layer goes first";
    const int second = RunUntil([&] { return exploded() == 2; }, 60);
    EXPECT_NEAR(second, 16, 1);
    const int third = RunUntil([&] { return exploded() == 3; }, 60);
    EXPECT_NEAR(third, 16, 1);
}

TEST_F(FireUnits, TheTowerSpellTurnsStandingTowersIntoSitesAfterThreeAndAHalfSeconds)
{
    Open("");
    // The enemy tower is made first, so taking towers simply in order of creation would pick it
    // before the other two.
    auto* enemyTower = Make<cTower>("tower_enemy00", At(20, 12));
    auto* first = Make<cTower>("tower00", At(4, 4));
    auto* second = Make<cTower>("tower00", At(10, 4));
    for (cTower* tower : {first, second}) {
        tower->level = 0;
        tower->maxLevel = 2;
        tower->SetState(BUILD_READY);
    }
    level->OnInput(GAMEMSG_ENEMY_KILL_TOWERS, 0);
    // The strike timer runs its half second from the message, and again after each strike.
    Run(15);
    EXPECT_EQ(first->shakeTimer, 3.5f);
    EXPECT_EQ(second->shakeTimer, 0.0f);
    Run(15);
    EXPECT_EQ(second->shakeTimer, 3.5f);
    EXPECT_EQ(enemyTower->shakeTimer, 0.0f) << "an enemy tower is never chosen";
    // The first tower was struck by step 15 and this count starts at step 30, so 15 is added to
    // it: about 90 more steps make the 105 of 3.5 seconds.
    const int fallen = RunUntil([&] { return first->GetState() == BUILD_SITE; }, 200);
    EXPECT_NEAR(fallen + 30 - 15, 105, 1) << "3.5 s of collapse";
    EXPECT_EQ(first->level, -1);
    EXPECT_EQ(first->GetPrice(), (ResourceAmounts{20, 0, 30, 0})) << "built again at the site's price";
    EXPECT_FALSE(first->smokeLow.IsEnabled());
    // The second tower was struck 15 steps after the first, so 40 more steps are enough for it to
    // fall too.
    Run(40);
    EXPECT_EQ(second->GetState(), BUILD_SITE);
    EXPECT_EQ(enemyTower->GetState(), BUILD_READY);
}

} // namespace
