#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "framework/game/texture_info_ex.h"
#include "framework/lua/game_lua_api.h"
#include "level/support/level_kit.h"
#include "tools/level_builder/level_builder.h"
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

const std::string kOpen(31, '0');
const vec2 kHome{160.0f, 160.0f};
const vec2 kDoor{160.0f, 90.0f};

// A level of the data set's sprites with the spirits placed in it, started by the controller
// with a fixed seed.
class SpiritsLevel : public level_test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        kiln::CreateScript();
        RegisterGameLuaFunctions();
        LoadSpriteSheets(KILN_BUILT_DATA);
        AddPortalStandIn();
        rows.assign(25, kOpen);
        Add(101, "base00", kHome);
        Add(3, "", kDoor, "", 1);
    }
    void TearDown() override
    {
        scene.Clear();
        kiln::DestroyScript();
        GameFixture::TearDown();
    }
    // The portal is another group's art; until the data set has it the tests draw their own.
    void AddPortalStandIn()
    {
        if (TextureInfoExSheets().count("succub_portal"))
            return;
        portalTexture = std::make_unique<kiln::cTexture>("succub_portal");
        TextureInfoExPtr sheet = CreateTextureInfoEx("succub_portal");
        SpriteFrames frames;
        for (int i = 0; i < 4; ++i) {
            frames.rects.push_back({0.25f * static_cast<float>(i), 0.0f, 0.25f, 1.0f});
            frames.hotspots.push_back({32.0f, 16.0f});
            frames.sizes.push_back({64.0f, 32.0f});
        }
        sheet->texture = portalTexture.get();
        sheet->frameRate = 8.0f;
        sheet->SetFrames(std::move(frames));
    }
    void Add(int type, const std::string& kind, vec2 at, const std::string& tag = "", int data = 0)
    {
        LevelSourceObject o;
        o.type = type;
        o.kind = kind;
        o.tag = tag;
        o.x = at.x;
        o.y = at.y;
        o.data = data;
        source.objects.push_back(o);
    }
    void Start()
    {
        source.file = "spirits.lua";
        source.name = levelName;
        source.hasGrid = true;
        source.grid = rows;
        kiln::ByteStream stream;
        std::string error;
        ASSERT_TRUE(BuildLevel(source, stream, error)) << error;
        Buffer(4) = std::move(stream);
        Player().currentLevel = 4;
        garden->randomState = 20261219u;
        ASSERT_TRUE(scene.StartLevel());
        scene.SetMode(SCENE_PLAY);
    }
    template <class T> std::vector<T*> All(int type)
    {
        ObjectList found;
        scene.FindObjectsByType(found, type, -1);
        std::vector<T*> out;
        for (cObject* o : found)
            if (auto* t = dynamic_cast<T*>(o); t && !IsRemoved(o))
                out.push_back(t);
        return out;
    }
    bool IsRemoved(cObject* o)
    {
        const ObjectList& doomed = scene.removalList;
        return o->GetState() == STATE_REMOVED || std::find(doomed.begin(), doomed.end(), o) != doomed.end();
    }
    int RunUntil(const std::function<bool()>& done, int limit = 3000)
    {
        for (int i = 1; i <= limit; ++i) {
            scene.FixedUpdate();
            if (done())
                return i;
        }
        return -1;
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            scene.FixedUpdate();
    }
    void CastKillEnemies() { scene.SendGameMessage(GAMEMSG_SPELL_CAST, 4); }
    static int Hit(cEnemy* e, float damage)
    {
        DamageRecord hit{nullptr, damage};
        return e->OnMessage(UNITMSG_DAMAGE, ToParam(&hit));
    }

    std::unique_ptr<kiln::cTexture> portalTexture;
    LevelSource source;
    std::string levelName = "004";
    std::vector<std::string> rows;
    level_test::TestVorn scene;
};

TEST_F(SpiritsLevel, AWitchFreezesTheLaterOfTwoWorkersWithinReach)
{
    Add(121, "witch", {500.0f, 400.0f});
    Add(104, "", {550.0f, 400.0f});
    Add(104, "", {500.0f, 460.0f});
    Start();
    auto witches = All<cWitch>(UNIT_WITCH);
    auto workers = All<cWorker>(UNIT_WORKER);
    ASSERT_EQ(witches.size(), 1u);
    ASSERT_EQ(workers.size(), 2u);
    ASSERT_GT(RunUntil([&] { return workers[0]->IsFrozen() || workers[1]->IsFrozen(); }), 0);
    EXPECT_FALSE(workers[0]->IsFrozen());
    EXPECT_TRUE(workers[1]->IsFrozen());
    EXPECT_EQ(scene.counters.frozenWorkers, 1);
    EXPECT_EQ(witches[0]->GetState(), ENEMY_CHOOSING);
}

