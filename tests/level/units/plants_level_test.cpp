// Mills, sawmills and gold mills on levels the level builder makes, their seats filled and
// freed through the controller's click handler with a fixed seed.
#include <string>
#include <vector>

#include "engine/fs/path_record.h"
#include "engine/gui/locale_texts.h"
#include "engine/script/script.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/task_list.h"
#include "level/support/built_level.h"
#include "units/buildings/plant.h"
#include "units/messages/unit_messages.h"
#include "units/resources/item.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;

const vec2 kWorker{500.0f, 380.0f};
const vec2 kPlant{640.0f, 420.0f};

class PlantLevel : public level_test::BuiltLevelFixture
{
  protected:
    void SetUp() override
    {
        BuiltLevelFixture::SetUp();
        source.file = "plants.lua";
        // The home is added before any plant, which fixes the numbering that the linked item test
        // counts on.
        AddHome();
    }
    void Start(const std::string& name = "004")
    {
        BuiltLevelFixture::Start(name);
        workers = All<cWorker>(104);
    }
    int ClickAt(cGameObject* object, vec2 at)
    {
        scene.cursor = at;
        return scene.OnObjectClick(object);
    }
    // A plant standing at the level, with the workers given, started on an empty stock.
    cPlant* StartWith(const std::string& kind, const std::string& tag, int workerCount)
    {
        // The tag decides what stands there: "2" alone gives a site still to be built, "2;0" to
        // "2;2" a finished plant of that level.
        AddObject(107, kind, kPlant, 0, tag);
        // Workers stand 40 apart in a column: (500, 380), (500, 420), (500, 460).
        for (int i = 0; i < workerCount; ++i)
            AddObject(104, "", kWorker + vec2(0.0f, 40.0f * static_cast<float>(i)));
        Start();
        // The stock is emptied after Start, so it replaces whatever the level began with and a
        // test can compare it with the plant's output alone.
        scene.stock = {0, 0, 0, 0};
        return First<cPlant>(107);
    }
    vec2 SeatCentre(cPlant* plant, int seat)
    {
        // Hits count strictly inside the icon, so the centre is the point furthest from a miss.
        const kiln::Rect r = plant->GetSeatRect(seat);
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    int ClickSeat(cPlant* plant, int seat) { return ClickAt(plant, SeatCentre(plant, seat)); }
    cWorker* SeatedAt(cPlant* plant, int seat)
    {
        // The mode a worker is sent with names the part of the plant: 1 is the body and seats
        // start at 2, so seat 0 is mode 2 and seat 1 is mode 3.
        for (cWorker* w : workers)
            if (w->GetState() == WORKER_SEATED && w->target == plant && w->targetMode == seat + 2)
                return w;
        return nullptr;
    }
    // Clicks the seat and waits for the worker the controller sends to sit down.
    cWorker* Seat(cPlant* plant, int seat)
    {
        // A free worker is needed, or the wait below runs out. The checks are EXPECT and not
        // ASSERT, because a fatal check cannot be used in a function that returns a value. Callers
        // therefore test the returned worker for null.
        EXPECT_EQ(ClickSeat(plant, seat), 0);
        // The seat is reserved by the click itself, before a tick has passed and while the worker
        // has yet to come.
        EXPECT_EQ(plant->seats.at(static_cast<size_t>(seat)), SEAT_RESERVED);
        EXPECT_GT(RunUntil([&] { return plant->seats.at(static_cast<size_t>(seat)) == SEAT_WORKING; }), 0);
        return SeatedAt(plant, seat);
    }
    cWorker* FreeWorker()
    {
        for (cWorker* w : workers)
            if (w->IsFreeForJob())
                return w;
        return nullptr;
    }
    // A free worker carries the load to the plant; the seconds from its hand-over to the
    // stock's change, with the stock then.
    float DeliverAndTime(cPlant* plant, const ResourceAmounts& load)
    {
        // Seated workers are not free, so a test needs one worker more than the seats it fills.
        cWorker* carrier = FreeWorker();
        EXPECT_NE(carrier, nullptr);
        if (!carrier)
            return -1.0f;
        // The load is put straight into the bag, as if fetched, which spares the test a source to
        // gather from.
        carrier->SetBag(load, scene.homeBuilding);
        EXPECT_TRUE(carrier->DeliverBag());
        // With a working seat the load goes to the plant. Without one the same call sends it home,
        // as the sawmill test further down shows.
        EXPECT_EQ(carrier->target, plant);
        // A filled delivery list marks the moment of hand-over, so the walk is not part of the
        // measured time.
        EXPECT_GT(RunUntil([&] { return !plant->deliveries.empty(); }), 0);
        EXPECT_TRUE(carrier->bag.IsEmpty());
        const ResourceAmounts before = scene.stock;
        // If the stock does not change in time the result is -1/30, a negative number that fails
        // each caller's lower bound.
        return static_cast<float>(RunUntil([&] { return scene.stock != before; })) / 30.0f;
    }

    // Filled by Start and not updated afterwards, so a worker removed during a test leaves a stale
    // pointer here.
    std::vector<cWorker*> workers;
};

TEST_F(PlantLevel, LevelsGiveSeatsTimesFactorsAndPrices)
{
    // One expected plant for each tag. A level of -1 stands for the site, which has no seats and
    // price and time of its own.
    struct Row {
        const char* tag;
        int level;
        size_t seats;
        float processTime, incomeFactor, respawnTime;
        ResourceAmounts price;
        float workTime;
    };
    const Row rows[] = {
        {"2", -1, 0, 1.0f, 1.0f, 0.0f, {30, 0, 0, 0}, 8.0f},
        {"2;0", 0, 1, 4.0f, 1.5f, 23.0f, {30, 0, 30, 0}, 6.0f},
        {"2;1", 1, 2, 6.0f, 2.0f, 17.0f, {50, 0, 50, 0}, 8.0f},
        {"2;2", 2, 3, 10.0f, 2.5f, 10.0f, {100, 0, 100, 0}, 10.0f},
    };
    // The plants all stand on the same spot. That does no harm, as the test reads their fields and
    // plays no ticks.
    for (const Row& row : rows)
        AddObject(107, "mill00", kPlant, 0, row.tag);
    Start();
    const std::vector<cPlant*> plants = All<cPlant>(107);
    // Fatal on purpose: the loop below pairs plants and rows by index, so a different count would
    // read past the table.
    ASSERT_EQ(plants.size(), std::size(rows));
    for (size_t i = 0; i < plants.size(); ++i) {
        const Row& row = rows[i];
        const cPlant* plant = plants[i];
        EXPECT_EQ(plant->level, row.level) << row.tag;
        EXPECT_EQ(plant->seats.size(), row.seats) << row.tag;
        EXPECT_FLOAT_EQ(plant->processTime, row.processTime) << row.tag;
        EXPECT_FLOAT_EQ(plant->incomeFactor, row.incomeFactor) << row.tag;
        EXPECT_FLOAT_EQ(plant->respawnTime, row.respawnTime) << row.tag;
        EXPECT_EQ(plant->price, row.price) << row.tag;
        EXPECT_FLOAT_EQ(plant->workDuration, row.workTime) << row.tag;
        EXPECT_EQ(plant->resourceIndex, 1);
        EXPECT_EQ(plant->footprintWidth, 2);
    }
}

TEST_F(PlantLevel, KindsGiveTheirResourceAndTheControllersPointer)
{
    AddObject(107, "mill00", kPlant, 0, "2;0");
    AddObject(107, "sawmill00", {760.0f, 420.0f}, 0, "2;0");
    AddObject(107, "goldmill00", {640.0f, 560.0f}, 0, "2;0");
    Start();
    const std::vector<cPlant*> plants = All<cPlant>(107);
    ASSERT_EQ(plants.size(), 3u);
    // With one plant of each kind, each pointer can be checked against the very plant that should
    // have set it.
    EXPECT_EQ(scene.millBuilding, plants[0]);
    EXPECT_EQ(scene.sawmillBuilding, plants[1]);
    EXPECT_EQ(scene.goldmillBuilding, plants[2]);
    EXPECT_EQ(plants[0]->resourceIndex, 1);
    EXPECT_EQ(plants[1]->resourceIndex, 0);
    EXPECT_EQ(plants[2]->resourceIndex, 2);
    EXPECT_NE(plants[0]->fanSprite.info.texture, nullptr);
    EXPECT_NE(plants[2]->goldSeatSprite.info.texture, nullptr);
    EXPECT_NE(plants[0]->seatRing.info.texture, nullptr);
}

TEST_F(PlantLevel, LevelZeroMillWithOneSeatTurnsTwentyFoodIntoThirtyInFourSeconds)
{
    // Two workers: one for the seat and one to carry the load.
    cPlant* mill = StartWith("mill00", "2;0", 2);
    ASSERT_NE(Seat(mill, 0), nullptr);
    EXPECT_FALSE(scene.flags.noMillFlag);
    EXPECT_EQ(mill->fanSprite.counter.mode, kiln::ANIM_LOOP_FORWARD);
    const float seconds = DeliverAndTime(mill, {0, 20, 0, 0});
    // One seat takes the full process time of 4.0 s. The upper bound allows three ticks more.
    EXPECT_GE(seconds, 4.0f);
    EXPECT_LE(seconds, 4.1f);
    // 20 food times the income factor 1.5 is 30. The delivered 20 are not added on top.
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 30, 0, 0}));
    EXPECT_TRUE(mill->deliveries.empty());
    ASSERT_FALSE(scene.floated.empty());
    // The text floated over the plant shows the whole gain of 30, not the difference from what was
    // delivered.
    EXPECT_EQ(scene.floated.back(), FormatResourceAmounts({0, 30, 0, 0}, false));
}

