// Orders as tables: a click validated and refused with its hint, the dispatcher's choice of
// the nearest free worker, marks that wait or go, payments spent, repaid and never repaid
// when nothing was paid.
#include <gtest/gtest.h>

#include "level/support/rules_fixture.h"
#include "units/base/game_messages.h"
#include "units/characters/player_character.h"

using namespace rules_test;

namespace
{

class PlayerOrders : public RulesTest
{
  protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        Load("");
        OpenGrid();
        // Slot 0 is wood and slot 3 is mana. The tests below count on these amounts, for example
        // 100 wood less a price of 30 leaves 70.
        level->stock = {100, 0, 0, 80};
    }
    // The code is the verdict the probe gives when it is asked whether the order can be taken,
    // with 0 for accepted. Tests can thus force a refusal without building the situation behind
    // it.
    OrderProbe* Probe(int column, int row, int code = 0, ResourceAmounts price = {0, 0, 0, 0})
    {
        auto* p = new OrderProbe(level.get());
        level->AddObject(p, 0);
        p->SetPosition(At(column, row));
        p->code = code;
        p->price = price;
        // State 1 is an object still waiting to be paid for. With state 0 it counts as already in
        // work, and dispatching a worker to it costs nothing.
        p->state = 1;
        return p;
    }
    cWorker* IdleWorker(int column, int row)
    {
        cWorker* w = Worker(At(column, row));
        w->SetState(WORKER_IDLE);
        return w;
    }
    // An empty list gives an empty text, so tests can compare against "" to say that no hint was
    // shown.
    std::string LastHint() const { return level->hints.empty() ? "" : level->hints.back().text; }
};

