/*
 * Checks what a bandit's scan does to workers at measured distances: threaten and target one,
 * frighten others, scream, or leave them alone. The fixture sends the bandit towards a far
 * waypoint with its pace set to 0, so distances stay as placed while it still counts as
 * travelling. Workers have an empty Tick, and a changed state therefore comes from the bandit.
 * Tests step the scene past a scan, then read the worker's state and the bandit's target and
 * scream timer.
 */
#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "units/base/level_controller.h"
#include "units/enemies/enemy_scene.h"
#include "units/messages/unit_messages.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;

// Where the bandit stands; worker distances are measured from here.
const vec2 kAt{480.0f, 600.0f};

// A worker that keeps the state it is put in until a message changes it.
class StillWorker : public cWorker
{
  public:
    using cWorker::cWorker;
    void Tick() override {}
};

// A bandit on its way to a far waypoint that stands still (its pace factor 0), and workers
// placed around it at exact distances.
struct BanditScan : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddEnemySheets(game);
        // A fixed seed makes the random draws the same on each run.
        game.RandomState() = 20261219u;
        scene.SetMode(SCENE_PLAY);
        point = static_cast<cWayPoint*>(scene.CreateObject(UNIT_WAYPOINT, 0));
        point->SetPosition(CellCentre(38, 14));
        bandit = scene.Bandit(kAt);
        BanditSpeedFactor = 0.0f;
        // Without a way to go the bandit would not be in the travelling state the scans are tested
        // in; its target is now the waypoint.
        ASSERT_TRUE(scene.grid.MoveManTo(bandit, point, 0));
    }
    // The pace factor is global, so it is restored for the tests that run after this one.
    void TearDown() override { BanditSpeedFactor = 1.0f; }
    // Places the worker straight above the bandit, so the distance is exact: 100 gives y 500
    // against the bandit's 600, with no rounding from a square root.
    cWorker* WorkerAt(float distance, int workerState)
    {
        return Still(kAt + vec2(0.0f, -distance), workerState);
    }
    cWorker* Still(vec2 at, int workerState)
    {
        auto* w = new StillWorker(&scene);
        scene.AddObject(w, 0);
        w->SetPosition(at);
        w->SetType("");
        w->state = workerState;
        return w;
    }
    // Sixteen steps reach the first scan; the test of repeated screams finds its first one at
    // exactly step 16.
    void FirstScan() { scene.Run(16); }

    unit_test::TestGame game;
    unit_test::EnemyScene scene{40, 16};
    cWayPoint* point = nullptr;
    cBandit* bandit = nullptr;
};

struct ScanCase {
    const char* name;
    float distance;
    int workerState;
    int stateAfter;
    bool seized;
};

TEST_F(BanditScan, WorkersCloseByAreThreatenedOrScaredOthersLeftAlone)
{
    // The reach includes 100 and excludes 101. Inside it a working worker is threatened and
    // becomes the target, an idle one is frightened and is not, and seated or stranded ones keep
    // their state even at 50.
    const ScanCase cases[] = {
        {"working at 100", 100.0f, WORKER_WORKING, WORKER_THREATENED, true},
        {"working at 101", 101.0f, WORKER_WORKING, WORKER_WORKING, false},
        {"idle at 100", 100.0f, WORKER_IDLE, WORKER_FRIGHTENED, false},
        {"idle at 101", 101.0f, WORKER_IDLE, WORKER_IDLE, false},
        {"seated at 50", 50.0f, WORKER_SEATED, WORKER_SEATED, false},
        {"stranded at 50", 50.0f, WORKER_STRANDED, WORKER_STRANDED, false},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A seizing in the case before leaves the bandit aimed at that worker, so it is sent to
        // the waypoint again and its scan timer restarted.
        ASSERT_TRUE(scene.grid.MoveManTo(bandit, point, 0));
        bandit->scanTimer = kiln::Tween(0.0f, 1.0f);
        cWorker* w = WorkerAt(c.distance, c.workerState);
        FirstScan();
        EXPECT_EQ(w->GetState(), c.stateAfter);
        EXPECT_EQ(bandit->target == w, c.seized);
        scene.RemoveObject(w);
        // Removal is deferred, so a step is run before the next case places its worker.
        scene.FixedUpdate();
    }
}

TEST_F(BanditScan, ThreatenedWorkersAndTheBanditsOwnFrightAreLeftAlone)
{
    cWorker* threatened = WorkerAt(60.0f, WORKER_THREATENED);
    cWorker* fled = WorkerAt(80.0f, WORKER_WORKING);
    // A worker whose fright already comes from this bandit is passed over, though at 80 and
    // working it would otherwise be seized.
    fled->scareSource = bandit;
    FirstScan();
    EXPECT_EQ(threatened->GetState(), WORKER_THREATENED);
    EXPECT_EQ(fled->GetState(), WORKER_WORKING);
    EXPECT_EQ(bandit->target, point);
    fled->scareSource = nullptr;
}

