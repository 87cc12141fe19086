/*
 * Exercises the behaviour that walking enemies share, through a bare subclass on a small level
 * with a grid that records what it is asked to draw. A test adds enemies at chosen cells, sends
 * them damage and engagement as messages, advances the scene in fixed steps of a thirtieth of a
 * second and reads back state, damage, target or drawing. Damage builds up to a limit and ends in
 * the beaten condition, which in turn decides the life bar and the marker. Target choice is tested
 * from its parts, the claim check and the sorting, up to the full choice with its path search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/base/game_link.h"
#include "scene/effects/animated_sprite.h"
#include "units/enemies/enemy.h"
#include "units/messages/unit_messages.h"
#include "units/support/unit_scene.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;

// An enemy of the base alone, with the limit a subclass would set and a dying switch.
class Brute : public cEnemy
{
  public:
    explicit Brute(cBaseWidget* owner) : cEnemy(owner) {}
    // The switch is separate from the state, so a test that wants a dying enemy sets both this and
    // ENEMY_DYING.
    bool IsDying() const override { return dying; }
    bool dying = false;
};

// The grid stand-in, keeping every life bar it is asked to draw.
class BarGrid : public unit_test::UnitGrid
{
  public:
    using UnitGrid::UnitGrid;
    // The position is dropped and the fractions pile up over calls, so a reader has to clear the
    // list before the draw it wants to measure.
    void DrawProgressBar(const vec2&, float fraction) override { bars.push_back(fraction); }
    AnimatedSprite* GetCounterIcon() override { return &mark; }
    std::vector<float> bars;
    AnimatedSprite mark;
};

struct Enemies : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        game.AddSheet("brute", 2, 10.0f);
        game.AddSheet("target", 1, 0.0f);
        bars.mark.info = SceneSpriteLookup("target");
        // One frame is enough for a marker that can be drawn; its texture is what MarkerDrawn
        // later searches the batch for.
        bars.mark.counter.count = 1;
        scene.services = &bars;
        scene.SetMode(SCENE_PLAY);
    }
    Brute* AddBrute(vec2 at, float limit = 10.0f)
    {
        auto* b = new Brute(&scene);
        scene.AddObject(b, 0);
        b->SetPosition(at);
        b->SetType("brute");
        b->AddSprite("walk0", "brute");
        b->SetSprite("walk0");
        // The work duration doubles as the damage limit: with the default of 10, two default hits
        // of 5 beat the enemy.
        b->SetWorkDuration(limit);
        return b;
    }
    cMan* AddHero(vec2 at)
    {
        auto* hero = new cMan(&scene);
        scene.AddObject(hero, 0);
        hero->SetPosition(at);
        scene.heroUnit = hero;
        return hero;
    }
    // Returns the enemy's answer to the message, 1 once it is beaten and 0 otherwise. The record
    // lives on this stack frame, so it is valid just for the duration of the call.
    int Hit(cEnemy* e, float damage = 5.0f)
    {
        DamageRecord hit{nullptr, damage};
        return e->OnMessage(UNITMSG_DAMAGE, ToParam(&hit));
    }
    void Engage(cEnemy* e) { e->OnMessage(UNITMSG_ENGAGE, ToParam<cObject>(nullptr)); }
    std::vector<float> BarsDrawn(cEnemy* e)
    {
        // Cleared first, so the result holds the bars of this one draw and an empty list means
        // that no bar was drawn.
        bars.bars.clear();
        e->Draw();
        return bars.bars;
    }

    // Whether drawing the enemy puts the hero's target marker into the batch.
    bool MarkerDrawn(cEnemy* e)
    {
        // Without this, a marker left by an earlier draw would be found again and a hidden marker
        // would pass for a drawn one.
        scene.batch.Clear();
        e->Draw();
        for (int i = 0; i < scene.batch.CommandCount(); ++i)
            if (scene.batch.Command(i).texture == bars.mark.info.texture)
                return true;
        return false;
    }

    // The order of these members matters: the grid takes the address of the scene, so the scene
    // has to be built before it.
    unit_test::TestGame game;
    unit_test::UnitScene scene;
    BarGrid bars{&scene, 20, 16};
};

TEST_F(Enemies, SetUpAsAWalkingEnemyOfTheUnitLayer)
{
    Brute* b = AddBrute(CellCentre(5, 5));
    EXPECT_EQ(b->GetObjectType(), 116);
    // The enemy answers to several type numbers besides its own 116, so a search by one of the
    // wider types finds it too.
    for (int kind : {1, 10, 12, 116})
        EXPECT_TRUE(b->IsObjectType(kind)) << kind;
    EXPECT_FALSE(b->IsObjectType(104));
    EXPECT_EQ(b->layer, 6);
    EXPECT_EQ(b->GetFreePlaces(), 100);
    EXPECT_FLOAT_EQ(b->GetReachRadius(), 50.0f);
    EXPECT_TRUE(b->fresh);
    EXPECT_EQ(b->home, nullptr);
    EXPECT_EQ(b->CanStartWork(), 0);
}

// One row of the damage table. The answers are compared as a whole list, so there must be exactly
// one for each hit.
struct DamageCase {
    const char* name;
    float limit;
    std::vector<float> hits;
    std::vector<int> answers;
    // Damage is capped at the limit: a hit of 5 against a limit of 4 leaves 4, not 5.
    float damageAfter;
    bool beatenBefore;
    bool beatenAfter;
};

// A limit of 0 is the edge case: the enemy counts as beaten before any hit, and the first hit
// already answers 1 while the damage stays 0.
TEST_F(Enemies, DamageAddsUpToTheLimitAndAnswersOnceBeaten)
{
    const DamageCase cases[] = {
        {"limit 10, one hit", 10.0f, {5.0f}, {0}, 5.0f, false, false},
        {"limit 10, two hits", 10.0f, {5.0f, 5.0f}, {0, 1}, 10.0f, false, true},
        {"limit 10, hit again", 10.0f, {5.0f, 5.0f, 5.0f}, {0, 1, 1}, 10.0f, false, true},
        {"limit 4, one strike", 4.0f, {5.0f}, {1}, 4.0f, false, true},
        {"limit 0", 0.0f, {5.0f}, {1}, 0.0f, true, true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Brute* b = AddBrute(CellCentre(5, 5), c.limit);
        EXPECT_EQ(b->IsBeaten(), c.beatenBefore);
        std::vector<int> answers;
        for (float h : c.hits)
            answers.push_back(Hit(b, h));
        EXPECT_EQ(answers, c.answers);
        EXPECT_FLOAT_EQ(b->GetDamage(), c.damageAfter);
        EXPECT_EQ(b->IsBeaten(), c.beatenAfter);
    }
}

TEST_F(Enemies, RemovedOrDyingEnemiesTakeNoHitAndNoEngagement)
{
    Brute* dying = AddBrute(CellCentre(5, 5));
    dying->dying = true;
    dying->SetState(ENEMY_DYING);
    Brute* listed = AddBrute(CellCentre(8, 5));
    // Removal is deferred: the enemy is put on a list and the object still exists, which is why it
    // can be hit and asked for its state below.
    scene.RemoveObject(listed);
    for (Brute* b : {dying, listed}) {
        const int before = b->GetState();
        // A hit of 20 is twice the limit, so it would beat either enemy if it were taken at all.
        EXPECT_EQ(Hit(b, 20.0f), 0);
        EXPECT_FLOAT_EQ(b->GetDamage(), 0.0f);
        Engage(b);
        EXPECT_EQ(b->GetState(), before);
    }
}

// At 30 steps a second the four seconds are 120 steps. The second hit comes 90 steps after the
// first, and 118 steps later 208 have passed since the first but 118 since the second, so an
// engagement still running proves the restart.
TEST_F(Enemies, EngagementHoldsUntilFourSecondsAfterTheLastHit)
{
    Brute* b = AddBrute(CellCentre(5, 5));
    scene.FixedUpdate();
    EXPECT_EQ(b->GetState(), ENEMY_CHOOSING);
    Engage(b);
    EXPECT_EQ(b->GetState(), ENEMY_ENGAGED);
    scene.Run(300);
    EXPECT_EQ(b->GetState(), ENEMY_ENGAGED) << "never hit: no timeout";
    Hit(b);
    scene.Run(90);
    // The two hits add up to 6, below the limit of 10, so the enemy is not beaten and the timeout
    // alone can end the engagement.
    Hit(b, 1.0f);
    scene.Run(118);
    EXPECT_EQ(b->GetState(), ENEMY_ENGAGED) << "a further hit restarts the four seconds";
    int more = 0;
    // The bound of 10 keeps the loop from running for ever if the engagement does not end.
    while (b->GetState() == ENEMY_ENGAGED && more < 10) {
        scene.FixedUpdate();
        ++more;
    }
    EXPECT_LE(more, 3) << "4 s after the last hit, give or take the float sum of the steps";
    EXPECT_EQ(b->GetState(), ENEMY_CHOOSING);
}

// The enemy is never hit here, so the timeout cannot be what ends the engagement; the hero's
// change of target is.
TEST_F(Enemies, HeroTargetingAnotherEndsTheEngagementAtTheNextStep)
{
    Brute* b = AddBrute(CellCentre(5, 5));
    Brute* other = AddBrute(CellCentre(9, 5));
    cMan* hero = AddHero(CellCentre(2, 2));
    hero->target = b;
    Engage(b);
    scene.Run(200);
    EXPECT_EQ(b->GetState(), ENEMY_ENGAGED);
    hero->target = other;
    scene.FixedUpdate();
    EXPECT_EQ(b->GetState(), ENEMY_CHOOSING);
}

// The fraction is the limit less the damage, divided by the limit: (10 - 5) / 10 gives 0.5. A bar
// needs the enemy to be engaged or hurt, and being beaten hides it.
TEST_F(Enemies, LifeBarShowsTheShareOfLifeLeft)
{
    Brute* b = AddBrute(CellCentre(5, 5));
    EXPECT_TRUE(BarsDrawn(b).empty());
    Engage(b);
    EXPECT_EQ(BarsDrawn(b), std::vector<float>{1.0f}) << "engaged, before any hit";
    Hit(b);
    EXPECT_EQ(BarsDrawn(b), std::vector<float>{0.5f});
    b->SetState(ENEMY_CHOOSING);
    EXPECT_EQ(BarsDrawn(b), std::vector<float>{0.5f}) << "hurt, not beaten";
    Hit(b);
    EXPECT_TRUE(BarsDrawn(b).empty()) << "beaten";
    // Such an enemy is beaten from the start, and a share of a zero limit could not be computed.
    Brute* unhurtable = AddBrute(CellCentre(9, 5), 0.0f);
    Engage(unhurtable);
    EXPECT_TRUE(BarsDrawn(unhurtable).empty()) << "a limit of 0 has no bar";
}

TEST_F(Enemies, MarkerOnlyOverTheHerosTargetBeforeTheFight)
{
    Brute* b = AddBrute(CellCentre(5, 5));
    EXPECT_FALSE(MarkerDrawn(b)) << "no hero";
    cMan* hero = AddHero(CellCentre(2, 2));
    EXPECT_FALSE(MarkerDrawn(b)) << "the hero targets nothing";
    hero->target = b;
    // Walking is a state before the fight, so being the hero's target is enough for the marker;
    // engagement and defeat each take it away below although the target stays.
    b->SetState(ENEMY_WALKING);
    EXPECT_TRUE(MarkerDrawn(b));
    Engage(b);
    EXPECT_FALSE(MarkerDrawn(b)) << "engaged";
    b->SetState(ENEMY_CHOOSING);
    Hit(b, 10.0f);
    EXPECT_FALSE(MarkerDrawn(b)) << "beaten";
    hero->target = nullptr;
}

TEST_F(Enemies, HeroTargetCannotBeClickedAgain)
{
    Brute* b = AddBrute(CellCentre(5, 5));
    const vec2 inside = b->GetPosition() + vec2(0.0f, 10.0f);
    // Proves that the point lies on the enemy, so the 0 further down can come from nothing but the
    // hero's targeting.
    ASSERT_EQ(b->HitTest(inside), 1);
    cMan* hero = AddHero(CellCentre(2, 2));
    hero->target = b;
    EXPECT_EQ(b->HitTest(inside), 0);
    hero->target = nullptr;
    EXPECT_EQ(b->HitTest(inside), 1);
}

TEST_F(Enemies, TargetTakenOnlyByAnotherEnemy)
{
    Brute* a = AddBrute(CellCentre(5, 5));
    Brute* b = AddBrute(CellCentre(9, 5));
    cSource* tree = scene.Source("tree00_1", CellCentre(12, 8));
    a->target = tree;
    // The question is whether somebody else holds the target, so the asker's own claim does not
    // count.
    EXPECT_FALSE(a->IsTargetTaken(tree));
    EXPECT_TRUE(b->IsTargetTaken(tree));
    cWorker* w = scene.Worker(CellCentre(1, 1));
    w->target = b;
    EXPECT_FALSE(a->IsTargetTaken(b)) << "workers are no enemies";
    a->target = nullptr;
}

// East and west both stand three columns away, so their order in the result shows that the sort
// keeps equal distances in the order of the list it was given.
TEST_F(Enemies, CandidatesNearestFirstTiesInSceneOrder)
{
    Brute* e = AddBrute(CellCentre(5, 5));
    Brute* far = AddBrute(CellCentre(5, 11));
    Brute* east = AddBrute(CellCentre(8, 5));
    Brute* west = AddBrute(CellCentre(2, 5));
    ObjectList candidates{far, east, west};
    e->SortByDistance(candidates);
    EXPECT_EQ(candidates, (ObjectList{east, west, far}));
    candidates = {far, west, east};
    e->SortByDistance(candidates);
    EXPECT_EQ(candidates, (ObjectList{west, east, far}));
}

TEST_F(Enemies, ChoiceTakesTheNearestReachableAndFailsFreshToRemoval)
{
    // Blocks column 6 over all 16 rows. The enemy at column 7 is nearer, two cells against four,
    // but no path leads to it, so the choice falls on the one at column 1.
    for (int r = 0; r < 16; ++r)
        bars.SetCellBlocked(6, r, 1);
    Brute* e = AddBrute(CellCentre(5, 5));
    Brute* acrossTheWall = AddBrute(CellCentre(7, 5));
    Brute* open = AddBrute(CellCentre(1, 5));
    EXPECT_TRUE(e->ChooseTarget({open, acrossTheWall}));
    EXPECT_EQ(e->target, open);
    EXPECT_FALSE(e->fresh);
    EXPECT_EQ(e->GetState(), ENEMY_WALKING);

    // Stands beyond the wall from its one candidate. It is still fresh, having never found a
    // target, so the failed choice puts it on the removal list, and exactly once.
    Brute* lost = AddBrute(CellCentre(12, 10));
    EXPECT_FALSE(lost->ChooseTarget({open}));
    EXPECT_EQ(std::count(scene.removalList.begin(), scene.removalList.end(), lost), 1);
}

// Half a second is 15 steps. The first step starts the timer, so it fires at 1 + 15 = 16; starting
// again costs another step, which gives 16 + 1 + 15 = 32, and the next one at 48 lies beyond the
// loop.
TEST_F(Enemies, PeriodicTimerFiresOnePeriodAfterTheFirstStepThenEveryPeriodPlusOne)
{
    kiln::Tween timer{0.0f, 1.0f};
    std::vector<int> fired;
    for (int i = 1; i <= 40; ++i)
        if (cEnemy::StepPeriodic(timer, 0.5f))
            fired.push_back(i);
    EXPECT_EQ(fired, (std::vector<int>{16, 32}));
}

} // namespace
