#include <gtest/gtest.h>

#include <string>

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
        game.RandomState() = 20261219u;
        scene.SetMode(SCENE_PLAY);
    }
    void TearDown() override { BanditSpeedFactor = 1.0f; }
    // Units covered in one second of walking a long straight path.
    float DistanceInOneSecond(cMan* walker)
    {
        const vec2 from = walker->GetPosition();
        scene.Run(30);
        return (walker->GetPosition() - from).Length();
    }

    unit_test::TestGame game;
    unit_test::EnemyScene scene{40, 16};
};

TEST_F(Thieves, GoblinKindComesAfterTheFirstUnderscore)
{
    const struct {
        const char* type;
        int kind;
    } cases[] = {
        {"goblin_wood", 0}, {"goblin_money", 2}, {"goblin", 2}, {"goblin_", 2}, {"goblin_wood_x", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(cGoblin::ResourceKindOf(c.type), c.kind) << c.type;
        EXPECT_EQ(scene.Goblin(c.type, CellCentre(2, 2))->resourceKind, c.kind) << c.type;
    }
}

TEST_F(Thieves, SetUpOfGoblinAndBandit)
{
    cGoblin* g = scene.Goblin("goblin_wood", CellCentre(2, 2));
    EXPECT_EQ(g->GetObjectType(), 117);
    EXPECT_TRUE(g->IsObjectType(116) && g->IsObjectType(12) && g->IsObjectType(10));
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
    scene.SetMode(SCENE_EDITOR);
    cBandit* shown = scene.Bandit(CellCentre(6, 2));
    EXPECT_EQ(shown->GetSpriteName(), "fear0");
    EXPECT_NE(shown->GetSprite(), nullptr);
    EXPECT_EQ(shown->GetState(), STATE_INITIAL);
}

TEST_F(Thieves, GoblinSpeedBySpriteKey)
{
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
    cMan hero(&scene);
    scene.heroUnit = &hero;
    EXPECT_EQ(g->CanStartWork(), 0);
    scene.heroUnit = nullptr;
    cSource* tree = scene.Source("tree00_1", CellCentre(10, 10));
    tree->goblinHere = true;
    const int free = tree->GetFreePlaces();
    g->SetTarget(tree, 0);
    EXPECT_EQ(tree->GetFreePlaces(), free);
    g->SetTarget(nullptr, 0);
    EXPECT_FALSE(tree->goblinHere);
    EXPECT_EQ(scene.CountInputs(WIDMSG_TARGET_CHANGED), 0);
}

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
    const vec2 followerFrom = follower->GetPosition();
    EXPECT_NEAR(DistanceInOneSecond(leader), 47.25f, 0.05f);
    EXPECT_NEAR((follower->GetPosition() - followerFrom).Length(), 47.25f, 0.05f);
}

} // namespace