TEST_F(PlantLevel, LevelOneMillWithTwoSeatsTurnsTwentyFoodIntoFortyInThreeSeconds)
{
    cPlant* mill = StartWith("mill00", "2;1", 3);
    ASSERT_NE(Seat(mill, 0), nullptr);
    ASSERT_NE(Seat(mill, 1), nullptr);
    // The process time is shared among the working seats: 6.0 s with two seats is 3.0 s.
    EXPECT_FLOAT_EQ(mill->GetProcessingTime(), 3.0f);
    const float seconds = DeliverAndTime(mill, {0, 20, 0, 0});
    EXPECT_GE(seconds, 3.0f);
    EXPECT_LE(seconds, 3.1f);
    // Level one has the factor 2.0, so 20 becomes 40. The second seat shortens the time and leaves
    // the gain as it is.
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 40, 0, 0}));
}

TEST_F(PlantLevel, SawmillTruncatesItsGainAndLeavesOtherResourcesAsDelivered)
{
    cPlant* sawmill = StartWith("sawmill00", "2;0", 2);
    ASSERT_NE(Seat(sawmill, 0), nullptr);
    EXPECT_TRUE(sawmill->workSmokeA.IsEnabled());
    EXPECT_GT(DeliverAndTime(sawmill, {25, 0, 3, 0}), 0.0f);
    // 25 wood times 1.5 is 37.5 and is cut to 37, not rounded up. The 3 in the third slot are not
    // what a sawmill works on, so they pass through unchanged.
    EXPECT_EQ(scene.stock, (ResourceAmounts{37, 0, 3, 0}));
}

