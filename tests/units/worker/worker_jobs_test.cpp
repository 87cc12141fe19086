/*
 * Follows workers through whole jobs and through what interrupts them. A test sends a worker to a
 * source, optionally with a price already paid, and steps the scene until a state, a bag or the
 * stock changes. The price stays on the worker while it walks and is used up when work starts, so
 * an interruption refunds it before that point and not after. Freezing, love and job places are
 * also counted on the scene or the source, and the tests check that every way out brings those
 * counts back down. Durations are compared at 30 fixed steps to the second.
 */
#include <vector>

#include "units/messages/unit_messages.h"
#include "units/worker/worker_fixture.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;
using unit_test::WorkerLevel;

// The base SetUp must run first, as it registers the sheets and enters play mode. The tree stands
// four columns from the worker, in the same row.
struct TreeCut : WorkerLevel {
    void SetUp() override
    {
        WorkerLevel::SetUp();
        tree = scene.Source("tree00", CellCentre(12, 8));
    }
    // Steps until the worker works the tree; the steps it then takes to cut it.
    int CutTicks()
    {
        Send(worker, tree);
        EXPECT_GT(RunUntil([&] { return worker->GetState() == WORKER_WORKING; }), 0);
        // A tree that never falls gives -1, which fails the time checks of the callers.
        return RunUntil([&] { return tree->GetState() == SOURCE_EXHAUSTED; });
    }
    cSource* tree = nullptr;
};

// A standing tree makes its cell -2, which counts as blocked; felling it returns the cell to 0 and
// announces the opened path once. Four seconds are 120 steps, give or take 2.
TEST_F(TreeCut, TreeFallsInFourSecondsAndTheBagIsBankedAtHome)
{
    EXPECT_EQ(scene.grid.GetCellKindAt({12, 8}), -2);
    const int ticks = CutTicks();
    EXPECT_NEAR(ticks / 30.0f, 4.0f, 2.0f / 30.0f);
    EXPECT_EQ(scene.grid.GetCellKindAt({12, 8}), 0);
    EXPECT_EQ(scene.CountInputs(GAMEMSG_PATHS_OPENED), 1);
    EXPECT_EQ(tree->GetSpriteName(), "done");
    EXPECT_EQ(worker->bag.amounts, (ResourceAmounts{20, 0, 0, 0}));
    EXPECT_EQ(worker->bag.origin, tree);

    // doorPhase is 1 while the bag is carried in. On the step that banks it the phase is already
    // -1, and the worker is inside and draws nothing. It turns 0 once the worker walks out again.
    ASSERT_GT(RunUntil([&] { return worker->doorPhase == 1; }), 0);
    EXPECT_EQ(worker->target, home);
    EXPECT_EQ(worker->GetSpriteName().substr(0, 3), "bag");
    ASSERT_GT(RunUntil([&] { return scene.stock[0] != 0; }), 0);
    EXPECT_EQ(scene.stock, (ResourceAmounts{20, 0, 0, 0}));
    EXPECT_TRUE(worker->bag.IsEmpty());
    EXPECT_EQ(worker->doorPhase, -1);
    EXPECT_EQ(worker->GetSpriteName().substr(0, 3), "run");
    scene.batch.Clear();
    worker->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), 0);
    ASSERT_GT(RunUntil([&] { return worker->doorPhase == 0; }), 0);
    EXPECT_EQ(worker->GetState(), WORKER_WALKING);
}

TEST_F(TreeCut, FastWorkersSpellCutsInAFractionOfTheTime)
{
    // Set before the cut begins so that the whole cut runs at the higher rate: 4 s / 1.8 is about
    // 2.22 s, or 67 steps.
    scene.SetSpell(0, true);
    EXPECT_NEAR(CutTicks() / 30.0f, 4.0f / 1.8f, 2.0f / 30.0f);
    EXPECT_NE(worker->ghostFlag, 0);
}