TEST_F(SpiritsLevel, AWitchCastingOnAWorkerThatIsRemovedFreezesNothing)
{
    Add(121, "witch", {500.0f, 400.0f});
    Add(104, "", {540.0f, 400.0f});
    Start();
    cWitch* witch = All<cWitch>(UNIT_WITCH).at(0);
    cWorker* worker = All<cWorker>(UNIT_WORKER).at(0);
    ASSERT_GT(RunUntil([&] { return witch->GetState() == ENEMY_ACTING; }), 0);
    worker->SetState(WORKER_EXPLODING);
    ASSERT_GT(RunUntil([&] { return witch->GetState() != ENEMY_ACTING; }), 0);
    EXPECT_FALSE(worker->IsFrozen());
    EXPECT_EQ(scene.counters.frozenWorkers, 0);
}

TEST_F(SpiritsLevel, ASkeletonSteppingOnABlockedCellDiesAndIsCountedOnce)
{
    Add(114, "skeleton", {300.0f, 400.0f});
    Add(104, "", {700.0f, 400.0f});
    Start();
    cSkeleton* skeleton = All<cSkeleton>(UNIT_SKELETON).at(0);
    ASSERT_GT(RunUntil([&] { return skeleton->GetState() == ENEMY_WALKING; }), 0);
    Run(10);
    GridCell at;
    scene.GetObjectCell(at, skeleton);
    scene.SetCellBlocked(at.column, at.row, 1);
    Run(1);
    EXPECT_EQ(skeleton->GetState(), ENEMY_DYING);
    EXPECT_EQ(skeleton->HitTest(skeleton->GetPosition()), 0);
    EXPECT_EQ(Hit(skeleton, 5.0f), 0);
    CastKillEnemies();
    EXPECT_EQ(scene.counters.skeletonDeaths, 1);
    EXPECT_GT(RunUntil([&] { return IsRemoved(skeleton); }), 0);
}

TEST_F(SpiritsLevel, ASkeletonScaresAWorkerWithinAHundredOnce)
{
    Add(114, "skeleton", {400.0f, 400.0f});
    Add(104, "", {480.0f, 460.0f});
    Start();
    cWorker* worker = All<cWorker>(UNIT_WORKER).at(0);
    cSkeleton* skeleton = All<cSkeleton>(UNIT_SKELETON).at(0);
    ASSERT_GT(RunUntil([&] { return worker->GetState() == WORKER_FRIGHTENED; }, 60), 0);
    EXPECT_EQ(worker->scareSource, skeleton);
}

TEST_F(SpiritsLevel, TheKillEnemiesSpellStrikesTheSpiritsAndRestartsEveryCamp)
{
    Add(114, "skeleton", {400.0f, 500.0f});
    Add(121, "witch", {600.0f, 500.0f});
    Add(125, "succub", {700.0f, 500.0f});
    Add(127, "skeleton_wizard", {300.0f, 600.0f});
    Add(113, "skeleton", {800.0f, 600.0f}, "5;3");
    Add(113, "witch", {850.0f, 600.0f}, "5;3");
    Add(104, "", {500.0f, 300.0f});
    Start();
    Run(30);
    auto camps = All<cBaseEnemy>(UNIT_BASE_ENEMY);
    ASSERT_EQ(camps.size(), 2u);
    for (cBaseEnemy* camp : camps)
        EXPECT_GT(camp->releaseTimer.duration, 0.0f);
    cSkeletonWizard* wizard = All<cSkeletonWizard>(UNIT_SKELETON_WIZARD).at(0);
    // Goblins and bandits are made in play: their art belongs to another set.
    for (int type : {UNIT_GOBLIN, UNIT_BANDIT}) {
        cObject* spared = scene.CreateObject(type, 0);
        ASSERT_TRUE(spared);
        spared->SetType(type == UNIT_GOBLIN ? "goblin_money" : "bandit");
        spared->SetPosition({250.0f, 650.0f});
    }
    CastKillEnemies();
    for (cEnemy* e : std::vector<cEnemy*>{All<cSkeleton>(UNIT_SKELETON).at(0), All<cWitch>(UNIT_WITCH).at(0),
                                          All<cSuccub>(UNIT_SUCCUB).at(0)})
        EXPECT_EQ(e->GetState(), ENEMY_DYING) << e->GetObjectType();
    EXPECT_NE(wizard->GetState(), ENEMY_ACTING);
    auto goblins = All<cEnemy>(UNIT_GOBLIN);
    auto bandits = All<cEnemy>(UNIT_BANDIT);
    ASSERT_EQ(goblins.size(), 1u);
    ASSERT_EQ(bandits.size(), 1u);
    EXPECT_NE(goblins[0]->GetState(), ENEMY_DYING);
    EXPECT_NE(bandits[0]->GetState(), ENEMY_DYING);
    for (cBaseEnemy* camp : camps) {
        EXPECT_EQ(camp->releaseTimer.duration, 0.0f);
        EXPECT_EQ(camp->releaseTimer.elapsed, 0.0f);
    }
    EXPECT_EQ(scene.counters.skeletonDeaths, 1);
    EXPECT_EQ(scene.counters.succubusDeaths, 1);
    EXPECT_EQ(scene.counters.witchesBeaten, 0);
    Run(1);
    for (cBaseEnemy* camp : camps) {
        EXPECT_GE(camp->releaseTimer.duration, 0.8f * 5.0f);
        EXPECT_LE(camp->releaseTimer.duration, 1.5f * 5.0f);
    }
    EXPECT_GT(RunUntil([&] { return All<cEnemy>(UNIT_SKELETON).empty() && All<cEnemy>(UNIT_WITCH).empty(); }),
              0);
    EXPECT_TRUE(All<cEnemy>(UNIT_SUCCUB).empty());
    EXPECT_FALSE(IsRemoved(wizard));
    EXPECT_FALSE(IsRemoved(bandits[0]));
}