TEST_F(PlantLevel, WoodForASawmillWithoutAWorkingSeatGoesHome)
{
    cPlant* sawmill = StartWith("sawmill00", "2;0", 1);
    // The sawmill is finished but nobody sits in it, so it is passed over as a place to deliver
    // to.
    workers[0]->SetBag({25, 0, 0, 0}, scene.homeBuilding);
    ASSERT_TRUE(workers[0]->DeliverBag());
    EXPECT_EQ(workers[0]->target, scene.homeBuilding);
    EXPECT_NE(workers[0]->target, sawmill);
}

TEST_F(PlantLevel, ClickOnTheLastWorkingSeatStopsTheMillAndItsLoad)
{
    cPlant* mill = StartWith("mill00", "2;1", 1);
    cWorker* seated = Seat(mill, 0);
    ASSERT_NE(seated, nullptr);
    // The single worker is in the seat, so the load is queued directly and not carried.
    mill->QueueDelivery({0, 20, 0, 0});
    Run(3);
    // On a working seat the click means the opposite of a click on a free one: it sends the sitter
    // away at once and reserves nothing.
    EXPECT_EQ(ClickSeat(mill, 0), 0);
    EXPECT_EQ(mill->seats[0], SEAT_FREE);
    EXPECT_EQ(seated->GetState(), WORKER_IDLE);
    EXPECT_EQ(mill->fanSprite.counter.mode, kiln::ANIM_STOPPED);
    EXPECT_TRUE(scene.marks.empty()) << "a working seat's click places no order";
    // The load waits with its timer where it stopped.
    const float held = mill->processTween.current;
    // Proves the timer had started, since a value stuck at zero would pass the comparison below
    // without showing a pause.
    EXPECT_GT(held, 0.0f);
    // A whole second, in which a running mill would have moved the timer on.
    Run(30);
    EXPECT_FLOAT_EQ(mill->processTween.current, held);
    EXPECT_EQ(mill->deliveries.size(), 1u);
}

