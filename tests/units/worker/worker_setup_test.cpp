/*
 * Pins how a worker is set up: how fast its sprites play, which ones it starts, walks and works
 * with, and what a change of state adds to the scene. The table tests write each input a row
 * describes before asking for the result, so the order of the rows doesn't matter. The other tests
 * drive the fixture's worker, or new ones made in its scene, through SetState and read back
 * sprites, flags and counters.
 */
#include <string>

#include "units/worker/worker_fixture.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;
using unit_test::WorkerLevel;

// walkSpeed is compared with WalkSpeedOf and then handed to RateOf, whose last argument picks rate
// (false) or repositionRate (true). For run1 that makes 150 x 170/150 = 170 on the ground, or 220
// when repositioning.
struct GaitCase {
    const char* key;
    float walkSpeed;
    float rate;
    float repositionRate;
};

// Ground speed = walk speed x rate: walk 20, tied 35, run 170 (220 repositioning), bag 140,
// scare 150, everything else 10 at rate 1.
const GaitCase kGaits[] = {
    {"walk2", 20.0f, 1.0f, 1.0f},
    {"tied0", 25.0f, 35.0f / 25.0f, 35.0f / 25.0f},
    {"run1", 150.0f, 170.0f / 150.0f, 220.0f / 150.0f},
    {"bag3", 120.0f, 140.0f / 120.0f, 140.0f / 120.0f},
    {"scare0", 150.0f, 1.0f, 1.0f},
    {"hack1", 10.0f, 1.0f, 1.0f},
    {"", 10.0f, 1.0f, 1.0f},
};

TEST(WorkerGait, SpeedAndRateBySpriteKey)
{
    for (const GaitCase& c : kGaits) {
        SCOPED_TRACE(c.key);
        const float v = cWorker::WalkSpeedOf(c.key);
        EXPECT_FLOAT_EQ(v, c.walkSpeed);
        EXPECT_FLOAT_EQ(cWorker::RateOf(c.key, v, false), c.rate);
        EXPECT_FLOAT_EQ(cWorker::RateOf(c.key, v, true), c.repositionRate);
    }
    // A walk speed of 0 must still give a finite rate, here 20, and not a division by zero.
    EXPECT_FLOAT_EQ(cWorker::RateOf("walk0", 0.0f, false), 20.0f);
}

TEST_F(WorkerLevel, FastWorkersSpellSpeedsWalkingAndWorkingOnly)
{
    scene.SetSpell(0, true);
    worker->PlaySprite("run0", kiln::ANIM_LOOP_FORWARD);
    worker->mover.speed = 150.0f;
    for (int s : {WORKER_WALKING, WORKER_WORKING, WORKER_RESTING}) {
        worker->state = s;
        // Resting keeps the plain run rate, about 1.133; the two other states get 1.8 times that,
        // 2.04.
        const float expected = s == WORKER_RESTING ? 170.0f / 150.0f : 1.8f * 170.0f / 150.0f;
        EXPECT_FLOAT_EQ(worker->GetAnimationSpeed(), expected) << s;
    }
    // With the spell off the same worker is back at the plain rate, so the factor must not stick
    // to it.
    scene.SetSpell(0, false);
    worker->state = WORKER_WALKING;
    EXPECT_FLOAT_EQ(worker->GetAnimationSpeed(), 170.0f / 150.0f);
}

TEST_F(WorkerLevel, RegistersFortyEightSpriteKeys)
{
    EXPECT_EQ(worker->sprites.size(), 48u);
    for (const char* key : {"scare0", "scare3", "kontuz3", "collect0", "jump0", "explosion", "stand2"})
        EXPECT_TRUE(worker->sprites.count(key)) << key;
    EXPECT_FALSE(worker->sprites.count("scared0"));
    EXPECT_EQ(worker->GetState(), WORKER_IDLE);
}

