// The hero's and the wife's life between orders: waiting and wandering, the walk home
// through the door, the portal jump, the speed trail, and what they do without a home or
// without the frames an animation needs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/steps.h"
#include "units/characters/character_kit.h"
#include "units/characters/hero.h"
#include "units/characters/play_once.h"
#include "units/characters/wife.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;
using unit_test::Place;

struct Characters : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddCharacterSheets(game);
        scene.SetMode(SCENE_PLAY);
        game.RandomState() = 777u;
    }
    cBuild* AddHome() { return scene.Home(CellCentre(3, 3)); }
    bool RunUntil(const std::function<bool()>& done, int ticks = 900)
    {
        // The condition is tested before the first tick, because a result above zero is what
        // counts as success from TicksUntil. The default of 900 ticks is 30 seconds.
        return done() || kiln_test::TicksUntil(scene, done, ticks) > 0;
    }
    // Every cell of a column blocked, cutting the grid in two.
    void Wall(int column)
    {
        for (int r = 0; r < 16; ++r)
            scene.grid.Block(column, r);
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
};

TEST_F(Characters, TheWaitingSpriteIsTheNextRandomValueModuloThree)
{
    cWife* wife = Place<cWife>(scene, "", CellCentre(8, 8));
    const char* keys[] = {"stand0", "hair0", "skovoroda0"};
    for (int i = 0; i < 6; ++i) {
        wife->SetState(WIFE_WANDERING);
        // This repeats one step of the game's generator in 32-bit arithmetic that wraps on
        // overflow. It is worked out after the change to wandering and just before the change to
        // waiting, so that no other draw comes between. A state of 777, for example, gives
        // 53666614, whose low 15 bits are 25398; that divides by three, so the key would be
        // "stand0".
        const uint32_t next = game.RandomState() * 69069u + 1u;
        wife->SetState(WIFE_WAITING);
        EXPECT_EQ(wife->GetSpriteName(), keys[(next & 0x7FFFu) % 3u]);
    }
    // The timer counts up to ten seconds, so a start at 5 leaves her five, while the hero starts
    // at 0 and waits the full ten.
    EXPECT_EQ(wife->wanderTimer, 5.0f) << "her first wandering lasts five seconds";
    EXPECT_EQ(Place<cHero>(scene, "", CellCentre(9, 9))->wanderTimer, 0.0f);
}

TEST_F(Characters, TheEndOfAWanderWalkIsNoArrivalAndEndsTheReroute)
{
    cHero* hero = Place<cHero>(scene, "", CellCentre(8, 8));
    std::vector<vec2> points = {hero->GetPosition(), CellCentre(9, 8)};
    // A null target makes this a wander walk, which has nobody to report an arrival for.
    hero->MoveAlongPath(points, nullptr, 0);
    hero->escapeFlag = 1;
    hero->wanderTimer = 10.0f;
    // Inputs recorded up to here are dropped, so the count below covers the walk alone.
    scene.inputs.clear();
    ASSERT_TRUE(RunUntil([&] { return hero->GetState() == HERO_WANDERING; }));
    EXPECT_EQ(scene.CountInputs(WIDMSG_MAN_ARRIVED), 0);
    EXPECT_EQ(hero->escapeFlag, 0);
}

TEST_F(Characters, WithoutAHomeTheIdleWalkReturnHomeAndPortalDoNothing)
{
    cHero* hero = Place<cHero>(scene, "", CellCentre(8, 8));
    hero->SetState(HERO_WANDERING);
    // 301 ticks are just past the ten seconds after which a hero with a home would set off for it.
    scene.Run(301);
    EXPECT_EQ(hero->GetState(), HERO_WANDERING);
    EXPECT_EQ(hero->target, nullptr);
    hero->ReturnHome();
    EXPECT_EQ(hero->GetState(), HERO_WANDERING);
}

TEST_F(Characters, TenSecondsWithoutATargetTheHeroWalksHomeThroughTheDoor)
{
    cBuild* home = AddHome();
    cHero* hero = Place<cHero>(scene, "", CellCentre(10, 3));
    hero->SetState(HERO_WANDERING);
    // 299 ticks are 9.97 seconds, one step short of the limit, and the two further ticks pass it.
    scene.Run(299);
    EXPECT_EQ(hero->target, nullptr);
    scene.Run(2);
    ASSERT_EQ(hero->target, home);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and ignores the direction digit.
    EXPECT_EQ(hero->GetSpriteName().rfind("walk", 0), 0u);
    ASSERT_TRUE(RunUntil([&] { return hero->doorPhase == 1; }));
    EXPECT_EQ(hero->GetState(), HERO_WALKING) << "gone through the door before arriving";
    ASSERT_TRUE(RunUntil([&] { return hero->IsInside(); }));
    // A hero inside the house takes no click, even at a point on his own figure.
    EXPECT_EQ(hero->HitTest(hero->GetPosition() + vec2(0.0f, 10.0f)), 0);
    // Sent out again, he shows halfway along his first segment.
    cObject* far = scene.Worker(CellCentre(14, 3));
    ASSERT_TRUE(scene.grid.MoveManTo(hero, far, 0));
    EXPECT_EQ(hero->GetSpriteName().rfind("run", 0), 0u);
    scene.Run(1);
    // The phase was 1 on the way in. It is -1 while he has set out but is not shown yet, and
    // becomes 0 once he appears, still moving.
    EXPECT_EQ(hero->doorPhase, -1);
    ASSERT_TRUE(RunUntil([&] { return hero->doorPhase == 0; }));
    EXPECT_TRUE(hero->mover.IsMoving());
}