TEST_F(PlantLevel, HintsOverASeatAndOverTheBody)
{
    cPlant* mill = StartWith("mill00", "2;0", 1);
    // The texts are loaded into a global table that is reset at the end of the test, so that later
    // tests do not inherit the English strings.
    ASSERT_EQ(kiln::luafile(kiln::PathRecord(std::string(KILN_BUILT_DATA) + "/conf/locale_en.lua")), 0);
    scene.hoveredObject = mill;
    scene.hoveredPart = 2;
    EXPECT_EQ(mill->GetHintText(), "Mill\nClick to send one more worker");
    const kiln::Rect seat = mill->GetSeatRect(0);
    // The rectangle follows the hovered part: the seat's icon for part 2, the whole frame for part
    // 1.
    EXPECT_EQ(mill->GetRect().x, seat.x);
    EXPECT_EQ(mill->GetRect().w, seat.w);
    scene.hoveredPart = 1;
    // The 32 characters compared are the first line with its line break. What follows it is left
    // open.
    EXPECT_EQ(mill->GetHintText().substr(0, 32), "Mill: upgrade for one more seat\n");
    EXPECT_EQ(mill->GetRect().w, mill->GetFrameRect(-1).w);
    kiln::LocaleTexts = kiln::cLocaleTexts();
}

TEST_F(PlantLevel, SeatHitsAreStrictlyInsideTheIcon)
{
    cPlant* mill = StartWith("mill00", "2;1", 0);
    const kiln::Rect first = mill->GetSeatRect(0);
    const kiln::Rect second = mill->GetSeatRect(1);
    EXPECT_FLOAT_EQ(second.x, first.x + first.w) << "a row without gaps";
    const kiln::Rect frame = mill->GetFrameRect(-1);
    EXPECT_FLOAT_EQ(first.y + first.h, frame.y + frame.h) << "hanging inside the top edge";
    // With two seats the border between them falls on the middle of the frame, so the row is
    // centred.
    EXPECT_FLOAT_EQ(first.x + first.w, frame.x + frame.w / 2.0f) << "centred on the frame";
    EXPECT_EQ(mill->HitTest(SeatCentre(mill, 0)), 2);
    EXPECT_EQ(mill->HitTest(SeatCentre(mill, 1)), 3);
    // A point on the left border, halfway up, has to miss the seat. In a row without gaps this
    // keeps a shared border from belonging to two seats.
    EXPECT_NE(mill->HitTest({first.x, first.y + first.h / 2.0f}), 2) << "the edge is outside";
    EXPECT_EQ(mill->HitTest(kPlant + vec2(0.0f, 10.0f)), 1);
    // Using up a place must not make the body unclickable, so the same point is tried again.
    mill->TakePlace();
    EXPECT_EQ(mill->HitTest(kPlant + vec2(0.0f, 10.0f)), 1) << "a used place does not make it miss";
}