TEST_F(WorkerLevel, NuggetGivesFiveProfitsThenIsExhausted)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(12, 8));
    EXPECT_EQ(scene.counters.liveNuggets, 1);
    int sent = 0;
    // Sends the worker again only when both it and the nugget are ready, so sent equals the number
    // of loads. Five loads of 20 make the 100 in stock, and the frame moves from 0 to 5, the last
    // of the six. The step limit keeps a stuck worker from hanging the test.
    for (int i = 0; i < 20000 && nugget->GetState() != SOURCE_EXHAUSTED; ++i) {
        if (worker->IsFreeForJob() && nugget->GetState() == SOURCE_ACTIVE) {
            Send(worker, nugget);
            ++sent;
        }
        scene.FixedUpdate();
    }
    // The nugget is exhausted while the last load is still being carried, so the run goes on until
    // that load is banked and the worker is out of the door.
    RunUntil([&] { return worker->bag.IsEmpty() && worker->doorPhase == 0; });
    EXPECT_EQ(sent, 5);
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 0, 100, 0}));
    EXPECT_EQ(nugget->GetState(), SOURCE_EXHAUSTED);
    EXPECT_EQ(nugget->GetFrame(), 5);
    EXPECT_EQ(nugget->CanStartWork(), -1);
    EXPECT_EQ(nugget->HitTest(nugget->GetPosition() + vec2(0.0f, 10.0f)), 0);
    EXPECT_EQ(scene.counters.liveNuggets, 0);
}

TEST_F(WorkerLevel, WellNeverRunsDryAndIsWorkedFromBelowIt)
{
    cSource* well = scene.Source("well00", CellCentre(12, 8));
    ASSERT_EQ(well->GetApproachPoints().size(), 1u);
    EXPECT_EQ(well->GetApproachPoints().front(), well->GetPosition() + vec2(0.0f, 25.0f));
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_GT(RunUntil([&] { return worker->IsFreeForJob(); }), 0);
        Send(worker, well);
        // The well is also active before the worker arrives, so waiting for busy first makes sure
        // that the active state seen next comes after a round of work.
        ASSERT_GT(RunUntil([&] { return well->GetState() == SOURCE_BUSY; }), 0);
        ASSERT_GT(RunUntil([&] { return well->GetState() == SOURCE_ACTIVE; }), 0);
        EXPECT_EQ(well->GetFrame(), well->GetFrameCount() - 1);
    }
    // The well is ready again before the third load gets home. Three loads of 20 make 60.
    RunUntil([&] { return scene.stock[3] == 60; });
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 0, 0, 60}));
}

// The messages for captured, frozen and alarm leave the worker in WORKER_WALKING, so for those the
// refund, not the state, shows that the order was dropped.
struct RefundCase {
    const char* name;
    int code;
    int stateAfter;
};

// Every message that abandons an order before work starts pays the order back once.
const RefundCase kRefunds[] = {
    {"scared", UNITMSG_SCARED, WORKER_FRIGHTENED},  {"threatened", UNITMSG_THREATENED, WORKER_THREATENED},
    {"captured", UNITMSG_CAPTURED, WORKER_WALKING}, {"frozen", UNITMSG_FROZEN, WORKER_WALKING},
    {"charmed", UNITMSG_CHARMED, WORKER_CHARMED},   {"alarm", UNITMSG_ALARM, WORKER_WALKING},
};

TEST_F(WorkerLevel, MessagesRefundTheOrderBeforeWorkBegins)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(16, 12));
    cObject* enemy = scene.CreateObject(1, 0);
    enemy->SetPosition(CellCentre(10, 10));
    for (const RefundCase& c : kRefunds) {
        SCOPED_TRACE(c.name);
        // Each case gets its own worker, an empty stock and a nugget far enough away that three
        // steps leave it still walking.
        cWorker* w = scene.Worker(CellCentre(4, 12));
        scene.stock = {0, 0, 0, 0};
        Send(w, nugget, {0, 10, 0, 0});
        scene.Run(3);
        w->OnMessage(c.code, ToParam(enemy));
        EXPECT_EQ(scene.stock, (ResourceAmounts{0, 10, 0, 0}));
        EXPECT_EQ(w->GetState(), c.stateAfter);
        // The first message cleared the payment, so a repeat has nothing left to give back and the
        // stock stays at 10.
        w->OnMessage(c.code, ToParam(enemy));
        EXPECT_EQ(scene.stock, (ResourceAmounts{0, 10, 0, 0}));
        // Ends the ice and whatever job the message left, so that one case does not weigh on the
        // next.
        w->SetFrozen(false);
        w->CancelJob();
    }
}