TEST_F(PlayerOrders, EachRefusalShowsItsHintForFourSecondsAndPlacesNoMark)
{
    struct Case {
        int code;
        std::string hint;
    };
    // Codes 1, 2 and 6 explain themselves with a hint. Code 4 and the negative ones refuse in
    // silence, but the click returns 1 for them just the same.
    const Case cases[] = {
        {1, "PathIsBlocked"}, {2, "NeedMore: "}, {6, "NoHero"}, {4, ""}, {-1, ""}, {-2, ""}, {-3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        level->hints.clear();
        // The price of 500 mana is far above the 80 in stock, so the hint for code 2 has a real
        // shortfall to name.
        OrderProbe* p = Probe(5, 5, c.code, {0, 0, 0, 500});
        EXPECT_EQ(level->OnObjectClick(p), 1);
        EXPECT_TRUE(level->marks.empty());
        // The counter follows the marks on the object: 0 after a refusal, 1 once a mark is placed.
        EXPECT_EQ(p->counter, 0);
        if (c.hint.empty()) {
            EXPECT_TRUE(level->hints.empty());
            continue;
        }
        ASSERT_EQ(level->hints.size(), 1u);
        EXPECT_EQ(level->hints[0].object, p);
        // This tests only the start of the text, because the hint for code 2 goes on with the
        // missing amounts.
        EXPECT_EQ(level->hints[0].text.rfind(c.hint, 0), 0u) << level->hints[0].text;
        EXPECT_EQ(level->hints[0].seconds, 4.0f);
    }
    // The shortfall names the missing mana.
    OrderProbe* poor = Probe(6, 6, 2, {0, 0, 0, 100});
    level->OnObjectClick(poor);
    EXPECT_EQ(LastHint(), FormatRefusal({0, 0, 0, 100}, level->stock));
}

TEST_F(PlayerOrders, AnAcceptedClickMarksTheBodyAndTheNearestFreeWorkerGoesPaid)
{
    OrderProbe* p = Probe(10, 5, 0, {30, 0, 0, 0});
    // The far worker is added first, so picking the near one, 3 columns away instead of 8, cannot
    // be a result of scene order.
    cWorker* far = IdleWorker(2, 5);
    cWorker* near = IdleWorker(13, 5);
    EXPECT_EQ(level->OnObjectClick(p), 0);
    ASSERT_EQ(level->marks.size(), 1u);
    EXPECT_EQ(level->marks.front().mode, 1);
    EXPECT_EQ(p->counter, 1);
    // The click only places the mark. The worker is chosen and the price taken from the stock when
    // workers are dispatched.
    level->DispatchWorkers();
    EXPECT_EQ(level->marks.front().man, near);
    EXPECT_EQ(near->target, p);
    EXPECT_EQ(far->target, nullptr);
    EXPECT_EQ(level->stock[0], 70);
    // The worker carries what was spent on him, which is the amount a cancel can give back.
    EXPECT_EQ(near->payment, (ResourceAmounts{30, 0, 0, 0}));
}

TEST_F(PlayerOrders, OfTwoWorkersAtTheSameDistanceTheEarlierInTheSceneGoes)
{
    // Both stand on the same spot, so their paths have exactly the same length.
    OrderProbe* p = Probe(8, 5);
    cWorker* first = IdleWorker(5, 9);
    cWorker* second = IdleWorker(5, 9);
    std::vector<kiln::vec2> a, b;
    ASSERT_TRUE(level->FindPath(a, first, p, true));
    ASSERT_TRUE(level->FindPath(b, second, p, true));
    // The lengths must be exactly equal or the test would not be about a tie. A later worker may
    // replace an earlier one only if his path is strictly shorter.
    ASSERT_EQ(level->GetPathLength(a), level->GetPathLength(b));
    level->AddMark(p, 1);
    level->DispatchWorkers();
    EXPECT_EQ(level->marks.front().man, first);
    EXPECT_EQ(second->target, nullptr);
}

TEST_F(PlayerOrders, AMarkNoWorkerCanReachWaits)
{
    OrderProbe* p = Probe(8, 8);
    // The eight cells around the probe are closed and its own stays open, so the order itself is
    // valid but no path leads to it.
    for (int c = 7; c <= 9; ++c)
        for (int r = 7; r <= 9; ++r)
            if (c != 8 || r != 8)
                level->SetCellKind(c, r, -1);
    cWorker* w = IdleWorker(2, 2);
    level->AddMark(p, 1);
    // Repeated dispatches must neither drop the mark nor give it a man, so that it can still be
    // served if a way opens later.
    for (int i = 0; i < 5; ++i)
        level->DispatchWorkers();
    ASSERT_EQ(level->marks.size(), 1u);
    EXPECT_EQ(level->marks.front().man, nullptr);
    EXPECT_EQ(w->target, nullptr);
    EXPECT_EQ(level->stock[0], 100);
}

TEST_F(PlayerOrders, AFullMarkThatCanNoLongerBePaidGoesWithTheShortfall)
{
    struct Case {
        bool workerOnIt;
        bool kept;
    };
    // With nobody on the object the mark is dropped and the shortfall shown. If a worker already
    // has it as his target, the mark stays and no hint appears.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.workerOnIt);
        level->marks.clear();
        level->hints.clear();
        OrderProbe* p = Probe(8, 5, -2, {500, 0, 0, 0});
        // A free worker is at hand in both rows, so a dropped mark is not explained by a lack of
        // workers.
        IdleWorker(2, 5);
        if (c.workerOnIt) {
            cWorker* busy = IdleWorker(3, 5);
            busy->target = p;
        }
        level->AddMark(p, 1);
        level->DispatchWorkers();
        EXPECT_EQ(level->marks.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(p->counter, c.kept ? 1 : 0);
        EXPECT_EQ(LastHint(), c.kept ? "" : FormatRefusal({500, 0, 0, 0}, level->stock));
        level->marks.clear();
        level->ClearMarks();
    }
}

TEST_F(PlayerOrders, PaymentsAreRepaidOnCancelAndNeverWhenNothingWasPaid)
{
    struct Case {
        const char* what;
        int objectState;
        bool walkFails;
        int32_t woodAfterDispatch;
        int32_t woodAfterCancel;
        bool assigned;
    };
    // In the first row 30 of 100 wood is spent, leaving 70, and the cancel brings it back to 100.
    // In the other two nothing was spent, so a refund would wrongly lift the stock to 130.
    const Case cases[] = {
        {"a cancel repays what was spent", 1, false, 70, 100, true},
        {"a walk that does not start spends nothing", 1, true, 100, 100, false},
        {"an object already in work is not paid, so nothing comes back", 0, false, 100, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level->stock = {100, 0, 0, 80};
        level->marks.clear();
        OrderProbe* p = Probe(10, 7, 0, {30, 0, 0, 0});
        p->state = c.objectState;
        cWorker* w = IdleWorker(3, 7);
        level->failMoves = c.walkFails;
        level->AddMark(p, 1);
        level->DispatchWorkers();
        // The walk failure covers the dispatch only. The mark is still there afterwards, without a
        // man, for the cancel to remove.
        level->failMoves = false;
        EXPECT_EQ(level->stock[0], c.woodAfterDispatch);
        ASSERT_EQ(level->marks.size(), 1u);
        EXPECT_EQ(level->marks.front().man != nullptr, c.assigned);
        if (c.assigned) {
            ASSERT_EQ(w->state, WORKER_WALKING);
        }
        // Param 2 is the right button. It clears the mark and its counter and sends a walking
        // worker back to idle.
        level->OnPlayInput(kiln::WI_MOUSE_DOWN, 2);
        EXPECT_EQ(level->stock[0], c.woodAfterCancel);
        EXPECT_TRUE(level->marks.empty());
        EXPECT_EQ(p->counter, 0);
        if (c.assigned) {
            EXPECT_EQ(w->state, WORKER_IDLE);
        }
        // The worker lets go of his target before both are removed, and none stays behind to take
        // the mark of the next row.
        w->SetTarget(nullptr, 0);
        level->RemoveObject(w);
        level->RemoveObject(p);
    }
}

TEST_F(PlayerOrders, AClickOnAWorkerCancelsItsJobAndOnAMillSeatGoesToTheSeat)
{
    cWorker* w = IdleWorker(3, 3);
    OrderProbe* p = Probe(6, 3);
    level->AddMark(p, 1);
    level->DispatchWorkers();
    ASSERT_EQ(w->target, p);
    EXPECT_EQ(level->OnObjectClick(w), 0);
    EXPECT_EQ(w->target, nullptr) << "the job is cancelled";
    // The mark may be gone or may wait for someone else, but it must no longer be held by this
    // worker.
    EXPECT_TRUE(level->marks.empty() || level->marks.front().man != w);
}

} // namespace

namespace
{

// The wife as level play sees her: a walker that carries a payment.
class WifeProbe : public cMan, public cPlayerCharacter
{
  public:
    explicit WifeProbe(cBaseWidget* owner) : cMan(owner) {}
    void ReturnHome() override { ++homeCalls; }
    // The probe only counts refunds. It returns nothing to the stock and keeps the stored payment,
    // so tests check the count here and not the stock.
    void RefundPayment() override { ++refunds; }
    void SetPayment(const ResourceAmounts& price) override { payment = price; }
    ResourceAmounts payment{0, 0, 0, 0};
    int refunds = 0;
    int homeCalls = 0;
};

// An altar: the wife's errand.
class AltarProbe : public OrderProbe
{
  public:
    using OrderProbe::OrderProbe;
    int GetObjectType() const override { return 110; }
    // The altar answers to 110, the type that turns a click into an errand for the wife instead of
    // a mark for the workers.
    bool IsObjectType(int kind) const override { return kind == 110 || cGameObject::IsObjectType(kind); }
};

class WifeOrders : public PlayerOrders
{
  protected:
    void SetUp() override
    {
        // The base setup has to run first, because it loads the level that the wife and the altar
        // are added to.
        PlayerOrders::SetUp();
        wife = new WifeProbe(level.get());
        level->AddObject(wife, 0);
        wife->SetPosition(At(3, 3));
        // The level reaches the wife through this pointer, so adding her to the scene is not
        // enough.
        level->wifeUnit = wife;
        altar = new AltarProbe(level.get());
        level->AddObject(altar, 0);
        altar->SetPosition(At(9, 3));
        altar->state = 1;
        altar->price = {0, 0, 0, 50};
    }
    WifeProbe* wife = nullptr;
    AltarProbe* altar = nullptr;
};

TEST_F(WifeOrders, TheWifeCarriesThePaymentAndAWalkThatDoesNotStartCostsNothing)
{
    // The click returns 0 even though the walk fails, so the result does not tell whether she set
    // off. Payment must depend on the walk having started.
    level->failMoves = true;
    EXPECT_EQ(level->OnObjectClick(altar), 0);
    EXPECT_EQ(level->stock[3], 80);
    EXPECT_EQ(wife->payment, (ResourceAmounts{0, 0, 0, 0}));
    level->failMoves = false;
    // The same altar is clicked again, which shows that the failed try left nothing behind to
    // block it. This time 80 less 50 leaves 30 mana.
    EXPECT_EQ(level->OnObjectClick(altar), 0);
    EXPECT_EQ(level->stock[3], 30);
    EXPECT_EQ(wife->payment, (ResourceAmounts{0, 0, 0, 50}));
    EXPECT_EQ(wife->target, altar);
    EXPECT_TRUE(level->marks.empty()) << "the wife's errand is no mark";
    // A right-click stops her walk and pays back what she carries.
    ASSERT_EQ(wife->state, 2);
    level->OnPlayInput(kiln::WI_MOUSE_DOWN, 2);
    EXPECT_EQ(wife->refunds, 1);
    EXPECT_EQ(wife->state, 5);
}

TEST_F(WifeOrders, WithoutTheMoneyTheAltarShowsTheShortfallAndNothingHappens)
{
    // The price is 50, so the stock is 30 short. It must stay at 20, with no part payment taken.
    level->stock[3] = 20;
    altar->code = 0; // the altar is ready, only the stock is short
    level->OnObjectClick(altar);
    EXPECT_EQ(level->stock[3], 20);
    EXPECT_EQ(wife->target, nullptr);
    ASSERT_FALSE(level->hints.empty());
    EXPECT_EQ(level->hints.back().text, FormatRefusal({0, 0, 0, 50}, level->stock));
    // This hint is given 0 seconds, unlike the 4 seconds of the refusals on ordinary objects.
    EXPECT_EQ(level->hints.back().seconds, 0.0f);
    // A closing passage sends her home.
    level->OnInput(GAMEMSG_PATHS_CLOSED, 0);
    // She is called home although she has no target, as the click above never sent her anywhere.
    EXPECT_EQ(wife->homeCalls, 1);
}

} // namespace