TEST_F(PlantLevel, ASeatTakesOnlyTheWorkerSentToItsReservation)
{
    cPlant* mill = StartWith("mill00", "2;1", 1);
    cWorker* w = workers[0];
    // Mode 2 is seat 0, but the order skips the click that would have reserved it. On arrival the
    // worker is turned away and the seat stays free.
    ASSERT_TRUE(scene.MoveManTo(w, mill, 2));
    ASSERT_GT(RunUntil([&] { return w->GetState() != WORKER_WALKING; }), 0);
    EXPECT_EQ(w->GetState(), WORKER_IDLE) << "nobody had reserved the seat";
    EXPECT_EQ(mill->seats[0], SEAT_FREE);
    // Mode 9 would be seat 7 in a mill with two, so the number has to be refused before it is used
    // as an index.
    ASSERT_TRUE(scene.MoveManTo(w, mill, 9));
    ASSERT_GT(RunUntil([&] { return w->GetState() != WORKER_WALKING; }), 0);
    EXPECT_EQ(w->GetState(), WORKER_IDLE) << "a seat outside the building";
    EXPECT_EQ(mill->GetWorkingCount(), 0);
}

TEST_F(PlantLevel, ASiteHasNoSeatToSitIn)
{
    cPlant* site = StartWith("mill00", "2", 1);
    EXPECT_EQ(site->GetState(), BUILD_SITE);
    // Part 2 would be the first seat, but a site has none, so the message comes back with 1.
    EXPECT_EQ(site->OnMessage(UNITMSG_PART_CLICKED, 2), 1);
    cWorker* w = workers[0];
    ASSERT_TRUE(scene.MoveManTo(w, site, 2));
    ASSERT_GT(RunUntil([&] { return w->GetState() != WORKER_WALKING; }), 0);
    EXPECT_EQ(w->GetState(), WORKER_IDLE);
}

TEST_F(PlantLevel, AWorkerGivenANewPathKeepsItsSeatAndOneCalledOffGivesItBack)
{
    cPlant* mill = StartWith("mill00", "2;0", 1);
    EXPECT_EQ(ClickSeat(mill, 0), 0);
    // Waits for the controller to hand the order to the worker. The seat is still reserved then,
    // as nobody has sat down.
    ASSERT_GT(RunUntil([&] { return workers[0]->target == mill; }), 0);
    EXPECT_EQ(mill->seats[0], SEAT_RESERVED);
    // The second order replaces the walk to the same seat. Dropping the old walk must not give up
    // the reservation, or the worker would arrive to find nothing held for it.
    ASSERT_TRUE(scene.MoveManTo(workers[0], mill, 2));
    EXPECT_EQ(mill->seats[0], SEAT_RESERVED);
    // A click on the walking worker calls it off, and the seat is free again at once, with no tick
    // between.
    EXPECT_EQ(scene.OnObjectClick(workers[0]), 0);
    EXPECT_EQ(mill->seats[0], SEAT_FREE);
}

TEST_F(PlantLevel, AReservedSeatTakesNoSecondOrderAndClearedOrdersFreeIt)
{
    // No workers at all, so the order cannot be taken up and stays in the list of marks, where it
    // can be looked at.
    cPlant* mill = StartWith("mill00", "2;1", 0);
    EXPECT_EQ(ClickSeat(mill, 1), 0);
    EXPECT_EQ(mill->seats[1], SEAT_RESERVED);
    ASSERT_EQ(scene.marks.size(), 1u);
    // Mode 3 is seat 1 plus the offset of 2.
    EXPECT_EQ(scene.marks.front().mode, 3);
    EXPECT_EQ(ClickSeat(mill, 1), 0);
    // The second click also returns 0 but adds no mark, so one seat cannot draw two workers.
    EXPECT_EQ(scene.marks.size(), 1u);
    // Clearing the waiting orders has to release the seats they reserved. Otherwise a seat would
    // stay blocked for a worker who is not coming.
    scene.OnPlayInput(kiln::WI_MOUSE_DOWN, 2);
    EXPECT_EQ(mill->seats[1], SEAT_FREE);
}