TEST_F(BanditScan, ScreamOnlyForFreeWorkersBetweenTheTwoDistances)
{
    // Both ends are excluded: 100 is near enough to be scared instead and 230 is too far.
    const struct {
        float distance;
        bool scream;
    } cases[] = {{100.0f, false}, {100.5f, true}, {229.5f, true}, {230.0f, false}};
    for (const auto& c : cases) {
        // Puts back a timer whose duration is not 20, because a duration of 20 is how the check
        // below recognises a scream.
        bandit->screamTimer = kiln::Tween(0.0f, 1.0f);
        cWorker* w = WorkerAt(c.distance, WORKER_IDLE);
        ASSERT_TRUE(w->IsFreeForJob());
        FirstScan();
        EXPECT_EQ(bandit->screamTimer.duration == 20.0f, c.scream) << c.distance;
        scene.RemoveObject(w);
        scene.FixedUpdate();
    }
}

TEST_F(BanditScan, OneScreamEveryTwentySecondsAtMost)
{
    WorkerAt(150.0f, WORKER_IDLE);
    std::vector<int> at;
    float last = 0.0f;
    // 45 seconds make 1350 steps. With screams at 16 and then at least 600 steps apart, there is
    // room for three, and a fourth could not come before step 1816.
    for (int i = 1; i <= 30 * 45; ++i) {
        scene.FixedUpdate();
        const float now = bandit->screamTimer.elapsed;
        // A scream restarts the timer, so its elapsed time fails to grow. A plain step adds about
        // 0.033, more than the 0.001 allowed, so the step after a scream is not counted again.
        if (bandit->screamTimer.duration == 20.0f && now < last + 0.001f && now < 0.05f)
            at.push_back(i);
        last = now;
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 16);
    EXPECT_GE(at[1] - at[0], 600);
    EXPECT_GE(at[2] - at[1], 600);
}

TEST_F(BanditScan, FollowersNeitherScreamNorScanAfterSettingOffForAWorker)
{
    cBandit* follower = scene.Bandit(kAt + vec2(-150.0f, 0.0f));
    ASSERT_TRUE(scene.grid.MoveManTo(follower, bandit, 0));
    // This worker is 180 from the follower, inside its screaming range, but about 234 from the
    // leader (150 across and 180 up), just beyond the 230 where the leader would scream.
    Still(kAt + vec2(-150.0f, -180.0f), WORKER_IDLE);
    scene.Run(40);
    EXPECT_NE(follower->screamTimer.duration, 20.0f);
    cWorker* second = WorkerAt(40.0f, WORKER_WORKING);
    scene.Run(16);
    EXPECT_EQ(second->GetState(), WORKER_THREATENED);
    EXPECT_EQ(bandit->target, second);
    cWorker* third = Still(kAt + vec2(60.0f, 0.0f), WORKER_WORKING);
    // The third worker stands at 60 and would be frightened or seized by any scan; 40 steps are
    // more than twice the wait for the first one.
    scene.Run(40);
    EXPECT_EQ(third->GetState(), WORKER_WORKING) << "no scan while it goes for a worker";
}

TEST_F(BanditScan, OneSeizingAtATimeASecondWorkerInTheSameScanIsScared)
{
    cWorker* first = WorkerAt(40.0f, WORKER_WORKING);
    // Both workers are 40 away, so distance does not decide; the one added first is seized and the
    // other only frightened.
    cWorker* second = Still(kAt + vec2(40.0f, 0.0f), WORKER_WORKING);
    FirstScan();
    EXPECT_EQ(first->GetState(), WORKER_THREATENED);
    EXPECT_EQ(bandit->target, first);
    EXPECT_EQ(second->GetState(), WORKER_FRIGHTENED);
}

TEST_F(BanditScan, SeizingWithoutAnAnimationEndsAtOnceAndSaysSoOnce)
{
    kiln_test::LogCapture log;
    cWorker* w = WorkerAt(60.0f, WORKER_WORKING);
    FirstScan();
    ASSERT_EQ(bandit->target, w);
    // With the four seizing sprites gone there is no play whose end could finish the seizing.
    bandit->sprites.erase("pick0");
    bandit->sprites.erase("pick1");
    bandit->sprites.erase("pick2");
    bandit->sprites.erase("pick3");
    // The state is set by hand because a bandit with pace 0 would never reach the worker.
    bandit->SetState(ENEMY_ACTING);
    scene.Run(3);
    EXPECT_NE(bandit->GetState(), ENEMY_ACTING);
    // Three steps have run, so a count of one shows the message is not repeated each step.
    EXPECT_EQ(log.Count("cannot play the seizing"), 1u);
    EXPECT_EQ(w->GetState(), WORKER_THREATENED) << "no prison on this level: the capture only pays back";
}

} // namespace
