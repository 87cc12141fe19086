// Barriers, fields, items, the bell, the lake and the prison on levels the level builder
// makes, played through the controller's click handler with a fixed seed.
#include <functional>
#include <string>
#include <vector>

#include "level/support/built_level.h"
#include "units/base/game_messages.h"
#include "units/buildings/build.h"
#include "units/buildings/prison.h"
#include "units/characters/bell.h"
#include "units/messages/unit_messages.h"
#include "units/obstacles/barrier.h"
#include "units/obstacles/lake.h"
#include "units/resources/field.h"
#include "units/resources/item.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;

// Also used as the dry spot to which the lake test puts its worker back.
const vec2 kWorker{500.0f, 380.0f};

class ObstacleLevel : public level_test::BuiltLevelFixture
{
  protected:
    void SetUp() override
    {
        BuiltLevelFixture::SetUp();
        source.file = "obstacles.lua";
        stepLimit = 6000;
        // Each test gets a home before it adds its own objects, so the home comes first in the
        // level.
        AddHome();
    }
    void Start(const std::string& name = "004")
    {
        BuiltLevelFixture::Start(name);
        // Workers exist once the level is built, so the list is filled after the base Start. Tests
        // index it in the order they added them.
        workers = All<cWorker>(104);
    }
    // A click on the middle of the object's picture, as the base input delivers it.
    int Click(cGameObject* object)
    {
        const kiln::Rect r = object->GetFrameRect(-1);
        // The cursor stays where the click was, which lets a test ask later what lies under the
        // pointer. The handler's result is handed back: 0 for an order that was taken, 1 for
        // example for a field that is not ripe.
        scene.cursor = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        return scene.OnObjectClick(object);
    }

    std::vector<cWorker*> workers;
};

TEST_F(ObstacleLevel, LogIsPaidClearedAndBankedAsWood)
{
    const vec2 at{640.0f, 420.0f};
    AddObject(102, "log00", at);
    AddObject(104, "", kWorker);
    Start();
    auto* log = First<cBarrier>(102);
    // A negative cell kind means the cell is closed to walkers. The log closes its cell until it
    // is cleared, when the kind is zero or more again.
    EXPECT_LT(scene.GetCellKindAt(CellOf(at)), 0);
    scene.stock = {0, 60, 0, 0};
    EXPECT_EQ(Click(log), 0);
    scene.FixedUpdate();
    // Clearing costs 50 from the second slot: 60 - 50 = 10. It is checked one tick after the
    // click, long before the worker gets to the log.
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 10, 0, 0}));
    ASSERT_GT(RunUntil([&] { return log->GetState() == BARRIER_IN_WORK; }), 0);
    EXPECT_EQ(workers[0]->GetSpriteName().substr(0, 4), "hack");
    ASSERT_GT(RunUntil([&] { return log->GetState() == BARRIER_DONE; }), 0);
    EXPECT_GE(scene.GetCellKindAt(CellOf(at)), 0);
    // The 40 wood comes later than BARRIER_DONE, because the worker has to carry it home first, so
    // it needs a wait of its own.
    ASSERT_GT(RunUntil([&] { return scene.stock[0] == 40; }), 0);
    // A cleared log is no longer under the pointer.
    EXPECT_EQ(log->HitTest(scene.cursor), 0);
}

TEST_F(ObstacleLevel, SixthClearedStoneOnLevelTenUnlocksIt)
{
    // Odd numbers give big stones and even ones small, three of each, so the count of six needs
    // both kinds.
    for (int i = 0; i < 6; ++i)
        AddObject(102, i % 2 ? "stone_big00" : "stone00", {560.0f + 40.0f * float(i), 520.0f});
    Start("010");
    for (cBarrier* stone : All<cBarrier>(102)) {
        // Checked before each message, so an unlock at the fifth stone or earlier fails here. The
        // message reports the work as done without a worker walking to the stone.
        EXPECT_FALSE(Unlocked("achieve_stone_barrier"));
        stone->OnMessage(OBJMSG_WORK_DONE, 0);
    }
    EXPECT_TRUE(Unlocked("achieve_stone_barrier"));
    EXPECT_EQ(scene.counters.barriersRemoved, 6);
}

TEST_F(ObstacleLevel, LastLogOnLevelTwentySevenUnlocksTheWoodBarrier)
{
    AddObject(102, "log00", {600.0f, 520.0f});
    AddObject(102, "log00", {700.0f, 520.0f});
    Start("027");
    // The level starts with two logs counted as standing, so the first cleared log must leave the
    // achievement locked and the second must unlock it.
    EXPECT_EQ(scene.counters.standingLogs, 2);
    for (cBarrier* log : All<cBarrier>(102)) {
        EXPECT_FALSE(Unlocked("achieve_wood_barrier"));
        log->OnMessage(OBJMSG_WORK_DONE, 0);
    }
    EXPECT_TRUE(Unlocked("achieve_wood_barrier"));
}