TEST_F(WorkerLevel, StartsRestingWhenTheLevelOpensTheEditor)
{
    scene.editorAfterLoad = true;
    cWorker* w = scene.Worker(CellCentre(5, 5));
    EXPECT_EQ(w->GetState(), WORKER_RESTING);
    EXPECT_EQ(w->GetSpriteName(), "sit0");
}

struct WalkingCase {
    const char* name;
    bool scared, inLove, hasTarget, bagFull, rerouted;
    int doorPhase;
    const char* sprite;
};

// Several rows set more than one condition to fix which wins: love beats fear, fear beats a full
// bag, and a full bag beats the run to a target. A reroute or a doorPhase of -1 gives a run even
// without a target.
const WalkingCase kWalking[] = {
    {"charmed and in love", true, true, false, false, false, 0, "tied"},
    {"scared", true, false, true, true, false, 0, "scare"},
    {"sent with an empty bag", false, false, true, false, false, 0, "run"},
    {"carrying a bag", false, false, true, true, false, 0, "bag"},
    {"rerouted off a blocked cell", false, false, false, false, true, 0, "run"},
    {"coming out of the house", false, false, false, false, false, -1, "run"},
    {"wandering", false, false, false, false, false, 0, "walk"},
};

TEST_F(WorkerLevel, WalkingSpriteBySituation)
{
    // One object serves as scare source, target and bag origin: the rows differ in whether these
    // pointers are null, not in where they point.
    cObject* somewhere = scene.CreateObject(1, 0);
    for (const WalkingCase& c : kWalking) {
        SCOPED_TRACE(c.name);
        worker->scareSource = c.scared ? somewhere : nullptr;
        worker->inLove = c.inLove;
        worker->target = c.hasTarget ? somewhere : nullptr;
        worker->bag.amounts = {c.bagFull ? 20 : 0, 0, 0, 0};
        worker->bag.origin = c.bagFull ? somewhere : nullptr;
        worker->escapeFlag = c.rerouted ? 1 : 0;
        worker->doorPhase = c.doorPhase;
        EXPECT_EQ(worker->WalkingSprite(), c.sprite);
    }
    worker->target = nullptr;
}

// A stand-in for the kinds of target that come with later units.
class Target : public cGameObject
{
  public:
    Target(cBaseWidget* owner, int kind, std::string typeString) : cGameObject(owner), kind_(kind)
    {
        type = std::move(typeString);
    }
    // Answers to the given kind on top of those the base class accepts, so PlanFor can be asked
    // about a kind without its real class.
    bool IsObjectType(int k) const override { return k == kind_ || cGameObject::IsObjectType(k); }

  private:
    int kind_;
};

struct PlanCase {
    const char* name;
    const char* animation;
    bool facesTarget;
    const char* sound;
    float firstDelay, period;
};