TEST_F(PlantLevel, ASeatedWorkerBlownUpOrRemovedFreesItsSeat)
{
    cPlant* mill = StartWith("mill00", "2;1", 2);
    cWorker* first = Seat(mill, 0);
    cWorker* second = Seat(mill, 1);
    ASSERT_TRUE(first && second);
    first->SetState(WORKER_EXPLODING);
    // The seat is freed by the change of state itself, before the next tick, and the other seat
    // keeps working.
    EXPECT_EQ(mill->seats[0], SEAT_FREE);
    EXPECT_EQ(mill->seats[1], SEAT_WORKING);
    scene.RemoveObject(second);
    // The removal is given one tick to take effect. From here on the pointer to the second worker
    // must not be used.
    scene.FixedUpdate();
    EXPECT_EQ(mill->seats[1], SEAT_FREE);
    // The second seat was the last one working, so the fan stops with it.
    EXPECT_EQ(mill->fanSprite.counter.mode, kiln::ANIM_STOPPED);
}

TEST_F(PlantLevel, AnUpgradeFreesEverySeatAndAddsOne)
{
    cPlant* mill = StartWith("mill00", "2;0", 2);
    cWorker* seated = Seat(mill, 0);
    ASSERT_NE(seated, nullptr);
    // Exactly the price of the upgrade from level zero, so the stock must read all zeros once the
    // work has begun.
    scene.stock = {30, 0, 30, 0};
    EXPECT_EQ(ClickAt(mill, kPlant + vec2(0.0f, 10.0f)), 0);
    ASSERT_GT(RunUntil([&] { return mill->GetState() == BUILD_IN_WORK; }), 0);
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 0, 0, 0}));
    // While the work goes on there is still one seat, now free. The added one appears when the
    // plant is ready.
    EXPECT_EQ(mill->seats, (std::vector<int>{SEAT_FREE}));
    EXPECT_NE(seated->GetState(), WORKER_SEATED);
    EXPECT_NE(seated->target, mill);
    EXPECT_EQ(mill->GetSpriteName(), "1");
    EXPECT_NE(mill->HitTest(SeatCentre(mill, 0)), 2) << "no seat while the work goes on";
    ASSERT_GT(RunUntil([&] { return mill->GetState() == BUILD_READY; }), 0);
    EXPECT_EQ(mill->level, 1);
    // Both seats are free after the upgrade: the former sitter does not return to its place by
    // itself.
    EXPECT_EQ(mill->seats, (std::vector<int>{SEAT_FREE, SEAT_FREE}));
    EXPECT_FLOAT_EQ(mill->processTime, 6.0f);
}

TEST_F(PlantLevel, TwoMillTasksOnlyTheFirstIsRecounted)
{
    AddObject(107, "mill00", kPlant, 0, "2;0");
    AddObject(107, "mill00", {760.0f, 420.0f}, 0, "2;1");
    Start();
    // Tasks that came with the level are dropped, so the two added below sit at index 0 and 1.
    scene.taskList.tasks.clear();
    AddTask("task_mill", 107, scene.taskList, "mill00", 5, "Mill_5");
    AddTask("task_mill", 107, scene.taskList, "mill00", 5, "Mill_5");
    // The second task asks for level 1, which the second mill has. Its count still stays at 0,
    // because the recount stops at the first task for this type.
    scene.taskList.tasks[1].level = 1;
    scene.OnPlayInput(WIDMSG_UNITS_CHANGED, 107);
    EXPECT_EQ(scene.taskList.tasks[0].current, 1);
    EXPECT_EQ(scene.taskList.tasks[1].current, 0);
}

