// The play rules on small levels under a fixed seed: the task recount, the level end with
// its record and achievements, the clock's warnings, the workers-blocked test, the enemy
// spell on workers and the spell timers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/fs/path_record.h"
#include "level/spells/spell_table.h"
#include "level/support/rules_fixture.h"
#include "scene/effects/fireworks.h"
#include "units/base/game_messages.h"

using namespace rules_test;

namespace
{

// Finish lets the tests reach a level end without playing for it. The win is recorded while the
// message is handled, so no tick is needed before the record is read. A loss is given one tick
// first.
class LevelRules : public RulesTest
{
  protected:
    // Ends the level the way the task recount does and starts play again.
    void Finish(float seconds, int32_t resources)
    {
        // Time and resources must be in place before the message goes out, because the record is
        // built from them. With 120.5 and 157 the record shows a time of 120.5 and a score of
        // 1570.
        level->elapsedTime = seconds;
        level->resourcesGained = resources;
        level->OnPlayInput(WIDMSG_ALL_TASKS_DONE, 0);
        // An end message is ignored while inputFlags is 1, as the record test below shows.
        // Clearing the flags lets the next Finish count as a new play.
        level->inputFlags = 0;
    }
};

TEST_F(LevelRules, TheWorkerRecountLeavesStrandedAndRemovedWorkersOut)
{
    // The first task of this level counts workers. Of the three placed here one is stranded, so
    // the recount must give 2.
    Load("000");
    cWorker* a = Worker(At(2, 2));
    Worker(At(3, 2));
    cWorker* c = Worker(At(4, 2));
    a->SetState(WORKER_STRANDED);
    // Param 0 asks for a recount of everything and 104 for the workers alone. Both must leave the
    // stranded man out.
    for (int param : {0, 104}) {
        level->OnPlayInput(WIDMSG_UNITS_CHANGED, param);
        EXPECT_EQ(level->taskList.tasks[0].current, 2) << param;
    }
    // No tick runs between the removal and the recount, so the recount itself has to skip an
    // object that is only listed for removal: 2 becomes 1.
    level->RemoveObject(c);
    level->OnPlayInput(WIDMSG_UNITS_CHANGED, 104);
    EXPECT_EQ(level->taskList.tasks[0].current, 1) << "a worker listed for removal is gone";
    // A stock message leaves the workers' count alone.
    c = nullptr;
    // This new worker would raise the count to 2 if message 108 touched the workers' task. Staying
    // at 1 shows that it does not.
    Worker(At(5, 2));
    level->OnPlayInput(WIDMSG_UNITS_CHANGED, 108);
    EXPECT_EQ(level->taskList.tasks[0].current, 1);
}

TEST_F(LevelRules, TheStockRecountFillsTheResourceTasksAndAllDoneEndsTheLevel)
{
    Load("002");
    // The 250 sits in stock slot 2, which is the resource the second task asks for. The five
    // workers fill the first task, so one recount completes both.
    level->stock = {0, 0, 250, 0};
    for (int i = 0; i < 5; ++i)
        Worker(At(2 + i, 2));
    level->OnPlayInput(WIDMSG_UNITS_CHANGED, 0);
    EXPECT_EQ(level->taskList.tasks[0].current, 5);
    EXPECT_EQ(level->taskList.tasks[1].current, 250);
    EXPECT_TRUE(level->taskList.tasks[1].done);
    // The recount does not end the level on the spot but queues the end message. The check for an
    // empty queue has to stop the test, since back() on an empty container is undefined.
    ASSERT_FALSE(level->messageQueue.empty());
    EXPECT_EQ(level->messageQueue.back().code, WIDMSG_ALL_TASKS_DONE);
}

TEST_F(LevelRules, ALevelEndsOnceAndItsWinsAndLossesAreRecorded)
{
    Load("");
    // With no worker on the level, less than 80 mana would make the workers-blocked test end it as
    // lost once play ticks.
    level->stock[3] = 80;
    Finish(120.5f, 157);
    EXPECT_EQ(Record().plays, 1);
    // A second message of the same end changes nothing.
    level->inputFlags = 1;
    level->OnPlayInput(WIDMSG_ALL_TASKS_DONE, 0);
    EXPECT_EQ(Record().plays, 1);
    level->inputFlags = 0;
    Finish(130.0f, 120);
    const LevelProgress& r = Record();
    EXPECT_EQ(r.plays, 2);
    EXPECT_EQ(r.bestTime, 120.5f);
    EXPECT_EQ(r.lastTime, 130.0f);
    // The score is ten times the resources gained: 157 gives 1570 and 120 gives 1200, together
    // 2770. The second, poorer play changes only the last values, while the best time stays at the
    // lower 120.5.
    EXPECT_EQ(r.bestScore, 1570);
    EXPECT_EQ(r.lastScore, 1200);
    EXPECT_EQ(r.scoreSum, 2770);
    EXPECT_EQ(game->currentPlayer->totalScore, 2770) << "each level score joins the total";
    EXPECT_TRUE(std::filesystem::exists(kiln::g_AppPath + "/profile/plr001/middle.dat"))
        << "the profile is saved at the end";

    // A game over counts the play and nothing else.
    const LevelProgress before = Record();
    level->LoseLevel("GameOver_WorkersBlocked");
    level->TickPlay();
    // The values in before are a copy taken ahead of the loss, so they do not follow the record
    // when it changes.
    EXPECT_EQ(Record().plays, before.plays + 1);
    EXPECT_EQ(Record().bestTime, before.bestTime);
    EXPECT_EQ(Record().scoreSum, before.scoreSum);
    EXPECT_EQ(Record().grade, before.grade);
    EXPECT_EQ(game->currentPlayer->totalScore, 2770);
}

TEST_F(LevelRules, ALossWithoutAReasonTextIsStillALoss)
{
    Load("");
    level->elapsedTime = 10.0f;
    level->LoseLevel("NoSuchReason");
    // The reason has no text of its own, so its key is shown instead. The play is still counted,
    // and neither a best time nor a better grade is written.
    EXPECT_EQ(level->gameOverText, "NoSuchReason") << "the key stands in for a missing text";
    level->TickPlay();
    EXPECT_EQ(Record().plays, 1);
    EXPECT_EQ(Record().bestTime, 0.0f);
    EXPECT_EQ(Record().grade, LEVEL_READY);
}

TEST_F(LevelRules, AUnitsGameOverWithAnEmptyTextIsALoss)
{
    Load("011");
    // An empty text must not be taken as a sign that the level was won. Whether a level is lost
    // has to be kept apart from whether there is a text to show.
    level->EndInGameOver("");
    level->TickPlay();
    EXPECT_EQ(Record().plays, 1);
    EXPECT_EQ(Record().bestTime, 0.0f) << "no win recorded";
    EXPECT_EQ(game->currentPlayer->totalScore, 0);
}

TEST_F(LevelRules, AnOpenedPassageFreesTheStrandedWorkersWithAWayHome)
{
    Load("");
    OpenGrid();
    cBuild* home = Home(At(12, 10));
    level->homeBuilding = home;
    cWorker* free = Worker(At(3, 3));
    cWorker* shut = Worker(At(20, 20));
    // All eight cells around (20, 20) are closed, diagonals included, while the man's own cell
    // stays open. He has no way out, whereas the man at (3, 3) has open ground to the home.
    for (int c = 19; c <= 21; ++c)
        for (int r = 19; r <= 21; ++r)
            if (c != 20 || r != 20)
                level->SetCellKind(c, r, -1);
    free->SetState(WORKER_STRANDED);
    shut->SetState(WORKER_STRANDED);
    level->OnInput(GAMEMSG_PATHS_OPENED, 0);
    EXPECT_NE(free->state, WORKER_STRANDED);
    EXPECT_EQ(shut->state, WORKER_STRANDED);
    EXPECT_EQ(level->GetFreedWorkers(), 1);
    EXPECT_EQ(level->fireworks->launchers.size(), 1u);
    ASSERT_FALSE(level->messageQueue.empty());
    // A stranded worker is left out of the workers' task, so freeing one has to queue a workers'
    // recount, param 104, or the task would keep its old count.
    EXPECT_EQ(level->messageQueue.back().code, WIDMSG_UNITS_CHANGED);
    EXPECT_EQ(level->messageQueue.back().param, 104);
}

TEST_F(LevelRules, TheNineLevelAchievementsAtTheFinish)
{
    // The flag is a pointer to a member, so one loop can set a different rule flag for each level.
    // These eight rows and the timed level 014 below make up the nine.
    struct Case {
        const char* level;
        const char* achievement;
        bool LevelFlags::*flag;
    };
    const Case cases[] = {
        {"003", "achieve_no_mill", &LevelFlags::noMillFlag},
        {"004", "achieve_no_speed", &LevelFlags::noSpeedFlag},
        {"012", "achieve_no_tower", &LevelFlags::noTowerFlag},
        {"015", "achieve_less_fire", &LevelFlags::lessFireFlag},
        {"020", "achieve_tank", &LevelFlags::tankFlag},
        {"009", "achieve_bell", &LevelFlags::bellFlag},
        {"008", "achieve_mana_well", &LevelFlags::manaWellFlag},
        {"017", "achieve_shield", &LevelFlags::shieldFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        for (bool kept : {false, true}) {
            game->popups.clear();
            // A new player and an empty popup list in each pass keep an achievement earned in one
            // case from affecting the next.
            game->currentPlayer = std::make_unique<cPlayerBase>("plr002");
            Load(c.level);
            // The flag is written after Load so that loading cannot overwrite it. True means the
            // rule was kept and earns the popup, false earns none.
            level->flags.*(c.flag) = kept;
            Finish(1000.0f, 0);
            EXPECT_EQ(game->popups,
                      kept ? std::vector<std::string>{c.achievement} : std::vector<std::string>{});
        }
    }
    // The limit is strict: 59.9 seconds earns the achievement and exactly 60 does not.
    for (float seconds : {60.0f, 59.9f}) {
        game->popups.clear();
        game->currentPlayer = std::make_unique<cPlayerBase>("plr003");
        Load("014");
        Finish(seconds, 0);
        EXPECT_EQ(game->popups.size(), seconds < 60.0f ? 1u : 0u) << seconds;
    }
    // A game over tests none.
    game->popups.clear();
    game->currentPlayer = std::make_unique<cPlayerBase>("plr004");
    Load("003");
    level->LoseLevel("GameOver_009");
    level->TickPlay();
    EXPECT_TRUE(game->popups.empty());
}

TEST_F(LevelRules, TheClockWarnsOnceAtTwoThirdsAndOnceAtTheEnd)
{
    Load("");
    level->levelTime = 300.0f;
    level->stock[3] = 80; // keeps the workers-blocked test quiet
    int twoThirds = 0, timeUp = 0;
    // At 30 ticks a second, two thirds of 300 seconds is tick 6000 and the end is tick 9000. The
    // loop runs 100 ticks further so that a late warning would show up as a wrong number, not as a
    // missing one.
    for (int tick = 1; tick <= 9100; ++tick) {
        level->TickPlay();
        // The warning flag stays set, so only the first tick that shows it is stored.
        if (level->twoThirdsWarned && !twoThirds)
            twoThirds = tick;
        if (level->timeUpWarned && !timeUp)
            timeUp = tick;
    }
    // The clock adds the float step 0.033333335 each tick; the sums pass 200 and 300 on
    // exactly the ticks the step count gives.
    EXPECT_EQ(twoThirds, 6000);
    EXPECT_EQ(timeUp, 9000);
    Load("");
    level->stock[3] = 80;
    // 12000 ticks are 400 seconds, well past the times at which the limited level warned.
    Run(12000);
    EXPECT_FALSE(level->twoThirdsWarned || level->timeUpWarned) << "no limit, no warning";
}

TEST_F(LevelRules, WorkersShutInLoseTheLevelUnlessTheFreezeSpellIsPaidFor)
{
    struct Case {
        int32_t mana;
        int stranded, free;
        bool lost;
    };
    // The limit is 80 mana, and 79 is already too little. A level without any workers is treated
    // like one where all are shut in, and a single free worker saves it even with no mana.
    const Case cases[] = {
        {80, 2, 0, false}, {79, 2, 0, true}, {79, 0, 0, true}, {80, 0, 0, false}, {0, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.mana << " mana, " << c.stranded << " shut in, " << c.free << " free");
        game->currentPlayer = std::make_unique<cPlayerBase>("plr005");
        Load("");
        level->stock[3] = c.mana;
        // Even places get a stranded worker and odd ones an imprisoned one, so the rows with two
        // cover both ways of being shut in.
        for (int i = 0; i < c.stranded; ++i)
            Worker(At(2 + i, 2))->SetState(i % 2 ? WORKER_IMPRISONED : WORKER_STRANDED);
        for (int i = 0; i < c.free; ++i)
            Worker(At(6 + i, 2));
        // This is 130 ticks, a little over four seconds, by which time a lost row must have ended.
        Run(4 * 30 + 10);
        EXPECT_EQ(level->gameOver, c.lost);
        EXPECT_EQ(Record().plays, c.lost ? 1 : 0);
        EXPECT_EQ(level->gameOverText, c.lost ? "GameOver_WorkersBlocked" : "");
    }
}

TEST_F(LevelRules, TheEnemySpellBlowsUpAWorkerEveryHalfSecondAndLosesLevel009)
{
    for (const char* name : {"009", "010"}) {
        SCOPED_TRACE(name);
        game->currentPlayer = std::make_unique<cPlayerBase>("plr006");
        Load(name);
        // Once the spell has taken the last worker, low mana would lose the level for being
        // blocked. With 80 in stock any loss here comes from the spell, and level 010 must not be
        // lost.
        level->stock[3] = 80;
        std::vector<cWorker*> workers;
        for (int i = 0; i < 3; ++i)
            workers.push_back(Worker(At(3 + 2 * i, 4)));
        level->OnInput(GAMEMSG_ENEMY_KILL_WORKERS, 0);
        std::vector<int> blown;
        int lost = 0;
        for (int tick = 1; tick <= 80; ++tick) {
            level->TickPlay();
            // The number of ticks stored so far is also the index of the next worker to watch.
            // This works because the workers go in the order they were added.
            for (size_t i = blown.size(); i < workers.size(); ++i)
                if (workers[i]->state == WORKER_EXPLODING || workers[i]->state == STATE_REMOVED)
                    blown.push_back(tick);
            if (level->gameOver && !lost)
                lost = tick;
        }
        EXPECT_EQ(blown, (std::vector<int>{15, 30, 45})) << "0.5, 1.0 and 1.5 s";
        // The loss on level 009 comes at tick 60, half a second after the third worker at tick 45.
        // The loop runs to 80, so a loss on level 010 soon after would be noticed too.
        EXPECT_EQ(lost, std::string(name) == "009" ? 60 : 0) << "2.0 s";
        EXPECT_EQ(level->gameOverText, lost ? "GameOver_009" : "");
    }
}

TEST_F(LevelRules, SpellTimersRunTheirDurationAndUnknownKindsAreIgnored)
{
    Load("");
    level->stock[3] = 80;
    // The countdown subtracts the float step until it is 0 or less.
    float countdown = 30.0f;
    int expected = 0;
    // The expected tick count is worked out with the same float subtraction as the timer, because
    // exact arithmetic would give 900 and miss the one extra step.
    while (countdown > 0.0f) {
        countdown -= 1.0f / 30.0f;
        ++expected;
    }
    level->OnInput(GAMEMSG_SPELL_CAST, SPELL_FAST_WORKERS);
    // Casting this spell breaks the rule behind achieve_no_speed, so the flag must drop at the
    // cast, not when the spell ends.
    EXPECT_FALSE(level->flags.noSpeedFlag);
    const int ended = RunUntil([&] { return level->spellTimers[0] < 0.0f; }, 1000);
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(ended, 901) << "30 - 900 steps of 0.033333335 is still a little above 0";

    for (int kind : {SPELL_RESTORE_TREE, SPELL_KILL_ENEMIES}) {
        level->OnInput(GAMEMSG_SPELL_CAST, kind);
        // These kinds have no duration. The timer is 0 right after the cast and becomes -1, the
        // value of a spell that is not running, at the next tick.
        EXPECT_EQ(level->spellTimers[kind], 0.0f);
        level->TickPlay();
        EXPECT_EQ(level->spellTimers[kind], -1.0f) << kind << " ends on the next tick";
    }
    // The earlier casts may have left messages behind. With the queue emptied, the single message
    // found must come from the freeze spell.
    level->messageQueue.clear();
    level->OnInput(GAMEMSG_SPELL_CAST, SPELL_FREEZE_WATER);
    ASSERT_EQ(level->messageQueue.size(), 1u);
    EXPECT_EQ(level->messageQueue[0].code, WIDMSG_UNITS_CHANGED);
    EXPECT_EQ(level->messageQueue[0].param, 104);

    for (int kind : {6, -1, 1000}) {
        level->OnInput(GAMEMSG_SPELL_CAST, kind);
        // Every other timer has ended at -1 by now, so a write caused by an unknown kind would
        // show. The freeze timer is left out because that spell was cast just above.
        for (int k = 0; k < kSpellCount; ++k)
            if (k != SPELL_FREEZE_WATER) {
                EXPECT_EQ(level->spellTimers[k], -1.0f) << kind;
            }
    }
}

} // namespace