TEST_F(WorkerLevel, NothingIsRefundedOnceWorkHasBegun)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(10, 8));
    Send(worker, nugget, {0, 10, 0, 0});
    ASSERT_GT(RunUntil([&] { return worker->GetState() == WORKER_WORKING; }), 0);
    // Starting work clears the payment, which is why the threat below returns nothing.
    EXPECT_EQ(worker->payment, (ResourceAmounts{0, 0, 0, 0}));
    cObject* bandit = scene.CreateObject(1, 0);
    worker->OnMessage(UNITMSG_THREATENED, ToParam(bandit));
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 0, 0, 0}));
}

TEST_F(WorkerLevel, FrozenWorkerStandsThirtySecondsUnderItsCloud)
{
    cSource* tree = scene.Source("tree00", CellCentre(16, 8));
    Send(worker, tree, {0, 10, 0, 0});
    scene.Run(10);
    const vec2 at = worker->GetPosition();
    worker->OnMessage(UNITMSG_FROZEN, 0);
    // Freezing drops the job and frees its place at the tree, but the state stays WORKER_WALKING.
    // IsFrozen, not the state, tells that the worker stands still.
    EXPECT_EQ(worker->target, nullptr);
    EXPECT_EQ(tree->GetUsedPlaces(), 0);
    ASSERT_NE(worker->cloud, nullptr);
    EXPECT_EQ(worker->cloud->GetPosition(), at + vec2(0.0f, 80.0f));
    EXPECT_EQ(scene.counters.frozenWorkers, 1);
    EXPECT_EQ(worker->GetPrice(), (ResourceAmounts{0, 0, 0, 20}));
    EXPECT_FALSE(worker->IsAvailable());
    // The ice lasts 900 steps: after 870 it still holds, and 31 more make 901, just past the end.
    scene.Run(29 * 30);
    EXPECT_TRUE(worker->IsFrozen());
    EXPECT_EQ(worker->GetPosition(), at);
    EXPECT_EQ(worker->GetState(), WORKER_WALKING);
    scene.Run(31);
    EXPECT_FALSE(worker->IsFrozen());
    EXPECT_EQ(worker->cloud, nullptr);
    EXPECT_EQ(scene.counters.frozenWorkers, 0);
    ASSERT_GT(RunUntil([&] { return worker->GetState() != WORKER_WALKING; }), 0);
    EXPECT_EQ(worker->target, nullptr);
}

TEST_F(WorkerLevel, FreezingAFrozenWorkerRestartsTheIceAndCountsOnce)
{
    worker->SetFrozen(true);
    scene.Run(20 * 30);
    // Without a restart the ice would end at 30 s, but it still holds at 40 s, 20 s after this
    // second call. Only the change from free to frozen raises the counter.
    worker->SetFrozen(true);
    EXPECT_EQ(scene.counters.frozenWorkers, 1);
    scene.Run(20 * 30);
    EXPECT_TRUE(worker->IsFrozen());
    worker->SetFrozen(false);
    // A second thaw must not lower the counter again, or it would fall to -1.
    worker->SetFrozen(false);
    EXPECT_EQ(scene.counters.frozenWorkers, 0);
}

// A stand-in for the succubus, which comes with the enemies.
class Succubus : public cGameObject
{
  public:
    explicit Succubus(cBaseWidget* owner) : cGameObject(owner) { layer = 6; }
    // Answers to type number 125 on top of the kinds the base class knows.
    bool IsObjectType(int k) const override { return k == 125 || cGameObject::IsObjectType(k); }
};

TEST_F(WorkerLevel, EnamouredWorkersFollowOneChain)
{
    auto* succubus = new Succubus(&scene);
    scene.AddObject(succubus, 0);
    succubus->SetPosition(CellCentre(14, 12));
    std::vector<cWorker*> chain{worker, scene.Worker(CellCentre(6, 12)), scene.Worker(CellCentre(9, 3))};
    // Each worker joins behind the last one in line, so the order of the messages decides who
    // follows whom; only the first follows the succubus herself.
    for (cWorker* w : chain) {
        w->OnMessage(UNITMSG_CHARMED, ToParam(succubus));
        EXPECT_EQ(w->GetState(), WORKER_CHARMED);
        w->OnMessage(UNITMSG_ENAMOURED, ToParam(succubus));
    }
    EXPECT_EQ(chain[0]->target, succubus);
    EXPECT_EQ(chain[1]->target, chain[0]);
    EXPECT_EQ(chain[2]->target, chain[1]);
    EXPECT_EQ(scene.counters.enamouredWorkers, 3);
    // A worker already in love is not counted again, and its place in the chain is kept.
    chain[0]->OnMessage(UNITMSG_ENAMOURED, ToParam(succubus));
    EXPECT_EQ(scene.counters.enamouredWorkers, 3);
    EXPECT_EQ(chain[2]->WalkingSprite(), "tied");
    scene.Run(90);
    // Releasing the head frees those behind it as well: within 90 steps (3 s) both followers have
    // let go and the counter is back to 0.
    chain[0]->SetInLove(false);
    scene.Run(90);
    EXPECT_FALSE(chain[1]->inLove);
    EXPECT_FALSE(chain[2]->inLove);
    EXPECT_EQ(scene.counters.enamouredWorkers, 0);
}