TEST_F(Characters, CutOffFromHomeBothJumpThroughThePortal)
{
    cBuild* home = AddHome();
    cHero* hero = Place<cHero>(scene, "", CellCentre(12, 8));
    cWife* wife = Place<cWife>(scene, "", CellCentre(13, 8));
    // The wall at column 8 stands between the home at column 3 and the two at columns 12 and 13,
    // so no path leads home and ReturnHome has to use the portal.
    Wall(8);
    for (cCharacter* who : {static_cast<cCharacter*>(hero), static_cast<cCharacter*>(wife)}) {
        who->SetState(cCharacter::CHARACTER_WANDERING);
        who->ReturnHome();
        EXPECT_EQ(who->GetState(), cCharacter::CHARACTER_PORTAL);
        EXPECT_TRUE(IsPlaying(who->portalSprite));
    }
    // Just over a second is long enough for the jump and short enough to catch the portal still
    // playing at the place of arrival.
    scene.Run(31);
    for (cCharacter* who : {static_cast<cCharacter*>(hero), static_cast<cCharacter*>(wife)}) {
        EXPECT_EQ(who->GetState(), cCharacter::CHARACTER_WANDERING);
        EXPECT_EQ(who->GetPosition(), home->GetApproachPoints().front());
        EXPECT_TRUE(IsPlaying(who->portalSprite)) << "shown again where they arrive";
    }
    // With a way home a closed passage changes nothing.
    hero->ReturnHome();
    // The hero now stands on the home's side of the wall, so he must not enter the portal state
    // again.
    EXPECT_EQ(hero->GetState(), HERO_WANDERING);
}

TEST_F(Characters, AStateWaitingForAnAnimationThatCannotEndEndsAtOnceLoggedOnce)
{
    cHero* hero = Place<cHero>(scene, "", CellCentre(8, 8));
    // A looping animation never reaches an end. A hero who waited for this one to finish would be
    // stuck in the waiting state.
    hero->PlaySprite("run0", kiln::ANIM_LOOP_FORWARD);
    hero->sprites.erase("shawl0");
    kiln_test::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        hero->SetState(HERO_WANDERING);
        hero->SetState(HERO_WAITING);
        scene.FixedUpdate();
        EXPECT_EQ(hero->GetState(), HERO_WANDERING);
    }
    // Three rounds fail in the same way but leave one line, so a lasting lack of frames does not
    // flood the log.
    EXPECT_EQ(log.Count("cannot play to its end"), 1u);
}

TEST_F(Characters, UnderTheSpellRunningAndStrikingLeaveATrailAndWalkingDoesNot)
{
    AddHome();
    cHero* hero = Place<cHero>(scene, "", CellCentre(8, 8));
    cObject* goal = scene.Worker(CellCentre(14, 8));
    scene.SetSpell(0, true);
    ASSERT_TRUE(scene.grid.MoveManTo(hero, goal, 0));
    // The flag is worked out during the update, so each change of state, walk or spell needs a
    // tick before it is read.
    scene.FixedUpdate();
    EXPECT_TRUE(hero->ghostFlag);
    hero->SetState(HERO_STRIKING);
    scene.FixedUpdate();
    EXPECT_TRUE(hero->ghostFlag);
    std::vector<vec2> points = {hero->GetPosition(), CellCentre(8, 12)};
    hero->MoveAlongPath(points, nullptr, 0);
    scene.FixedUpdate();
    EXPECT_FALSE(hero->ghostFlag) << "a walk without a target";
    ASSERT_TRUE(scene.grid.MoveManTo(hero, goal, 0));
    scene.FixedUpdate();
    // The trail has to be back before the spell is switched off; otherwise the last check would
    // pass without showing that the end of the spell removes it.
    ASSERT_TRUE(hero->ghostFlag);
    scene.SetSpell(0, false);
    scene.FixedUpdate();
    EXPECT_FALSE(hero->ghostFlag);
}

TEST_F(Characters, TheirTargetsCountThemOnTheWayButTheHomeDoesNot)
{
    cBuild* home = AddHome();
    cWife* wife = Place<cWife>(scene, "", CellCentre(8, 8));
    cWorker* goal = scene.Worker(CellCentre(14, 8));
    ASSERT_TRUE(scene.grid.MoveManTo(wife, goal, 0));
    EXPECT_EQ(goal->counter, 1);
    // The new order must take her off the old target's count before she heads elsewhere, or that
    // worker would go on counting someone who is no longer coming.
    ASSERT_TRUE(scene.grid.MoveManTo(wife, home, 0));
    EXPECT_EQ(goal->counter, 0);
    EXPECT_EQ(home->counter, 0);
}

} // namespace
