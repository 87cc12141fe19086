/*
 * Exercises goblins and bandits on a long level, from the reading of their type names to whole
 * scenes of theft, engagement and flight. Units come from the scene's factory helpers; messages
 * then engage or strike them, and fixed steps let them choose targets and walk. A goblin's sprite
 * family decides its speed, and its damage decides whether it goes on stealing or runs. The
 * bandits' pace hangs on a global factor that all tests share, so it is put back after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/steps.h"
#include "units/base/level_controller.h"
#include "units/enemies/enemy_scene.h"
#include "units/messages/unit_messages.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;

struct Thieves : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddEnemySheets(game);
        // A fixed random state makes the draws of sprite and sound variants the same on each run.
        game.RandomState() = 20261219u;
        scene.SetMode(SCENE_PLAY);
    }
    // The factor is a global that outlives the fixture. Reset here, it returns to 1 even when a
    // fatal assertion cuts a test short.
    void TearDown() override { BanditSpeedFactor = 1.0f; }
    // Units covered in one second of walking a long straight path.
    float DistanceInOneSecond(cMan* walker)
    {
        // Measures the straight line between start and end, so a bend in the path would make the
        // result too small.
        const vec2 from = walker->GetPosition();
        scene.Run(30);
        return (walker->GetPosition() - from).Length();
    }

    unit_test::TestGame game;
    // Forty columns leave room for a second or more of walking in a straight line along one row.
    unit_test::EnemyScene scene{40, 16};
};

TEST_F(Thieves, GoblinKindComesAfterTheFirstUnderscore)
{
    // Everything after the first underscore has to match: "goblin_wood_x" yields "wood_x", which
    // is not "wood" and falls back to 2, just as a missing or an empty remainder does.
    const struct {
        const char* type;
        int kind;
    } cases[] = {
        {"goblin_wood", 0}, {"goblin_money", 2}, {"goblin", 2}, {"goblin_", 2}, {"goblin_wood_x", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(cGoblin::ResourceKindOf(c.type), c.kind) << c.type;
        // The same name goes through the unit's own setup, so the static function and the stored
        // kind cannot drift apart.
        EXPECT_EQ(scene.Goblin(c.type, CellCentre(2, 2))->resourceKind, c.kind) << c.type;
    }
}

TEST_F(Thieves, SetUpOfGoblinAndBandit)
{
    cGoblin* g = scene.Goblin("goblin_wood", CellCentre(2, 2));
    EXPECT_EQ(g->GetObjectType(), 117);
    EXPECT_TRUE(g->IsObjectType(116) && g->IsObjectType(12) && g->IsObjectType(10));
    // Four families of walk, bag, fear and protect with four variants each make 16, and the four
    // pick sheets bring it to 20.
    EXPECT_EQ(g->sprites.size(), 20u);
    EXPECT_EQ(g->iconOffset, vec2(12.0f, -5.0f));
    EXPECT_FLOAT_EQ(g->GetDamageLimit(), 10.0f);
    EXPECT_EQ(g->GetState(), ENEMY_CHOOSING);
    cBandit* b = scene.Bandit(CellCentre(4, 2));
    EXPECT_EQ(b->GetObjectType(), 118);
    EXPECT_EQ(b->iconOffset, vec2());
    EXPECT_FLOAT_EQ(b->GetDamageLimit(), 10.0f);
    EXPECT_EQ(b->GetState(), ENEMY_CHOOSING);
    EXPECT_EQ(b->HitTest(b->GetPosition()), 0);
    EXPECT_EQ(b->CanStartWork(), 0);
    // The mode has to change before the unit is made, since setup depends on it: in the editor the
    // bandit gets a sprite to show and stays in its initial state, while in play it begins by
    // choosing.
    scene.SetMode(SCENE_EDITOR);
    cBandit* shown = scene.Bandit(CellCentre(6, 2));
    EXPECT_EQ(shown->GetSpriteName(), "fear0");
    EXPECT_NE(shown->GetSprite(), nullptr);
    EXPECT_EQ(shown->GetState(), STATE_INITIAL);
}

TEST_F(Thieves, GoblinSpeedBySpriteKey)
{
    // The family in front of the digit decides, so walk0 and walk3 agree. A key outside walk, bag
    // and fear, the empty one included, gets 100.
    const struct {
        const char* key;
        float speed;
    } cases[] = {{"walk0", 45.0f},  {"walk3", 45.0f},     {"bag1", 35.0f}, {"fear2", 200.0f},
                 {"pick0", 100.0f}, {"protect1", 100.0f}, {"", 100.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(cGoblin::WalkSpeedOf(c.key), c.speed) << c.key;
}

TEST_F(Thieves, GoblinAsksForAHeroAndHoldsNoPlace)
{
    cGoblin* g = scene.Goblin("goblin_wood", CellCentre(2, 2));
    EXPECT_EQ(g->CanStartWork(), 6);
    // This hero is a local that is never added to the scene, so the scene's pointer to it is
    // cleared again as soon as the check is done.
    cMan hero(&scene);
    scene.heroUnit = &hero;
    EXPECT_EQ(g->CanStartWork(), 0);
    scene.heroUnit = nullptr;
    cSource* tree = scene.Source("tree00_1", CellCentre(10, 10));
    tree->goblinHere = true;
    // Taken before the goblin targets the tree, to show that its claim uses up none of the places
    // meant for workers.
    const int free = tree->GetFreePlaces();
    g->SetTarget(tree, 0);
    EXPECT_EQ(tree->GetFreePlaces(), free);
    // Letting go of the target is what clears the mark on the old source; the mark was set by hand
    // above.
    g->SetTarget(nullptr, 0);
    EXPECT_FALSE(tree->goblinHere);
    EXPECT_EQ(scene.CountInputs(WIDMSG_TARGET_CHANGED), 0);
}

// The search follows scene order and does not skip the asker. The goblin was made before the
// worker, so it hides the worker for as long as it targets the same tree.
TEST_F(Thieves, FindManTargetingTakesTheFirstWalkerOfTheUnitLayer)
{
    cSource* tree = scene.Source("tree00_1", CellCentre(10, 10));
    cGoblin* g = scene.Goblin("goblin_wood", CellCentre(2, 2));
    EXPECT_EQ(g->FindManTargeting(tree), nullptr);
    cWorker* w = scene.Worker(CellCentre(3, 3));
    w->target = tree;
    g->target = tree;
    EXPECT_EQ(g->FindManTargeting(tree), g) << "the goblin itself counts, and it comes first";
    g->target = nullptr;
    EXPECT_EQ(g->FindManTargeting(tree), w);
    w->target = nullptr;
}

TEST_F(Thieves, EngagedGoblinShieldsItselfAndBeatenRunsHomeInFright)
{
    cBaseEnemy* camp = scene.Camp("goblin_wood", "", CellCentre(2, 12));
    cSource* tree = scene.Source("tree00_1", CellCentre(20, 4));
    cGoblin* g = scene.Goblin("goblin_wood", CellCentre(10, 4));
    // The camp gives the beaten goblin a place to run to; without a home it would leave the level
    // instead.
    g->home = camp;
    // The first step is where the goblin chooses, and the tree is the one source on the level.
    scene.FixedUpdate();
    ASSERT_EQ(g->target, tree);
    cMan hero(&scene);
    hero.SetPosition(CellCentre(12, 4));
    g->OnMessage(UNITMSG_ENGAGE, ToParam<cObject>(&hero));
    EXPECT_EQ(g->GetState(), ENEMY_ENGAGED);
    EXPECT_EQ(g->GetSpriteName(), "protect0");
    // Worth half the goblin's limit of 10: the first strike leaves it engaged with the answer 0,
    // the second reaches the limit and answers 1.
    DamageRecord strike{&hero, 5.0f};
    EXPECT_EQ(g->OnMessage(UNITMSG_DAMAGE, ToParam(&strike)), 0);
    EXPECT_EQ(g->GetState(), ENEMY_ENGAGED);
    const uint32_t seed = game.RandomState();
    EXPECT_EQ(g->OnMessage(UNITMSG_DAMAGE, ToParam(&strike)), 1);
    EXPECT_NE(game.RandomState(), seed) << "the scream draws its variant";
    EXPECT_EQ(g->target, camp);
    EXPECT_EQ(g->GetState(), ENEMY_WALKING);
    EXPECT_EQ(g->GetSpriteName().substr(0, 4), "fear");
    // This is the speed of the fear family, so the new sprite and the new speed have to be set
    // together.
    EXPECT_FLOAT_EQ(g->mover.speed, 200.0f);
    // Hit again while beaten: it runs home again.
    scene.Run(3);
    EXPECT_EQ(g->OnMessage(UNITMSG_DAMAGE, ToParam(&strike)), 1);
    EXPECT_EQ(g->target, camp);
    EXPECT_FLOAT_EQ(g->mover.speed, 200.0f);
}

TEST_F(Thieves, BeatenGoblinWithoutAWayHomeLeavesTheLevel)
{
    cGoblin* g = scene.Goblin("goblin_wood", CellCentre(10, 4));
    g->OnMessage(UNITMSG_ENGAGE, ToParam<cObject>(nullptr));
    // The whole limit in one blow. No camp exists and home is unset, so there is no target for the
    // flight and the goblin is listed for removal, once.
    DamageRecord strike{nullptr, 10.0f};
    EXPECT_EQ(g->OnMessage(UNITMSG_DAMAGE, ToParam(&strike)), 1);
    EXPECT_EQ(std::count(scene.removalList.begin(), scene.removalList.end(), g), 1);
}

TEST_F(Thieves, AfterAnEngagementTheGoblinLeavesItsOwnSourceForAnother)
{
    cSource* first = scene.Source("tree00_1", CellCentre(14, 4));
    cSource* second = scene.Source("tree00_1", CellCentre(20, 10));
    cGoblin* g = scene.Goblin("goblin_wood", CellCentre(10, 4));
    scene.FixedUpdate();
    ASSERT_EQ(g->target, first);
    g->OnMessage(UNITMSG_ENGAGE, ToParam<cObject>(nullptr));
    // A hit is needed to start the four seconds, since an engagement without one does not time
    // out. At 1 of 10 it does not beat the goblin.
    DamageRecord strike{nullptr, 1.0f};
    g->OnMessage(UNITMSG_DAMAGE, ToParam(&strike));
    const int ended = kiln_test::TicksUntil(
        scene, [g] { return g->GetState() != ENEMY_ENGAGED; }, 200);
    // Four seconds at 30 steps each are 120; the margin of 2 takes up the rounding of the summed
    // step times.
    EXPECT_NEAR(ended, 120, 2) << "4 s after the hit";
    scene.FixedUpdate();
    EXPECT_EQ(g->target, second) << "it still held the first, so it counted as taken";
}

// The stored speeds differ, 35 for the leader and 37 for the follower, yet both cover 35 * 1.35 =
// 47.25 units a second. The follower's animation factor makes up for it: 35 / 37 * 1.35 is about
// 1.277, and 37 times that is 47.25 again.
TEST_F(Thieves, BanditsWalkAtThirtyFiveTimesTheFactorLeaderAndFollower)
{
    BanditSpeedFactor = 1.35f;
    auto* point = static_cast<cWayPoint*>(scene.CreateObject(UNIT_WAYPOINT, 0));
    point->SetPosition(CellCentre(38, 2));
    cBandit* leader = scene.Bandit(CellCentre(6, 2));
    cBandit* follower = scene.Bandit(CellCentre(2, 2));
    ASSERT_TRUE(scene.grid.MoveManTo(leader, point, 0));
    ASSERT_TRUE(scene.grid.MoveManTo(follower, leader, 0));
    EXPECT_FLOAT_EQ(leader->mover.speed, 35.0f);
    EXPECT_FLOAT_EQ(follower->mover.speed, 37.0f);
    EXPECT_FLOAT_EQ(leader->GetAnimationSpeed(), 1.35f);
    EXPECT_NEAR(follower->GetAnimationSpeed(), 35.0f / 37.0f * 1.35f, 1e-5f);
    // Has to be read before the leader is measured, because that measurement runs the scene and
    // moves both bandits during the same second.
    const vec2 followerFrom = follower->GetPosition();
    EXPECT_NEAR(DistanceInOneSecond(leader), 47.25f, 0.05f);
    EXPECT_NEAR((follower->GetPosition() - followerFrom).Length(), 47.25f, 0.05f);
}

} // namespace