TEST_F(ObstacleLevel, BridgeIsBuiltAndAWorkerReachingItDoneIsRepaid)
{
    AddObject(102, "bridge00", {640.0f, 420.0f});
    AddObject(104, "", kWorker);
    AddObject(104, "", {300.0f, 500.0f});
    Start();
    auto* bridge = First<cBarrier>(102);
    scene.stock = {200, 0, 0, 0};
    Click(bridge);
    scene.FixedUpdate();
    // The bridge costs 80 wood: 200 - 80 = 120.
    EXPECT_EQ(scene.stock[0], 120);
    // Which worker gets the job is the controller's choice, so the two are told apart by their
    // target and not by their place in the list.
    cWorker* first = workers[0]->target == bridge ? workers[0] : workers[1];
    cWorker* late = first == workers[0] ? workers[1] : workers[0];
    ASSERT_GT(RunUntil([&] { return first->GetState() == WORKER_WORKING; }), 0);
    EXPECT_EQ(first->GetSpriteName().substr(0, 5), "build");
    ASSERT_GT(RunUntil([&] { return bridge->GetState() == BARRIER_DONE; }), 0);
    EXPECT_EQ(bridge->GetFrame(), bridge->GetFrameCount() - 1);
    ASSERT_TRUE(scene.MoveManTo(late, bridge, 1));
    // This order did not go through a click, so the payment is staged by hand: the worker holds 80
    // and the stock falls from 120 to 40. Reaching a bridge already done, the worker gives the 80
    // back and the stock is 120 again.
    late->payment = {80, 0, 0, 0};
    scene.stock[0] -= 80;
    ASSERT_GT(RunUntil([&] { return late->GetState() == WORKER_IDLE; }), 0);
    EXPECT_EQ(scene.stock[0], 120);
}

TEST_F(ObstacleLevel, FieldRipensQuicklyThenSlowlyAndIsHarvestedForFood)
{
    AddObject(111, "field00", {640.0f, 420.0f});
    AddObject(104, "", kWorker);
    Start();
    auto* field = First<cField>(111);
    scene.stock = {0, 0, 0, 0};
    // A click on an unripe field is refused with 1. The same click on the ripe field further down
    // gives 0.
    EXPECT_EQ(Click(field), 1);
    const float first = static_cast<float>(RunUntil([&] { return field->GetState() == FIELD_RIPE; })) / 30.0f;
    EXPECT_GE(first, 2.5f);
    EXPECT_LE(first, 3.7f);
    EXPECT_EQ(Click(field), 0);
    // Harvesting puts the field back to growing, and from this tick the second, longer ripening is
    // timed.
    ASSERT_GT(RunUntil([&] { return field->GetState() == FIELD_GROWING; }), 0);
    const float second =
        static_cast<float>(RunUntil([&] { return field->GetState() == FIELD_RIPE; })) / 30.0f;
    EXPECT_GE(second, 13.0f);
    EXPECT_LE(second, 18.1f);
    // The second ripening takes at least 13 s, time enough for the worker to bring the 20 food
    // home, so no separate wait is needed.
    EXPECT_EQ(scene.stock[1], 20);
}

TEST_F(ObstacleLevel, FoodSpellMakesFieldsGrowFasterWithLeaves)
{
    AddObject(111, "field00", {640.0f, 420.0f});
    Start();
    auto* field = First<cField>(111);
    scene.OnInput(GAMEMSG_SPELL_CAST, static_cast<MsgParam>(1));
    EXPECT_TRUE(field->leaves.IsEnabled());
    Run(2);
    const float before = field->growTween.current;
    // A single tick isolates the growth rate under the spell: 0.11 a tick is 3.3 a second at 30
    // ticks.
    scene.FixedUpdate();
    EXPECT_NEAR(field->growTween.current - before, 0.11f, 1e-4f);
    scene.OnInput(GAMEMSG_SPELL_ENDED, static_cast<MsgParam>(1));
    EXPECT_FALSE(field->leaves.IsEnabled());
}

TEST_F(ObstacleLevel, MoneyItemIsPickedUpAndBanked)
{
    AddObject(108, "money", {640.0f, 420.0f});
    AddObject(104, "", kWorker);
    Start();
    auto* item = First<cItem>(108);
    scene.stock = {0, 0, 0, 0};
    EXPECT_EQ(Click(item), 0);
    ASSERT_GT(RunUntil([&] { return item->GetState() == ITEM_TAKEN; }), 0);
    // The taken item loses its picture at once, while its 20 money reaches the stock later, when
    // the worker has carried it home.
    EXPECT_EQ(item->GetSprite(), nullptr);
    ASSERT_GT(RunUntil([&] { return scene.stock[2] == 20; }), 0);
}

