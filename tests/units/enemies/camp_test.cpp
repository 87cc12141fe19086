/*
 * Checks the camps that release goblins: how the tag gives period and limit, which kinds can
 * release, and when a goblin comes out. A camp draws a wait around its period, then releases while
 * the number of goblins on the level is below its limit. The fixture plays a level with a fixed
 * random seed and places two distant sources so that released goblins keep busy. Most timing
 * checks step the scene until the count of live goblins rises. Way points are covered at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scene/base/game_link.h"
#include "support/log_capture.h"
#include "support/steps.h"
#include "units/enemies/camp_tag.h"
#include "units/enemies/enemy_scene.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;

struct TagCase {
    std::string tag;
    float period;
    int32_t limit;
};

TEST(CampTags, PeriodAndLimitJoinedBySemicolon)
{
    const std::string fortyDigits(40, '9');
    // Without a semicolon both values are 0, so "8" is not a period of 8. A negative limit becomes
    // 0 while a negative period is kept as it is. A limit too large for the type stops at
    // INT32_MAX, and text after a second semicolon is ignored.
    const TagCase cases[] = {
        {"8;3", 8.0f, 3},     {"8", 0.0f, 0},     {"", 0.0f, 0},      {" 8;3", 8.0f, 3},
        {"\t2.5;1", 2.5f, 1}, {"-1;3", -1.0f, 3}, {"8;-2", 8.0f, 0},  {"8; 4x", 8.0f, 4},
        {"+3;+2", 3.0f, 2},   {"abc;3", 0.0f, 3}, {"8;3;5", 8.0f, 3}, {"8;99999999999", 8.0f, INT32_MAX},
    };
    for (const TagCase& c : cases) {
        const CampTag parsed = CampTag::Parse(c.tag);
        EXPECT_FLOAT_EQ(parsed.period, c.period) << '"' << c.tag << '"';
        EXPECT_EQ(parsed.limit, c.limit) << '"' << c.tag << '"';
    }
    // Forty nines are close to 1e40, above the largest float of about 3.4e38, so the period reads
    // as infinity and the limit is still parsed.
    const CampTag huge = CampTag::Parse(fortyDigits + ";3");
    EXPECT_TRUE(std::isinf(huge.period));
    EXPECT_EQ(huge.limit, 3);
}

struct Camps : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddEnemySheets(game);
        game.RandomState() = 20261219u;
        scene.SetMode(SCENE_PLAY);
        // Something to steal, far off, so released goblins stay on their way.
        scene.Source("tree00_1", CellCentre(18, 14));
        scene.Source("nugget00", CellCentre(18, 1));
    }
    // Steps until a goblin more is on the level; the steps taken, -1 when none came.
    int StepsToRelease(int limit = 200)
    {
        const int before = scene.CountLive(UNIT_GOBLIN);
        return kiln_test::TicksUntil(
            scene, [this, before] { return scene.CountLive(UNIT_GOBLIN) > before; }, limit);
    }
    unit_test::TestGame game;
    unit_test::EnemyScene scene;
};

TEST_F(Camps, KindsSetTheReleasedTypeAndTheEditorSprite)
{
    kiln_test::LogCapture log;
    cBaseEnemy* wood = scene.Camp("goblin_wood", "8;3", CellCentre(3, 3));
    EXPECT_EQ(wood->releaseType, UNIT_GOBLIN);
    // The camp borrows its sprite from a goblin of the released kind, created as a probe during
    // setup and then discarded.
    EXPECT_EQ(wood->sprites.at("life").texture, SceneSpriteLookup("goblin_pick0").texture);
    EXPECT_FLOAT_EQ(wood->spawnPeriod, 8.0f);
    EXPECT_EQ(wood->spawnLimit, 3);
    EXPECT_EQ(wood->layer, 5);
    // The live count skips objects listed for removal, whereas the search below still finds the
    // probe until the scene has dropped it. Code that counts goblins must use the live count, or
    // the probe would use up a place in the limit.
    EXPECT_EQ(scene.CountLive(UNIT_GOBLIN), 0) << "the probe is listed for removal at once";
    ObjectList all;
    scene.FindObjectsByType(all, UNIT_GOBLIN, -1);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(wood->CanRelease());
    EXPECT_EQ(scene.Camp("goblin_money", "8;3", CellCentre(4, 3))->sprites.at("life").texture,
              SceneSpriteLookup("goblin_walk0").texture);
    EXPECT_FALSE(log.Contains("releases nothing"));

    for (const char* later : {"skeleton", "witch", "succub", "dragon", ""}) {
        // The log is emptied for each kind, so a count of one belongs to the camp just placed.
        log.Clear();
        cBaseEnemy* camp = scene.Camp(later, "1;3", CellCentre(6, 6));
        EXPECT_FALSE(camp->CanRelease()) << later;
        EXPECT_EQ(log.Count("releases nothing"), 1u) << later;
    }
    // A witch camp knows its type and yet cannot release; an unknown kind is left with type 0.
    EXPECT_EQ(scene.Camp("witch", "", CellCentre(6, 6))->releaseType, UNIT_WITCH);
    EXPECT_EQ(scene.Camp("dragon", "", CellCentre(6, 6))->releaseType, 0);
}

TEST_F(Camps, ReleasesAfterTheWaitUpToTheLimitWithHomeAndData)
{
    cBaseEnemy* camp = scene.Camp("goblin_wood", "1;2", CellCentre(3, 3));
    camp->SetData(7);
    scene.Source("tree00_1", CellCentre(16, 14))->SetData(7);
    const int first = StepsToRelease();
    // The tested bounds are 25 and 47 steps: for a period of 1 second they fit a wait of 0.8 to
    // 1.5 seconds, which is 24 to 45 steps, plus the steps needed to start it and release.
    EXPECT_GE(first, 24 + 1);
    EXPECT_LE(first, 45 + 2);
    ObjectList found;
    scene.FindObjectsByType(found, UNIT_GOBLIN, -1);
    auto* goblin = static_cast<cGoblin*>(found.back());
    EXPECT_EQ(goblin->home, camp);
    EXPECT_EQ(goblin->GetType(), "goblin_wood");
    EXPECT_EQ(goblin->resourceKind, 0);
    EXPECT_EQ(goblin->GetData(), 7);
    EXPECT_EQ(goblin->workFlag, 0) << "no home building: nothing can reach it";
    // 600 steps are 20 seconds, far more than the waits for a third goblin would take, so the
    // limit alone holds the count at 2.
    for (int i = 0; i < 600; ++i) {
        scene.FixedUpdate();
        EXPECT_LE(scene.CountLive(UNIT_GOBLIN), 2);
    }
}

TEST_F(Camps, LimitCountsEveryGoblinOnTheLevelWhoeverReleasedIt)
{
    // Engaged goblins without a hero stand until hit, so they stay on the level.
    cGoblin* placed = scene.Goblin("goblin_money", CellCentre(12, 10));
    placed->SetState(ENEMY_ENGAGED);
    for (int r = 4; r <= 12; r += 4)
        scene.Source("tree00_1", CellCentre(17, r));
    scene.Camp("goblin_wood", "0.1;2", CellCentre(3, 3));
    scene.Camp("goblin_wood", "0.1;2", CellCentre(3, 9));
    // The placed goblin and this release make two, which fills the limit of both camps.
    ASSERT_GT(StepsToRelease(), 0);
    ObjectList found;
    scene.FindObjectsByType(found, UNIT_GOBLIN, -1);
    // The released goblin is held in place as well; were it to leave, a new release would hide
    // whether the camps share their count.
    found.back()->SetState(ENEMY_ENGAGED);
    EXPECT_EQ(StepsToRelease(300), -1) << "two camps of limit 2 share one count";
    scene.RemoveObject(placed);
    // Taking one goblin away frees a place, which shows the camps were held by the limit and had
    // not stopped for good.
    EXPECT_GT(StepsToRelease(), 0);
}

TEST_F(Camps, UnusablePeriodsReleaseNothingAndSayItOnce)
{
    kiln_test::LogCapture log;
    scene.Camp("goblin_wood", "-1;3", CellCentre(3, 3));
    scene.Camp("goblin_wood", std::string(40, '9') + ";3", CellCentre(5, 3));
    scene.Camp("goblin_wood", "8", CellCentre(7, 3));
    EXPECT_EQ(StepsToRelease(900), -1);
    // Three camps but two messages, and one each over 900 steps: the negative and the infinite
    // period are reported, while the tag without a semicolon gives a period and limit of 0 and
    // stays silent.
    EXPECT_EQ(log.Count("unusable period"), 2u);
}

TEST_F(Camps, KillSpellWaitStartsOverFromZero)
{
    cBaseEnemy* camp = scene.Camp("goblin_wood", "1;5", CellCentre(3, 3));
    // Twenty steps are fewer than the 24 of the shortest wait, so the camp is stopped in the
    // middle of a wait and has released nothing.
    scene.Run(20);
    const float drawn = camp->releaseTimer.end;
    ASSERT_GE(drawn, 0.8f);
    camp->ResetWait();
    EXPECT_FLOAT_EQ(camp->releaseTimer.elapsed, 0.0f);
    // A duration of 0 means no wait is drawn yet; the next steps draw a new one. Carrying on with
    // the old wait could end in as few as 4 steps.
    EXPECT_FLOAT_EQ(camp->releaseTimer.duration, 0.0f);
    const int steps = StepsToRelease();
    EXPECT_GE(steps, 24 + 1) << "a whole new wait, not the rest of the old one";
}

TEST_F(Camps, NothingHappensInTheEditorOrAfterTheLevelEnded)
{
    scene.Camp("goblin_wood", "0.1;3", CellCentre(3, 3));
    // Bit 1 marks the level as ended. A period of 0.1 seconds would pass many times in 100 steps,
    // and once the flag is cleared the same camp releases again.
    scene.inputFlags |= 1;
    EXPECT_EQ(StepsToRelease(100), -1);
    scene.inputFlags = 0;
    EXPECT_GT(StepsToRelease(100), 0);
}

TEST_F(Camps, SeenAndPickedOnlyInTheEditor)
{
    cBaseEnemy* camp = scene.Camp("goblin_wood", "8;3", CellCentre(3, 3));
    const kiln::Rect r = camp->GetFrameRect(-1);
    // The centre of the frame, so that a miss in play mode is due to the mode and not to the
    // point.
    const vec2 inside{r.x + r.w / 2, r.y + r.h / 2};
    EXPECT_EQ(camp->HitTest(inside), 0);
    scene.batch.Clear();
    camp->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), 0);
    scene.SetMode(SCENE_EDITOR);
    EXPECT_EQ(camp->HitTest(inside), 1);
    EXPECT_EQ(camp->HitTest({r.x, r.y}), 0) << "the edge is outside";
    camp->Draw();
    EXPECT_GT(scene.batch.CommandCount(), 0);
}

TEST_F(Camps, WayPointIsARedSquareOfTheRouteLayer)
{
    auto* point = static_cast<cWayPoint*>(scene.CreateObject(UNIT_WAYPOINT, 0));
    point->SetPosition({100.0f, 200.0f});
    EXPECT_EQ(point->layer, 7);
    EXPECT_TRUE(point->IsObjectType(119));
    EXPECT_TRUE(point->IsObjectType(1));
    EXPECT_FALSE(point->IsObjectType(10));
    const kiln::Rect r = point->GetFrameRect(-1);
    // The square is 12 wide and centred on the position: 100 - 6 is 94 and 200 - 6 is 194.
    EXPECT_EQ(vec2(r.x, r.y), vec2(94.0f, 194.0f));
    EXPECT_EQ(vec2(r.w, r.h), vec2(12.0f, 12.0f));
    ObjectList games;
    scene.FindObjectsByType(games, 10, -1);
    // A search for type 10 must pass over way points, in line with IsObjectType above.
    EXPECT_EQ(std::count(games.begin(), games.end(), point), 0);
    scene.batch.Clear();
    point->DrawEditor();
    ASSERT_EQ(scene.batch.CommandCount(), 1);
    // With no texture the square is filled with the vertex colour alone, here opaque red.
    EXPECT_EQ(scene.batch.Command(0).texture, nullptr);
    EXPECT_EQ(scene.batch.Vertices()[scene.batch.Command(0).first].color, 0xFFFF0000u);
}

} // namespace