TEST_F(WorkerLevel, WorkAnimationAndSoundPlanByTarget)
{
    cBuild house(&scene);
    house.SetType("house00");
    cSource* nugget = scene.Source("nugget00", CellCentre(12, 3));
    cSource* tree = scene.Source("tree00", CellCentre(12, 6));
    cSource* well = scene.Source("well00", CellCentre(12, 9));
    // log and rock share kind 102 and differ in their type string, so the plan has to look at the
    // type too: hack for log00, pick for stone00.
    Target item(&scene, 108, "item"), field(&scene, 111, "field00"), bonfire(&scene, 124, "bonfire00"),
        log(&scene, 102, "log00"), rock(&scene, 102, "stone00"), other(&scene, 1, "thing");
    const std::pair<cObject*, PlanCase> cases[] = {
        {&item, {"item", "", true, "take", 0.0f, 0.0f}},
        {&house, {"building", "build", true, "build", 0.4f, 0.9f}},
        {&rock, {"barrier", "pick", true, "bar_stone", 0.4f, 0.85f}},
        {nugget, {"nugget", "pick", true, "bar_stone", 0.4f, 0.85f}},
        {tree, {"tree", "hack", true, "bar_tree", 0.5f, 0.8f}},
        {&log, {"log barrier", "hack", true, "bar_tree", 0.5f, 0.8f}},
        {well, {"well", "water0", false, "well", 0.3f, 1.0f}},
        {&field, {"field", "collect0", false, "take", 0.1f, 0.5f}},
        {&bonfire, {"bonfire", "collect0", false, "", 0.0f, 0.0f}},
        {&other, {"anything else", "", true, "", 0.0f, 0.0f}},
    };
    for (const auto& [target, c] : cases) {
        SCOPED_TRACE(c.name);
        const WorkPlan plan = cWorker::PlanFor(target);
        EXPECT_EQ(plan.animation, c.animation);
        EXPECT_EQ(plan.sound, c.sound);
        EXPECT_FLOAT_EQ(plan.firstDelay, c.firstDelay);
        EXPECT_FLOAT_EQ(plan.period, c.period);
        // Facing is compared only where there is an animation, so the value in the item and
        // "anything else" rows has no effect.
        if (!plan.animation.empty()) {
            EXPECT_EQ(plan.facesTarget, c.facesTarget);
        }
    }
}

TEST_F(WorkerLevel, WorkingAtTheHomeNeitherAnimatesNorSounds)
{
    // A known sprite plays first, so an unchanged name shows that work at home put no other in its
    // place.
    worker->PlaySprite("walk0", kiln::ANIM_LOOP_FORWARD);
    worker->SetTarget(home, 0);
    worker->SetState(WORKER_WORKING);
    EXPECT_EQ(worker->GetSpriteName(), "walk0");
    EXPECT_TRUE(worker->workSound.empty());
}

TEST_F(WorkerLevel, WellWorkFacesNoWayAndClearsTheWellFlag)
{
    cSource* well = scene.Source("well00", CellCentre(12, 9));
    worker->SetTarget(well, 0);
    worker->SetState(WORKER_WORKING);
    EXPECT_EQ(worker->GetSpriteName(), "water0");
    EXPECT_FALSE(scene.flags.manaWellFlag);
}

TEST_F(WorkerLevel, StrandedEntryQueuesTheUnitsChangeEvenWhenRepeated)
{
    // Three SetState calls stand against three expected messages: repeating the same state must
    // not be swallowed.
    worker->SetState(WORKER_STRANDED);
    worker->SetState(WORKER_STRANDED);
    worker->SetState(WORKER_IDLE);
    scene.FixedUpdate();
    EXPECT_EQ(scene.CountQueued(WIDMSG_UNITS_CHANGED, 104), 3);
}

TEST_F(WorkerLevel, EveryImprisonmentIsCounted)
{
    for (int i = 0; i < 6; ++i) {
        cWorker* w = scene.Worker(CellCentre(5, 5));
        w->SetState(WORKER_IMPRISONED);
    }
    EXPECT_EQ(scene.counters.prisonUses, 6);
}

} // namespace

namespace
{

using unit_test::CellCentre;
using unit_test::WorkerLevel;

TEST_F(WorkerLevel, InTheEditorAWorkerAsksForNoPath)
{
    scene.SetMode(SCENE_EDITOR);
    // The path count is taken before the bag is set, so a request made by SetBag itself would show
    // as well.
    const int before = scene.grid.paths;
    worker->SetBag({20, 0, 0, 0}, home);
    scene.Run(60);
    EXPECT_EQ(scene.grid.paths, before);
    EXPECT_EQ(worker->target, nullptr);
    EXPECT_EQ(worker->GetPosition(), CellCentre(8, 8));
    // The same bag gets a target within one step of play, which shows that the mode, not the
    // setup, held the worker back.
    scene.SetMode(SCENE_PLAY);
    scene.Run(1);
    EXPECT_EQ(worker->target, home) << "in play the bag goes home";
}

} // namespace