TEST_F(WorkerLevel, LoveChainEndsWhenTargetsFormARing)
{
    cWorker* a = scene.Worker(CellCentre(6, 12));
    cWorker* b = scene.Worker(CellCentre(9, 12));
    // With a and b following each other, a search for the end of the chain that starts at a has no
    // end to find. SetInLove must still return, with either of the two as the target.
    a->target = b;
    b->target = a;
    worker->scareSource = a;
    worker->SetInLove(true);
    EXPECT_TRUE(worker->target == a || worker->target == b);
    // The ring was made by writing the fields directly, so it is undone the same way before the
    // scene is cleared.
    a->target = b->target = nullptr;
}

TEST_F(WorkerLevel, WalledInWorkerSitsStrandedUnderALateCloud)
{
    // Blocks the eight cells around the worker's own cell {8, 8}, diagonals included.
    for (int c = 7; c <= 9; ++c)
        for (int r = 7; r <= 9; ++r)
            if (c != 8 || r != 8)
                scene.grid.Block(c, r);
    std::vector<vec2> points;
    EXPECT_FALSE(scene.grid.FindPath(points, worker, home, true));
    worker->SetState(WORKER_STRANDED);
    ASSERT_NE(worker->cloud, nullptr);
    EXPECT_FALSE(worker->IsAvailable());
    // The cloud exists as soon as the worker is stranded but stays hidden for 4 to 7 s, so the
    // wait is for its fade to begin. Leaving the state removes it.
    cWorkerCloud* cloud = worker->cloud;
    const int hidden = RunUntil([&] { return cloud->fadeTimer.current > 0.0f; });
    EXPECT_GE(hidden / 30.0f, 4.0f);
    EXPECT_LE(hidden / 30.0f, 7.0f + 2.0f / 30.0f);
    worker->OnMessage(UNITMSG_ALARM, ToParam(home));
    EXPECT_EQ(worker->GetState(), WORKER_STRANDED);
    worker->SetState(WORKER_REJOICING);
    EXPECT_EQ(worker->cloud, nullptr);
}

TEST_F(WorkerLevel, ExplodingWorkerFreesItsPlaceAndIsRemoved)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(12, 8));
    Send(worker, nugget, {0, 10, 0, 0});
    scene.Run(5);
    EXPECT_EQ(nugget->GetUsedPlaces(), 1);
    // Entering the state is enough to free the place at the nugget and refund the order; removal
    // follows within 60 steps, or 2 s.
    worker->SetState(WORKER_EXPLODING);
    EXPECT_EQ(nugget->GetUsedPlaces(), 0);
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 10, 0, 0}));
    EXPECT_FALSE(worker->IsAvailable());
    EXPECT_FALSE(worker->IsFreeForJob());
    EXPECT_EQ(worker->GetSpriteName(), "explosion");
    ASSERT_GT(RunUntil([&] { return worker->GetState() == STATE_REMOVED; }, 60), 0);
}

TEST_F(WorkerLevel, ArrivingAtAnExhaustedSourceRefundsAndIdles)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(12, 8));
    Send(worker, nugget, {0, 10, 0, 0});
    // The source runs out while the worker is on its way. The worker keeps walking, and by the
    // time it stops it has its price back, an empty bag and no work done.
    nugget->SetState(SOURCE_EXHAUSTED);
    ASSERT_GT(RunUntil([&] { return worker->GetState() != WORKER_WALKING; }), 0);
    EXPECT_EQ(worker->GetState(), WORKER_IDLE);
    EXPECT_EQ(nugget->GetState(), SOURCE_EXHAUSTED);
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 10, 0, 0}));
    EXPECT_TRUE(worker->bag.IsEmpty());
}