TEST_F(SpiritsLevel, CampsReleaseSkeletonsWitchesAndSuccubiWithTheCampAsHome)
{
    Add(113, "skeleton", {700.0f, 600.0f}, "1;1");
    Add(113, "witch", {750.0f, 600.0f}, "1;1");
    Add(113, "succub", {800.0f, 600.0f}, "1;1");
    Add(104, "", {400.0f, 300.0f});
    Start();
    Run(60);
    const int types[] = {UNIT_SKELETON, UNIT_WITCH, UNIT_SUCCUB};
    auto camps = All<cBaseEnemy>(UNIT_BASE_ENEMY);
    ASSERT_EQ(camps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto released = All<cEnemy>(types[i]);
        ASSERT_EQ(released.size(), 1u) << types[i];
        EXPECT_EQ(released[0]->home, camps[i]);
    }
}

TEST_F(SpiritsLevel, ASuccubusEnamoursAWorkerAfterTwentyCasts)
{
    Add(125, "succub", {500.0f, 400.0f});
    Add(104, "", {540.0f, 400.0f});
    Start();
    cSuccub* succub = All<cSuccub>(UNIT_SUCCUB).at(0);
    cWorker* worker = All<cWorker>(UNIT_WORKER).at(0);
    ASSERT_GT(RunUntil([&] { return succub->GetState() == ENEMY_ACTING; }), 0);
    EXPECT_EQ(worker->GetState(), WORKER_CHARMED);
    EXPECT_EQ(worker->scareSource, succub);
    int casts = 0;
    int lastCount = succub->castCount;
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

TEST_F(SpiritsLevel, ASuccubusKilledMidCastFreesHerWorker)
{
    Add(125, "succub", {500.0f, 400.0f});
    Add(104, "", {540.0f, 400.0f});
    Start();
    cSuccub* succub = All<cSuccub>(UNIT_SUCCUB).at(0);
    cWorker* worker = All<cWorker>(UNIT_WORKER).at(0);
    ASSERT_GT(RunUntil([&] { return succub->castCount == 10; }), 0);
    CastKillEnemies();
    EXPECT_EQ(succub->GetState(), ENEMY_DYING);
    ASSERT_GT(RunUntil([&] { return worker->GetState() != WORKER_CHARMED; }), 0);
    EXPECT_TRUE(IsRemoved(succub));
    EXPECT_FALSE(worker->inLove);
    Run(300);
    EXPECT_FALSE(worker->inLove);
}

TEST_F(SpiritsLevel, ASuccubusStopsCastingWhenHerWorkerIsFreed)
{
    Add(125, "succub", {500.0f, 400.0f});
    Add(104, "", {540.0f, 400.0f});
    Start();
    cSuccub* succub = All<cSuccub>(UNIT_SUCCUB).at(0);
    cWorker* worker = All<cWorker>(UNIT_WORKER).at(0);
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
        Add(121, "witch", {300.0f + 100.0f * static_cast<float>(i), 600.0f});
    Add(104, "", {900.0f, 100.0f});
    Start();
    auto witches = All<cWitch>(UNIT_WITCH);
    ASSERT_EQ(witches.size(), 3u);
    witches[0]->OnMessage(UNITMSG_BONFIRE_BURN, ToParam<cObject>(witches[0]));
    EXPECT_EQ(witches[0]->GetState(), ENEMY_DYING);
    Hit(witches[0], 10.0f);
    EXPECT_EQ(Hit(witches[1], 5.0f), 0);
    EXPECT_EQ(Hit(witches[1], 5.0f), 1);
    EXPECT_EQ(witches[1]->GetState(), ENEMY_DYING);
    Hit(witches[1], 5.0f);
    witches[1]->OnMessage(UNITMSG_BONFIRE_BURN, ToParam<cObject>(witches[1]));
    CastKillEnemies();
    EXPECT_EQ(witches[2]->GetState(), ENEMY_DYING);
    EXPECT_EQ(scene.counters.witchesBeaten, 1);
}

TEST_F(SpiritsLevel, TwoAndOneSuccubusDeathsAcrossAClearingDoNotUnlock)
{
    levelName = "013";
    for (int i = 0; i < 3; ++i) {
        Add(125, "succub", {300.0f + 60.0f * static_cast<float>(i), 600.0f});
        Add(104, "", {300.0f + 60.0f * static_cast<float>(i), 100.0f});
    }
    Start();
    auto succubi = All<cSuccub>(UNIT_SUCCUB);
    ASSERT_EQ(succubi.size(), 3u);
    RunUntil([&] { return scene.halfSecondTicks == 14; });
    succubi[0]->SetState(ENEMY_DYING);
    succubi[1]->SetState(ENEMY_DYING);
    EXPECT_EQ(scene.counters.succubusDeaths, 2);
    Run(1);
    EXPECT_EQ(scene.counters.succubusDeaths, 0);
    succubi[2]->SetState(ENEMY_DYING);
    EXPECT_EQ(scene.counters.succubusDeaths, 1);
    EXPECT_FALSE(Unlocked("achieve_succubus"));
}

TEST_F(SpiritsLevel, TheSpellStrikingThreeSuccubiInOneStepUnlocksOn013)
{
    levelName = "013";
    for (int i = 0; i < 3; ++i) {
        Add(125, "succub", {300.0f + 60.0f * static_cast<float>(i), 600.0f});
        Add(104, "", {300.0f + 60.0f * static_cast<float>(i), 100.0f});
    }
    Start();
    Run(3);
    CastKillEnemies();
    EXPECT_EQ(scene.counters.succubusDeaths, 3);
    EXPECT_TRUE(Unlocked("achieve_succubus"));
}

TEST_F(SpiritsLevel, DeathsTheLevelsEndOrdersCountForNothing)
{
    levelName = "001";
    Add(114, "skeleton", {400.0f, 600.0f});
    Add(104, "", {900.0f, 100.0f});
    Start();
    scene.counters.skeletonDeaths = 24;
    scene.LoseLevel("GameOver_WorkersBlocked");
    RunUntil([&] { return scene.IsLevelEnded(); }, 30);
    ASSERT_TRUE(scene.IsLevelEnded());
    EXPECT_EQ(All<cSkeleton>(UNIT_SKELETON).at(0)->GetState(), ENEMY_DYING);
    EXPECT_EQ(scene.counters.skeletonDeaths, 24);
    EXPECT_FALSE(Unlocked("achieve_skeleton"));
}

TEST_F(SpiritsLevel, ABeatenWizardDiesUncountedAndTheOneBehindClosesUp)
{
    Add(119, "", {200.0f, 500.0f});
    Add(119, "", {800.0f, 500.0f});
    Add(127, "skeleton_wizard", {400.0f, 600.0f});
    Add(127, "skeleton_wizard", {500.0f, 650.0f});
    Start();
    auto wizards = All<cSkeletonWizard>(UNIT_SKELETON_WIZARD);
    ASSERT_EQ(wizards.size(), 2u);
    Run(2);
    ASSERT_EQ(wizards[1]->target, wizards[0]);
    cObject* leaderGoal = wizards[0]->target;
    EXPECT_EQ(Hit(wizards[0], 5.0f), 1);
    EXPECT_EQ(wizards[0]->GetState(), ENEMY_ACTING);
    ASSERT_GT(RunUntil([&] { return IsRemoved(wizards[0]); }), 0);
    EXPECT_EQ(wizards[1]->target, leaderGoal);
    EXPECT_EQ(scene.counters.skeletonDeaths, 0);
}

} // namespace