TEST_F(ObstacleLevel, BellCallsEveryWorkerDropsTheOrdersAndSwingsThreeTimes)
{
    const vec2 bellAt{640.0f, 420.0f};
    AddObject(123, "bell00", bellAt);
    AddObject(102, "stone00", {380.0f, 520.0f});
    AddObject(104, "", kWorker);
    AddObject(104, "", {300.0f, 500.0f});
    Start();
    auto* bell = First<cBell>(123);
    scene.stock = {0, 100, 100, 0};
    Click(First<cBarrier>(102));
    // Proves that an order was waiting. Without it the empty list after the bell would show
    // nothing.
    EXPECT_FALSE(scene.marks.empty());
    EXPECT_EQ(Click(bell), 0);
    EXPECT_TRUE(scene.marks.empty());
    EXPECT_FALSE(scene.flags.bellFlag);
    // Two swings left with the first one begun make three in all.
    EXPECT_EQ(bell->swingsLeft, 2);
    for (cWorker* w : workers)
        EXPECT_EQ(w->target, bell);
    // Where each walker stops: its first tick out of walking.
    std::vector<float> stops(workers.size(), -1.0f);
    // The condition doubles as a probe run on each tick. It notes each worker's distance at its
    // first tick out of walking, since it may move again later. The result is ignored, because a
    // worker that never stops keeps its -1 and fails the distance check below.
    RunUntil([&] {
        bool all = true;
        for (size_t i = 0; i < workers.size(); ++i) {
            if (stops[i] < 0.0f && workers[i]->GetState() != WORKER_WALKING)
                stops[i] = (workers[i]->GetPosition() - bellAt).Length();
            all = all && stops[i] >= 0.0f;
        }
        return all && bell->bellSwing.counter.mode == kiln::ANIM_STOPPED;
    });
    // The workers gather around the bell, not on it: between 42 and 58 from its position.
    for (float distance : stops)
        EXPECT_NEAR(distance, 50.0f, 8.0f);
    EXPECT_EQ(bell->bellSwing.counter.frame, 5);
}

TEST_F(ObstacleLevel, FrozenLakeOpensAndAWorkerOnItHoldsTheThaw)
{
    const vec2 lakeAt{640.0f, 420.0f};
    AddObject(112, "lake00", lakeAt);
    AddObject(104, "", kWorker);
    Start();
    auto* lake = First<cLake>(112);
    EXPECT_LT(scene.GetCellKindAt(CellOf(lakeAt)), 0);
    scene.OnInput(GAMEMSG_SPELL_CAST, static_cast<MsgParam>(3));
    EXPECT_EQ(lake->GetState(), LAKE_FROZEN);
    EXPECT_GE(scene.GetCellKindAt(CellOf(lakeAt)), 0);
    cWorker* w = workers[0];
    // The worker is set on the ice directly, without a walk, so that it stands there when the
    // spell ends.
    w->SetPosition(lakeAt);
    scene.OnInput(GAMEMSG_SPELL_ENDED, static_cast<MsgParam>(3));
    EXPECT_EQ(lake->GetState(), LAKE_THAWING);
    // Three ticks show the thaw being held. Once the worker is back ashore a single tick is enough
    // to finish it, so the worker and not a timer was holding it.
    Run(3);
    EXPECT_EQ(lake->GetState(), LAKE_THAWING);
    w->SetPosition(kWorker);
    scene.FixedUpdate();
    EXPECT_EQ(lake->GetState(), LAKE_WATER);
    EXPECT_LT(scene.GetCellKindAt(CellOf(lakeAt)), 0);
}

TEST_F(ObstacleLevel, CaughtWorkerIsHeldUntilThePrisonOpens)
{
    AddObject(120, "", {700.0f, 300.0f});
    AddObject(104, "", kWorker);
    Start();
    auto* prison = First<cPrison>(120);
    ASSERT_EQ(scene.prisonBuilding, prison);
    cWorker* w = workers[0];
    // The message carries its object as a plain parameter, so the prison is turned into a cObject
    // pointer before it is packed.
    w->OnMessage(UNITMSG_CAPTURED, ToParam(static_cast<cObject*>(prison)));
    ASSERT_GT(RunUntil([&] { return w->GetState() == WORKER_IMPRISONED; }), 0);
    EXPECT_EQ(prison->prisoners, 1);
    scene.stock = {0, 0, 0, 100};
    // Three answers are told apart here: 0 when the fourth slot holds enough (100), 2 when it
    // holds too little (10), and -1 once nobody is left inside to free.
    EXPECT_EQ(prison->CanStartWork(), 0);
    scene.stock = {0, 0, 0, 10};
    EXPECT_EQ(prison->CanStartWork(), 2);
    prison->OnMessage(GAMEMSG_ACTIVATE, 0);
    EXPECT_EQ(prison->prisoners, 0);
    // Opening the prison sends the freed worker home with no further order.
    EXPECT_EQ(w->target, scene.homeBuilding);
    EXPECT_EQ(prison->CanStartWork(), -1);
}

} // namespace