TEST_F(WorkerLevel, ShellHitStunsTwentySecondsAndASecondHitStartsOver)
{
    cSource* tree = scene.Source("tree00", CellCentre(10, 8));
    Send(worker, tree);
    ASSERT_GT(RunUntil([&] { return worker->GetState() == WORKER_WORKING; }), 0);
    worker->OnMessage(UNITMSG_SHELL_HIT, 0);
    EXPECT_EQ(worker->GetState(), WORKER_STUNNED);
    EXPECT_EQ(worker->GetSpriteName().substr(0, 6), "kontuz");
    EXPECT_EQ(worker->target, nullptr);
    EXPECT_FALSE(scene.flags.tankFlag);
    // The second hit comes at 15 s. At 30 s the worker is still stunned, though the first 20 s are
    // over; 6 s later, 21 s after the second hit, it has recovered.
    scene.Run(15 * 30);
    worker->OnMessage(UNITMSG_SHELL_HIT, 0);
    scene.Run(15 * 30);
    EXPECT_EQ(worker->GetState(), WORKER_STUNNED);
    scene.Run(6 * 30);
    EXPECT_NE(worker->GetState(), WORKER_STUNNED);
}

TEST_F(WorkerLevel, StunnedWithoutATargetShowsTheFrontDaze)
{
    worker->OnMessage(UNITMSG_SHELL_HIT, 0);
    // The final digit is the facing; with no target to face, 3 is used.
    EXPECT_EQ(worker->GetSpriteName(), "kontuz3");
    EXPECT_TRUE(worker->IsLooping());
}

TEST_F(WorkerLevel, UnknownCodesAreLeftToTheBase)
{
    // A code that neither the worker nor the building handles gives 0.
    EXPECT_EQ(worker->OnMessage(UNITMSG_DAMAGE, 0), 0);
    EXPECT_EQ(home->OnMessage(UNITMSG_ALARM, 0), 0);
}

TEST_F(WorkerLevel, RepositionsAlongATwoPointApproachEveryTwoPointEightSeconds)
{
    cSource* tree = scene.Source("tree00", CellCentre(12, 8));
    // Makes the work last far longer than the first move, which is due after 2.8 s or 84 steps, so
    // the tree cannot fall first.
    tree->SetWorkDuration(100.0f);
    worker->SetApproachPoints({CellCentre(11, 9), CellCentre(13, 9)});
    Send(worker, tree);
    ASSERT_GT(RunUntil([&] { return worker->GetState() == WORKER_WORKING; }), 0);
    const int first = RunUntil([&] { return worker->repositioning; });
    EXPECT_NEAR(first / 30.0f, 2.8f, 2.0f / 30.0f);
    EXPECT_EQ(worker->GetSpriteName().substr(0, 3), "run");
    // After the move the hacking sprite returns and the state is WORKER_WORKING, so the job goes
    // on where it was.
    ASSERT_GT(RunUntil([&] { return !worker->repositioning; }), 0);
    EXPECT_EQ(worker->GetSpriteName().substr(0, 4), "hack");
    EXPECT_EQ(worker->GetState(), WORKER_WORKING);
}

} // namespace

namespace
{

using unit_test::CellCentre;
using unit_test::WorkerLevel;

TEST_F(WorkerLevel, RemovedWorkerLetsGoOfItsJobIceAndLove)
{
    cSource* nugget = scene.Source("nugget00", CellCentre(12, 8));
    Send(worker, nugget, {0, 10, 0, 0});
    scene.Run(3);
    worker->SetFrozen(true);
    EXPECT_EQ(scene.counters.frozenWorkers, 1);
    cWorker* lover = scene.Worker(CellCentre(5, 12));
    // SetInLove takes its target from scareSource, so this must be set first.
    lover->scareSource = nugget;
    lover->SetInLove(true);
    EXPECT_EQ(scene.counters.enamouredWorkers, 1);
    scene.RemoveObject(worker);
    scene.RemoveObject(lover);
    // Both workers are read after this step, so the test relies on removed objects staying in
    // memory that long. Removal has to undo all they held: the place, the ice, the love, the cloud
    // and the unspent price.
    scene.FixedUpdate();
    EXPECT_EQ(worker->GetState(), STATE_REMOVED);
    EXPECT_EQ(nugget->GetUsedPlaces(), 0);
    EXPECT_EQ(scene.counters.frozenWorkers, 0);
    EXPECT_EQ(scene.counters.enamouredWorkers, 0);
    EXPECT_EQ(worker->cloud, nullptr);
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 10, 0, 0}));
}

} // namespace
