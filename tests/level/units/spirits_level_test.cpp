/*
 * Plays small levels with witches, skeletons, succubi, wizards and camps, and checks how they act
 * on workers, how they die and which deaths are counted. A test lists its objects with AddObject,
 * Start builds and starts the level, Live then fetches the running units, and Run or RunUntil
 * steps the scene until a state is reached. Objects and levelName must be set before Start, and
 * units can be fetched only after it. The results are read from the units' states and from the
 * counters in the shared scene, which also decide the level-bound achievements.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "framework/game/texture_info_ex.h"
#include "level/support/built_level.h"
#include "units/base/game_messages.h"
#include "units/enemies/base_enemy.h"
#include "units/enemies/skeleton.h"
#include "units/enemies/skeleton_wizard.h"
#include "units/enemies/succub.h"
#include "units/enemies/witch.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;

const vec2 kHome{160.0f, 160.0f};
const vec2 kDoor{160.0f, 90.0f};

// A level of the data set's sprites with the spirits placed in it, started by the controller
// with a fixed seed.
class SpiritsLevel : public level_test::BuiltLevelFixture
{
  protected:
    void SetUp() override
    {
        BuiltLevelFixture::SetUp();
        AddPortalStandIn();
        source.file = "spirits.lua";
        stepLimit = 3000;
        AddHome(kHome, kDoor);
    }
    // The portal is another group's art; until the data set has it the tests draw their own.
    void AddPortalStandIn()
    {
        // A sheet that is already registered under this name is kept as it is, so the drawn one
        // cannot replace real art.
        if (TextureInfoExSheets().count("succub_portal"))
            return;
        portalTexture = std::make_unique<kiln::cTexture>("succub_portal");
        TextureInfoExPtr sheet = CreateTextureInfoEx("succub_portal");
        SpriteFrames frames;
        // Four frames lie side by side, each a quarter of the texture wide, so frame 2 starts at
        // 0.5. The hotspot is the middle of the 64 by 32 frame.
        for (int i = 0; i < 4; ++i) {
            frames.rects.push_back({0.25f * static_cast<float>(i), 0.0f, 0.25f, 1.0f});
            frames.hotspots.push_back({32.0f, 16.0f});
            frames.sizes.push_back({64.0f, 32.0f});
        }
        sheet->texture = portalTexture.get();
        sheet->frameRate = 8.0f;
        sheet->SetFrames(std::move(frames));
    }
    // The level name is read here, so a test that needs another level has to change levelName
    // first.
    void Start() { BuiltLevelFixture::Start(levelName); }
    void CastKillEnemies() { scene.SendGameMessage(GAMEMSG_SPELL_CAST, 4); }
    // The record lives on the stack and is handed over by address, so it is valid only during the
    // call. The result is the unit's answer: the tests expect 1 from the blow that beats it, and 0
    // from one it survives or that lands when it is already dying.
    static int Hit(cEnemy* e, float damage)
    {
        DamageRecord hit{nullptr, damage};
        return e->OnMessage(UNITMSG_DAMAGE, ToParam(&hit));
    }

    std::unique_ptr<kiln::cTexture> portalTexture;
    std::string levelName = "004";
};

TEST_F(SpiritsLevel, AWitchFreezesTheLaterOfTwoWorkersWithinReach)
{
    // The workers stand 50 and 60 units from the witch, both within her reach, so the choice
    // between them shows which one her scan prefers.
    AddObject(121, "witch", {500.0f, 400.0f});
    AddObject(104, "", {550.0f, 400.0f});
    AddObject(104, "", {500.0f, 460.0f});
    Start();
    auto witches = Live<cWitch>(UNIT_WITCH);
    auto workers = Live<cWorker>(UNIT_WORKER);
    ASSERT_EQ(witches.size(), 1u);
    ASSERT_EQ(workers.size(), 2u);
    // Both sit where they are, so the scan finds them both within reach.
    for (cWorker* w : workers)
        w->SetState(WORKER_RESTING);
    ASSERT_GT(RunUntil([&] { return workers[0]->IsFrozen() || workers[1]->IsFrozen(); }), 0);
    // The layer is sorted for drawing every step; its order is the scene order the scan sees.
    const ObjectList& layer = scene.layers[6];
    // Finds whichever of the two workers comes first in the layer; the other one is the later. The
    // order in the workers list is not used for this, since sorting may have changed the layer
    // since the start.
    const auto first = std::find_first_of(layer.begin(), layer.end(), workers.begin(), workers.end());
    ASSERT_NE(first, layer.end());
    cWorker* earlier = *first == workers[0] ? workers[0] : workers[1];
    cWorker* later = earlier == workers[0] ? workers[1] : workers[0];
    EXPECT_FALSE(earlier->IsFrozen());
    EXPECT_TRUE(later->IsFrozen());
    EXPECT_EQ(scene.counters.frozenWorkers, 1);
    // One cast freezes one worker, and after it the witch goes back to choosing.
    EXPECT_EQ(witches[0]->GetState(), ENEMY_CHOOSING);
}

TEST_F(SpiritsLevel, AWitchCastingOnAWorkerThatIsRemovedFreezesNothing)
{
    AddObject(121, "witch", {500.0f, 400.0f});
    AddObject(104, "", {540.0f, 400.0f});
    Start();
    cWitch* witch = Live<cWitch>(UNIT_WITCH).at(0);
    cWorker* worker = Live<cWorker>(UNIT_WORKER).at(0);
    ASSERT_GT(RunUntil([&] { return witch->GetState() == ENEMY_ACTING; }), 0);
    // The worker is taken away while the cast is still running, so its end has to cope with a
    // target that is no longer fit to be frozen.
    worker->SetState(WORKER_EXPLODING);
    // Waits for the cast to end in whatever way it does; the checks below would prove nothing
    // while it was still going on.
    ASSERT_GT(RunUntil([&] { return witch->GetState() != ENEMY_ACTING; }), 0);
    EXPECT_FALSE(worker->IsFrozen());
    EXPECT_EQ(scene.counters.frozenWorkers, 0);
}

TEST_F(SpiritsLevel, ASkeletonSteppingOnABlockedCellDiesAndIsCountedOnce)
{
    AddObject(114, "skeleton", {300.0f, 400.0f});
    AddObject(104, "", {700.0f, 400.0f});
    Start();
    cSkeleton* skeleton = Live<cSkeleton>(UNIT_SKELETON).at(0);
    ASSERT_GT(RunUntil([&] { return skeleton->GetState() == ENEMY_WALKING; }), 0);
    Run(10);
    GridCell at;
    // The cell is read right before it is blocked, because the skeleton is walking and an older
    // reading could name a cell it has left.
    scene.GetObjectCell(at, skeleton);
    scene.SetCellBlocked(at.column, at.row, 1);
    Run(1);
    EXPECT_EQ(skeleton->GetState(), ENEMY_DYING);
    EXPECT_EQ(skeleton->HitTest(skeleton->GetPosition()), 0);
    // A dying skeleton ignores both a hit and the spell. If either started the death again, the
    // counter would go to 2.
    EXPECT_EQ(Hit(skeleton, 5.0f), 0);
    CastKillEnemies();
    EXPECT_EQ(scene.counters.skeletonDeaths, 1);
    EXPECT_GT(RunUntil([&] { return IsGone(skeleton); }), 0);
}

TEST_F(SpiritsLevel, ASkeletonScaresAWorkerWithinAHundredOnce)
{
    AddObject(114, "skeleton", {400.0f, 400.0f});
    // The worker is 80 across and 60 down from the skeleton, which is exactly 100 away, the edge
    // of the range.
    AddObject(104, "", {480.0f, 460.0f});
    Start();
    cWorker* worker = Live<cWorker>(UNIT_WORKER).at(0);
    cSkeleton* skeleton = Live<cSkeleton>(UNIT_SKELETON).at(0);
    // The limit of 60 steps is about two seconds, so the scare has to come soon after the start.
    ASSERT_GT(RunUntil([&] { return worker->GetState() == WORKER_FRIGHTENED; }, 60), 0);
    EXPECT_EQ(worker->scareSource, skeleton);
}

TEST_F(SpiritsLevel, TheKillEnemiesSpellStrikesTheSpiritsAndRestartsEveryCamp)
{
    AddObject(114, "skeleton", {400.0f, 500.0f});
    AddObject(121, "witch", {600.0f, 500.0f});
    AddObject(125, "succub", {700.0f, 500.0f});
    AddObject(127, "skeleton_wizard", {300.0f, 600.0f});
    // The first number in the camp's text sets the delay between releases: for 5 the timer is
    // drawn between 0.8 * 5 = 4 and 1.5 * 5 = 7.5.
    AddObject(113, "skeleton", {800.0f, 600.0f}, 0, "5;3");
    AddObject(113, "witch", {850.0f, 600.0f}, 0, "5;3");
    AddObject(104, "", {500.0f, 300.0f});
    Start();
    // Thirty steps are one second, which lets the camps set their timers but is short of the
    // earliest release at 4.
    Run(30);
    auto camps = Live<cBaseEnemy>(UNIT_BASE_ENEMY);
    ASSERT_EQ(camps.size(), 2u);
    for (cBaseEnemy* camp : camps)
        EXPECT_GT(camp->releaseTimer.duration, 0.0f);
    cSkeletonWizard* wizard = Live<cSkeletonWizard>(UNIT_SKELETON_WIZARD).at(0);
    // Goblins and bandits are made in play: their art belongs to another set.
    for (int type : {UNIT_GOBLIN, UNIT_BANDIT}) {
        cObject* spared = scene.CreateObject(type, 0);
        ASSERT_TRUE(spared);
        spared->SetType(type == UNIT_GOBLIN ? "goblin_money" : "bandit");
        spared->SetPosition({250.0f, 650.0f});
    }
    CastKillEnemies();
    for (cEnemy* e : std::vector<cEnemy*>{Live<cSkeleton>(UNIT_SKELETON).at(0),
                                          Live<cWitch>(UNIT_WITCH).at(0), Live<cSuccub>(UNIT_SUCCUB).at(0)})
        EXPECT_EQ(e->GetState(), ENEMY_DYING) << e->GetObjectType();
    // A beaten wizard goes to ENEMY_ACTING and not to ENEMY_DYING, so this is the state that would
    // show the spell had struck him.
    EXPECT_NE(wizard->GetState(), ENEMY_ACTING);
    auto goblins = Live<cEnemy>(UNIT_GOBLIN);
    auto bandits = Live<cEnemy>(UNIT_BANDIT);
    ASSERT_EQ(goblins.size(), 1u);
    ASSERT_EQ(bandits.size(), 1u);
    EXPECT_NE(goblins[0]->GetState(), ENEMY_DYING);
    EXPECT_NE(bandits[0]->GetState(), ENEMY_DYING);
    for (cBaseEnemy* camp : camps) {
        // The spell itself only clears the timers. The camps draw a new delay on their next step,
        // so the zeros must be checked before Run(1).
        EXPECT_EQ(camp->releaseTimer.duration, 0.0f);
        EXPECT_EQ(camp->releaseTimer.elapsed, 0.0f);
    }
    EXPECT_EQ(scene.counters.skeletonDeaths, 1);
    EXPECT_EQ(scene.counters.succubusDeaths, 1);
    // The witch is dying too, but a death by the spell does not count as a beaten witch, unlike
    // the skeleton and succubus counts above.
    EXPECT_EQ(scene.counters.witchesBeaten, 0);
    Run(1);
    for (cBaseEnemy* camp : camps) {
        EXPECT_GE(camp->releaseTimer.duration, 0.8f * 5.0f);
        EXPECT_LE(camp->releaseTimer.duration, 1.5f * 5.0f);
    }
    // Both lists can run empty because the restarted camps wait at least 4 seconds before they
    // release anyone new.
    EXPECT_GT(
        RunUntil([&] { return Live<cEnemy>(UNIT_SKELETON).empty() && Live<cEnemy>(UNIT_WITCH).empty(); }), 0);
    EXPECT_TRUE(Live<cEnemy>(UNIT_SUCCUB).empty());
    EXPECT_FALSE(IsGone(wizard));
    EXPECT_FALSE(IsGone(bandits[0]));
}

TEST_F(SpiritsLevel, CampsReleaseSkeletonsWitchesAndSuccubiWithTheCampAsHome)
{
    AddObject(113, "skeleton", {700.0f, 600.0f}, 0, "1;1");
    AddObject(113, "witch", {750.0f, 600.0f}, 0, "1;1");
    AddObject(113, "succub", {800.0f, 600.0f}, 0, "1;1");
    AddObject(104, "", {400.0f, 300.0f});
    Start();
    // A delay of 1 is drawn as 1.5 at most, which is 45 steps, so each camp has had its first
    // release within these 60.
    Run(60);
    const int types[] = {UNIT_SKELETON, UNIT_WITCH, UNIT_SUCCUB};
    auto camps = Live<cBaseEnemy>(UNIT_BASE_ENEMY);
    ASSERT_EQ(camps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto released = Live<cEnemy>(types[i]);
        ASSERT_EQ(released.size(), 1u) << types[i];
        // Camp and type are matched by index, so this relies on the camps coming back in the order
        // they were added.
        EXPECT_EQ(released[0]->home, camps[i]);
    }
}

TEST_F(SpiritsLevel, ASuccubusEnamoursAWorkerAfterTwentyCasts)
{
    AddObject(125, "succub", {500.0f, 400.0f});
    AddObject(104, "", {540.0f, 400.0f});
    Start();
    cSuccub* succub = Live<cSuccub>(UNIT_SUCCUB).at(0);
    cWorker* worker = Live<cWorker>(UNIT_WORKER).at(0);
    ASSERT_GT(RunUntil([&] { return succub->GetState() == ENEMY_ACTING; }), 0);
    // The worker is charmed as soon as the casting starts; inLove follows only at its end. The
    // succubus is kept in scareSource, the same field that holds a skeleton which frightened him.
    EXPECT_EQ(worker->GetState(), WORKER_CHARMED);
    EXPECT_EQ(worker->scareSource, succub);
    int casts = 0;
    // Starting from the present count keeps a value that was already there from being taken for a
    // new cast.
    int lastCount = succub->castCount;
    // Each change of castCount is one cast. The count goes back to 0 on the last one, and the
    // worker must be in love exactly then: not after the nineteenth change, but with the
    // twentieth.
    ASSERT_GT(RunUntil([&] {
                  if (succub->castCount != lastCount) {
                      ++casts;
                      lastCount = succub->castCount;
                      EXPECT_EQ(worker->inLove, lastCount == 0) << casts;
                  }
                  return worker->inLove;
              }),
              0);
    EXPECT_EQ(casts, 20);
    EXPECT_EQ(succub->GetState(), ENEMY_CHOOSING);
}

TEST_F(SpiritsLevel, ASuccubusGivesUpAFrozenWorkerAtHerNextRecheck)
{
    AddObject(125, "succub", {300.0f, 400.0f});
    AddObject(104, "", {700.0f, 400.0f});
    Start();
    cSuccub* succub = Live<cSuccub>(UNIT_SUCCUB).at(0);
    cWorker* worker = Live<cWorker>(UNIT_WORKER).at(0);
    // Waits until she is really on her way: walking, no longer fresh, and with a sprite name that
    // begins with "walk", which is what rfind from position 0 tests.
    const int walkAt = RunUntil([&] {
        return succub->GetState() == ENEMY_WALKING && !succub->fresh &&
               succub->GetSpriteName().rfind("walk", 0) == 0;
    });
    ASSERT_GT(walkAt, 0);
    worker->SetFrozen(true);
    // Placed in the level she has no camp to go back to, so giving up removes her.
    const int ticks = RunUntil([&] { return IsGone(succub); }, 200);
    ASSERT_GT(ticks, 0);
    // Sixty-one steps are two seconds and one step, so a frozen worker is noticed within about two
    // seconds and not only when she reaches him.
    EXPECT_LE(ticks, 61);
    EXPECT_EQ(worker->GetState() == WORKER_CHARMED, false);
}

TEST_F(SpiritsLevel, ASuccubusKilledMidCastFreesHerWorker)
{
    AddObject(125, "succub", {500.0f, 400.0f});
    AddObject(104, "", {540.0f, 400.0f});
    Start();
    cSuccub* succub = Live<cSuccub>(UNIT_SUCCUB).at(0);
    cWorker* worker = Live<cWorker>(UNIT_WORKER).at(0);
    // Ten casts are half of the twenty she needs, so the worker is charmed but not yet in love.
    ASSERT_GT(RunUntil([&] { return succub->castCount == 10; }), 0);
    CastKillEnemies();
    EXPECT_EQ(succub->GetState(), ENEMY_DYING);
    ASSERT_GT(RunUntil([&] { return worker->GetState() != WORKER_CHARMED; }), 0);
    // By the step in which the worker is let go she has already left the scene, so her dying state
    // alone does not free him.
    EXPECT_TRUE(IsGone(succub));
    EXPECT_FALSE(worker->inLove);
    // Ten more seconds would be long enough for casts still pending to show.
    Run(300);
    EXPECT_FALSE(worker->inLove);
}

TEST_F(SpiritsLevel, ASuccubusStopsCastingWhenHerWorkerIsFreed)
{
    AddObject(125, "succub", {500.0f, 400.0f});
    AddObject(104, "", {540.0f, 400.0f});
    Start();
    cSuccub* succub = Live<cSuccub>(UNIT_SUCCUB).at(0);
    cWorker* worker = Live<cWorker>(UNIT_WORKER).at(0);
    // Five casts are still missing here. Once the worker's job is cancelled they must not be made
    // up, neither in the next step nor in the ten seconds after it.
    ASSERT_GT(RunUntil([&] { return succub->castCount == 15; }), 0);
    worker->CancelJob();
    Run(1);
    EXPECT_NE(succub->GetState(), ENEMY_ACTING);
    Run(300);
    EXPECT_FALSE(worker->inLove);
}

TEST_F(SpiritsLevel, OnlyWitchesBeatenByDamageCountAndEachOnce)
{
    levelName = "006";
    for (int i = 0; i < 3; ++i)
        AddObject(121, "witch", {300.0f + 100.0f * static_cast<float>(i), 600.0f});
    AddObject(104, "", {900.0f, 100.0f});
    Start();
    auto witches = Live<cWitch>(UNIT_WITCH);
    ASSERT_EQ(witches.size(), 3u);
    // The first witch is burnt, which kills her without counting, and the hit that follows comes
    // too late to change that.
    witches[0]->OnMessage(UNITMSG_BONFIRE_BURN, ToParam<cObject>(witches[0]));
    EXPECT_EQ(witches[0]->GetState(), ENEMY_DYING);
    Hit(witches[0], 10.0f);
    // The second witch takes two hits of 5: the first answers 0 and the second 1. She is the one
    // who counts, and the later hit and burning do not count her again.
    EXPECT_EQ(Hit(witches[1], 5.0f), 0);
    EXPECT_EQ(Hit(witches[1], 5.0f), 1);
    EXPECT_EQ(witches[1]->GetState(), ENEMY_DYING);
    Hit(witches[1], 5.0f);
    witches[1]->OnMessage(UNITMSG_BONFIRE_BURN, ToParam<cObject>(witches[1]));
    // The spell kills the third witch uncounted, so the total stays at 1.
    CastKillEnemies();
    EXPECT_EQ(witches[2]->GetState(), ENEMY_DYING);
    EXPECT_EQ(scene.counters.witchesBeaten, 1);
}

TEST_F(SpiritsLevel, TwoAndOneSuccubusDeathsAcrossAClearingDoNotUnlock)
{
    levelName = "013";
    for (int i = 0; i < 3; ++i) {
        AddObject(125, "succub", {300.0f + 60.0f * static_cast<float>(i), 600.0f});
        AddObject(104, "", {300.0f + 60.0f * static_cast<float>(i), 100.0f});
    }
    Start();
    auto succubi = Live<cSuccub>(UNIT_SUCCUB);
    ASSERT_EQ(succubi.size(), 3u);
    // The succubus count is cleared when this tick counter moves on from 14. Stopping here puts
    // two deaths just before the clearing and one just after it.
    RunUntil([&] { return scene.halfSecondTicks == 14; });
    succubi[0]->SetState(ENEMY_DYING);
    succubi[1]->SetState(ENEMY_DYING);
    EXPECT_EQ(scene.counters.succubusDeaths, 2);
    Run(1);
    EXPECT_EQ(scene.counters.succubusDeaths, 0);
    succubi[2]->SetState(ENEMY_DYING);
    // Three have died in all, the number that unlocks the achievement when it falls within one
    // count, but the clearing splits them into 2 and 1.
    EXPECT_EQ(scene.counters.succubusDeaths, 1);
    EXPECT_FALSE(Unlocked("achieve_succubus"));
}

// How the spirits of a case are struck down.
enum class Blow { kHitOnFirst, kKillSpell, kLevelLost };

// Spirits of one kind on a level, a death count already standing and one blow: the count
// it leaves and whether the level's achievement for it unlocks.
struct DeathCase {
    // Becomes the name of the test, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* level;
    int type;
    const char* kind;
    int spirits;
    // A pointer to the member of UnitCounters the case is about, so one test body can serve
    // skeletons and succubi.
    int32_t UnitCounters::*deaths;
    // Written into the counter right before the blow, in place of playing that many earlier
    // deaths.
    int32_t before;
    Blow blow;
    int32_t after;
    const char* achievement;
    bool unlocked;
};

// The fixture already is a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class SpiritDeaths : public SpiritsLevel, public ::testing::WithParamInterface<DeathCase>
{
};

TEST_P(SpiritDeaths, CountTowardTheLevelsAchievement)
{
    const DeathCase& c = GetParam();
    levelName = c.level;
    for (int i = 0; i < c.spirits; ++i)
        AddObject(c.type, c.kind, {400.0f + 50.0f * static_cast<float>(i), 600.0f});
    // The workers stand 500 units above the spirits, far from them when the blow falls a few steps
    // later.
    for (int i = 0; i < c.spirits; ++i)
        AddObject(UNIT_WORKER, "", {900.0f - 50.0f * static_cast<float>(i), 100.0f});
    Start();
    const std::vector<cEnemy*> spirits = Live<cEnemy>(c.type);
    ASSERT_EQ(spirits.size(), static_cast<size_t>(c.spirits));
    Run(3);
    // Set after the start and the first steps, so nothing that happens in them can alter the count
    // the case begins with.
    scene.counters.*c.deaths = c.before;
    // The number of spirits that must be dying afterwards: the whole group, unless the blow is a
    // single hit on the first.
    size_t struck = spirits.size();
    switch (c.blow) {
    case Blow::kHitOnFirst:
        EXPECT_EQ(Hit(spirits[0], 5.0f), 1);
        struck = 1;
        break;
    case Blow::kKillSpell:
        CastKillEnemies();
        break;
    case Blow::kLevelLost:
        scene.LoseLevel("GameOver_WorkersBlocked");
        // Losing the level is not complete at once, so the scene gets up to 30 steps to end it
        // before the deaths are checked.
        RunUntil([&] { return scene.IsLevelEnded(); }, 30);
        ASSERT_TRUE(scene.IsLevelEnded());
        break;
    }
    for (size_t i = 0; i < struck; ++i)
        EXPECT_EQ(spirits[i]->GetState(), ENEMY_DYING) << i;
    EXPECT_EQ(scene.counters.*c.deaths, c.after);
    EXPECT_EQ(Unlocked(c.achievement), c.unlocked);
}

// The skeleton cases sit on both sides of the limit: 23 + 1 = 24 does not unlock, 23 + 2 = 25
// does. In the last case the skeleton dies as well, but 24 stays 24 and nothing unlocks.
const DeathCase kDeathCases[] = {
    {"ThreeSuccubiStruckInOneStepOn013", "013", UNIT_SUCCUB, "succub", 3, &UnitCounters::succubusDeaths, 0,
     Blow::kKillSpell, 3, "achieve_succubus", true},
    {"TheTwentyFourthSkeletonDeathOn001", "001", UNIT_SKELETON, "skeleton", 2, &UnitCounters::skeletonDeaths,
     23, Blow::kHitOnFirst, 24, "achieve_skeleton", false},
    {"TheTwentyFifthSkeletonDeathOn001", "001", UNIT_SKELETON, "skeleton", 2, &UnitCounters::skeletonDeaths,
     23, Blow::kKillSpell, 25, "achieve_skeleton", true},
    // Deaths the level's end orders count for nothing.
    {"DeathsAtTheLevelsEnd", "001", UNIT_SKELETON, "skeleton", 1, &UnitCounters::skeletonDeaths, 24,
     Blow::kLevelLost, 24, "achieve_skeleton", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpiritDeaths, ::testing::ValuesIn(kDeathCases),
                         [](const ::testing::TestParamInfo<DeathCase>& info) { return info.param.name; });

TEST_F(SpiritsLevel, ABeatenWizardDiesUncountedAndTheOneBehindClosesUp)
{
    AddObject(119, "", {200.0f, 500.0f});
    AddObject(119, "", {800.0f, 500.0f});
    AddObject(127, "skeleton_wizard", {400.0f, 600.0f});
    AddObject(127, "skeleton_wizard", {500.0f, 650.0f});
    Start();
    auto wizards = Live<cSkeletonWizard>(UNIT_SKELETON_WIZARD);
    ASSERT_EQ(wizards.size(), 2u);
    Run(2);
    // The wizards form a chain: the one behind follows the one in front, and the first has a goal
    // of its own.
    ASSERT_EQ(wizards[1]->target, wizards[0]);
    // The goal is kept before the blow, because the leader can no longer be asked once he is gone.
    cObject* leaderGoal = wizards[0]->target;
    EXPECT_EQ(Hit(wizards[0], 5.0f), 1);
    // A beaten wizard acts out his end in this state, and only after he has gone does the follower
    // take over his goal.
    EXPECT_EQ(wizards[0]->GetState(), ENEMY_ACTING);
    ASSERT_GT(RunUntil([&] { return IsGone(wizards[0]); }), 0);
    EXPECT_EQ(wizards[1]->target, leaderGoal);
    EXPECT_EQ(scene.counters.skeletonDeaths, 0);
}

} // namespace