TEST_F(PlantLevel, LinkedItemComesBackASecondAfterWorkStartsThenEveryRespawnTime)
{
    AddObject(107, "mill00", kPlant, 0, "2;0");
    // The home is object 1, its door node 2, the mill 3.
    AddObject(108, "food", kPlant + vec2(60.0f, 10.0f), 3);
    AddObject(104, "", kWorker);
    AddObject(104, "", kWorker + vec2(0.0f, 40.0f));
    Start();
    cPlant* mill = First<cPlant>(107);
    auto* item = First<cItem>(108);
    ASSERT_EQ(mill->id, 3);
    EXPECT_EQ(mill->LinkedItem(), item);
    // An item linked to a plant begins as taken and is not there to be picked up until the plant
    // produces it.
    EXPECT_EQ(item->GetState(), ITEM_TAKEN);
    // Two seconds without a working seat, twice the delay that applies once somebody sits down.
    Run(60);
    EXPECT_EQ(item->GetState(), ITEM_TAKEN) << "no seat works yet";
    ASSERT_NE(Seat(mill, 0), nullptr);
    const float first = static_cast<float>(RunUntil([&] { return item->GetState() == ITEM_LYING; })) / 30.0f;
    EXPECT_GE(first, 0.9f);
    EXPECT_LE(first, 1.1f);
    EXPECT_EQ(Click(item), 0);
    ASSERT_GT(RunUntil([&] { return item->GetState() == ITEM_TAKEN; }), 0);
    const float again = static_cast<float>(RunUntil([&] { return item->GetState() == ITEM_LYING; })) / 30.0f;
    // Counted from the moment the item is taken, the level zero respawn time of 23 s applies, with
    // a few ticks of slack.
    EXPECT_GE(again, 23.0f);
    EXPECT_LE(again, 23.2f);
}

TEST_F(PlantLevel, AnItemDroppedInTheEditorInsideAPlantIsItsProduct)
{
    cPlant* mill = StartWith("mill00", "2;0", 0);
    const kiln::Rect frame = mill->GetFrameRect(-1);
    scene.placeType = 108;
    scene.placeTypeString = "food";
    // The middle of the mill's frame, so the new item lands inside the plant.
    scene.cursor = {frame.x + frame.w * 0.5f, frame.y + frame.h * 0.5f};
    scene.OnEditorMouseDown(0);
    ASSERT_EQ(scene.editorSelection.size(), 1u);
    auto* item = dynamic_cast<cItem*>(scene.editorSelection.back());
    ASSERT_NE(item, nullptr);
    // The link is kept as the plant's id in the item's data, the same number that the linked item
    // test passes by hand.
    EXPECT_EQ(item->GetData(), mill->id);
    EXPECT_EQ(mill->LinkedItem(), item);
    // A deleted item is forgotten rather than reached.
    scene.RemoveObject(item);
    scene.FixedUpdate();
    EXPECT_EQ(mill->LinkedItem(), nullptr);
    // No result to compare: the call has to get through with the linked item gone.
    mill->DrawInfo();
}

TEST_F(PlantLevel, SeatsOutsideTheBuildingChangeNothing)
{
    cPlant* goldmill = StartWith("goldmill00", "2;0", 0);
    // For a plant with one seat these are the index below the first, the one just past the end,
    // and one far outside.
    for (int seat : {-1, 1, 7}) {
        goldmill->SetSeatState(seat, SEAT_WORKING);
        goldmill->FreeSeat(seat);
        EXPECT_EQ(goldmill->GetSeatPosition(seat), vec2()) << seat;
        EXPECT_EQ(goldmill->GetSeatRect(seat).w, 0.0f) << seat;
        // Adding 2 turns the seats into parts 1, 3 and 9. Part 1 is the body, which is no seat
        // either, so all three are refused with 1.
        EXPECT_EQ(goldmill->OnMessage(UNITMSG_PART_CLICKED, seat + 2), 1) << seat;
    }
    EXPECT_EQ(goldmill->seats, (std::vector<int>{SEAT_FREE}));
    EXPECT_FALSE(goldmill->workSmokeA.IsEnabled());
    // The valid seat 0 goes through the same calls and switches both smokes, which shows that the
    // calls above were refused for their index.
    goldmill->SetSeatState(0, SEAT_WORKING);
    EXPECT_TRUE(goldmill->workSmokeA.IsEnabled() && goldmill->workSmokeB.IsEnabled());
    goldmill->FreeSeat(0);
    EXPECT_FALSE(goldmill->workSmokeA.IsEnabled() || goldmill->workSmokeB.IsEnabled());
    goldmill->SetSeatCount(3);
    // Seats added by a larger count start out free, and a smaller count cuts the list back.
    EXPECT_EQ(goldmill->GetFreeSeatCount(), 3);
    goldmill->SetSeatCount(1);
    EXPECT_EQ(goldmill->seats.size(), 1u);
}

} // namespace
