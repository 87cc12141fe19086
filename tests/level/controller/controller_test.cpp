/*
 * Runs the level controller through small scenes and checks its state from outside. The plain
 * tests make a TestVorn, set its public fields, call a method and compare the result; the fixture
 * tests also use the player, the achievements and the level buffers of GameFixture. Some of the
 * state is global, such as the two scene pointers and the speed factors, so it outlasts a single
 * scene. Levels travel by buffer: SaveLevel fills one, Player().currentLevel selects it, and
 * StartLevel loads it into another scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/support/level_kit.h"
#include "support/log_capture.h"

namespace
{

using level_test::GameFixture;
using level_test::TestVorn;

TEST(Controller, ConstructionSetsThePointersLocksAndSpells)
{
    {
        // The inner braces end the scene's life before the last two checks, which expect both
        // global pointers to be null again once it is destroyed.
        TestVorn scene;
        EXPECT_EQ(g_LevelController, static_cast<cLevelController*>(&scene));
        EXPECT_EQ(g_GameplayScene, static_cast<cGameplayScene*>(&scene));
        for (int i = 0; i < kLayerCount; ++i)
            EXPECT_EQ(scene.layerFrozen[i], i < 5 || i > 7) << i;
        ASSERT_EQ(scene.spells.size(), 6u);
        EXPECT_EQ(scene.spells[0].name, "spell_fast_workers");
        EXPECT_EQ(scene.spells[5].name, "spell_shield");
        EXPECT_EQ(scene.spells[3].key, 3);
        EXPECT_NE(scene.floatingTexts, nullptr);
        EXPECT_EQ(scene.eventStep, -1);
        EXPECT_EQ(scene.tintTween.speed, 0.2f);
        EXPECT_EQ(scene.lightAlpha.speed, 0.2f);
    }
    EXPECT_EQ(g_LevelController, nullptr);
    EXPECT_EQ(g_GameplayScene, nullptr);
}

TEST(Controller, SpeedFactorsResetToTheirLevelStartValues)
{
    TestVorn scene;
    // The factors are globals, so each is first moved off its start value; otherwise a reset that
    // did nothing could pass. The goblin rate starts at 0.2, the other two at 1.
    GoblinWorkRate = 3.0f;
    TankTimeFactor = 0.5f;
    BanditSpeedFactor = 2.0f;
    scene.ResetSpeedFactors();
    EXPECT_EQ(GoblinWorkRate, 0.2f);
    EXPECT_EQ(TankTimeFactor, 1.0f);
    EXPECT_EQ(BanditSpeedFactor, 1.0f);
}

TEST(Controller, ClearResetsTheLevelAndKeepsSpellsAndTimers)
{
    TestVorn scene;
    level_test::PaintAll(scene, 0);
    // From here to the Clear call, the fields expected to reset get values other than their
    // cleared ones, so a field the reset forgets shows up below.
    scene.stock = {1, 2, 3, 4};
    cGameObject* home = level_test::AddBlock(scene, {512.0f, 384.0f}, 3, 3);
    // One block serves all four pointers. Clear also removes the objects, so a pointer left set
    // would refer to something the scene no longer holds.
    scene.homeBuilding = scene.millBuilding = scene.heroUnit = scene.prisonBuilding = home;
    scene.AddMark(home, 1);
    scene.spellTimers[2] = 5.0f;
    scene.routePoints.push_back(home);
    scene.levelTime = 100.0f;
    scene.elapsedTime = 50.0f;
    scene.twoThirdsWarned = scene.timeUpWarned = true;
    scene.lightGlows.entries.emplace_back();
    scene.isNight = true;
    scene.dayLength = scene.nightLength = 30.0f;
    scene.tintTween.current[0] = 0.2f;
    scene.lightAlpha.current = 1.0f;
    scene.musicName = "music3";
    scene.gameOverText = "lost";
    scene.eventStep = 4;
    scene.freedWorkers = scene.buildsFinished = scene.resourcesGained = 9;
    scene.counters.skeletonDeaths = 3;
    scene.halfSecondTicks = 7;
    scene.foodForTomatoes = scene.foodForWheat = scene.manaGained = 8;
    scene.flags.tankFlag = false;
    scene.advisorFlag = false;
    scene.advisorChoice = 2;
    scene.ambienceTimer.Start(10.0f);
    scene.killWorkersTimer.Start(0.5f);
    scene.Clear();
    EXPECT_EQ(scene.stock, ResourceAmounts(4, 0));
    EXPECT_EQ(scene.homeBuilding, nullptr);
    EXPECT_EQ(scene.millBuilding, nullptr);
    EXPECT_EQ(scene.heroUnit, nullptr);
    EXPECT_EQ(scene.prisonBuilding, nullptr);
    EXPECT_TRUE(scene.marks.empty());
    EXPECT_EQ(scene.GetCellKind(0, 0), -1);
    EXPECT_EQ(scene.GetCellKind(30, 24), -1);
    for (float t : scene.spellTimers)
        EXPECT_EQ(t, -1.0f);
    EXPECT_TRUE(scene.routePoints.empty());
    EXPECT_EQ(scene.levelTime, 0.0f);
    EXPECT_EQ(scene.elapsedTime, 0.0f);
    EXPECT_FALSE(scene.twoThirdsWarned || scene.timeUpWarned);
    EXPECT_TRUE(scene.lightGlows.entries.empty());
    EXPECT_FALSE(scene.isNight);
    EXPECT_EQ(scene.dayLength + scene.nightLength, 0.0f);
    EXPECT_EQ(scene.tintTween.end[0], 1.0f);
    // White at once, so no fade runs over the next level's weather colour.
    EXPECT_EQ(scene.tintTween.current[0], 1.0f);
    EXPECT_EQ(scene.tintTween.duration, 0.0f);
    EXPECT_EQ(scene.tintTween.speed, 0.2f);
    EXPECT_EQ(scene.lightAlpha.end, 0.0f);
    EXPECT_TRUE(scene.musicName.empty());
    EXPECT_TRUE(scene.gameOverText.empty());
    EXPECT_EQ(scene.killWorkersTimer.duration, 0.0f);
    EXPECT_EQ(scene.eventStep, -1);
    EXPECT_EQ(scene.freedWorkers + scene.buildsFinished + scene.resourcesGained, 0);
    EXPECT_EQ(scene.counters.skeletonDeaths, 0);
    EXPECT_EQ(scene.halfSecondTicks, 0);
    EXPECT_EQ(scene.foodForTomatoes + scene.foodForWheat + scene.manaGained, 0);
    EXPECT_TRUE(scene.flags.tankFlag);
    EXPECT_TRUE(scene.advisorFlag);
    // Not touched by the reset.
    EXPECT_EQ(scene.advisorChoice, 2);
    EXPECT_EQ(scene.ambienceTimer.end, 10.0f);
    EXPECT_EQ(scene.spells.size(), 6u);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Controller, CupGradeAndScoreFollowTheTimeLimit)
{
    TestVorn scene;
    // Twelve resources at 10 points each make the 120 found in each score below; grade 4 adds
    // 10000 and grade 3 adds 1000, while grades 2 and 1 add nothing.
    scene.resourcesGained = 12;
    struct Case {
        float limit, elapsed;
        int grade, score;
    };
    // One frame at 30 per second, used to step just past a limit. With a limit of 90 the best
    // grade ends at two thirds: 60 seconds gives 4, one step more gives 3, and 90 itself still
    // gives 3. A limit of 0 or less gives grade 1.
    const float step = 1.0f / 30.0f;
    for (const Case& c : {Case{0.0f, 500.0f, 1, 120}, Case{-5.0f, 1.0f, 1, 120}, Case{90.0f, 60.0f, 4, 10120},
                          Case{90.0f, 60.0f + step, 3, 1120}, Case{90.0f, 90.0f, 3, 1120},
                          Case{90.0f, 90.0f + step, 2, 120}}) {
        scene.levelTime = c.limit;
        scene.elapsedTime = c.elapsed;
        EXPECT_EQ(scene.GetCupGrade(), c.grade) << c.limit << " " << c.elapsed;
        EXPECT_EQ(scene.GetScore(), c.score) << c.limit << " " << c.elapsed;
    }
}

TEST(Controller, UnitTypesWithoutTheirClassesBuildNothing)
{
    TestVorn scene;
    kiln_test::LogCapture log;
    for (int type : {0, 18, 100, 103, 105, 116, 131, -5})
        EXPECT_EQ(scene.CreateObject(type, 0), nullptr) << type;
    EXPECT_NE(scene.CreateObject(2, 0), nullptr);
    EXPECT_NE(scene.CreateObject(9, 0), nullptr);
    EXPECT_EQ(scene.renderArea, scene.Layer(4).back());
    // A level holding such a record stops there and logs it.
    kiln::ByteStream stream;
    stream.WriteInt(100);
    stream.WriteString("000");
    stream.WriteInt(0);
    stream.WriteInt(1);
    stream.WriteInt(103);
    scene.LoadLevel(stream, 100);
    EXPECT_TRUE(log.Contains("Invalid object type: 103"));
}

class ControllerGame : public GameFixture
{
};

TEST_F(ControllerGame, IncomeCountsAndUnlocksOnItsLevelOnly)
{
    TestVorn scene;
    // Level "007" unlocks neither achievement, though the counters still rise. resourcesGained
    // sums the four amounts: 10 + 250 + 0 + 400 = 660.
    scene.levelName = "007";
    scene.AddResources({10, 250, 0, 400});
    EXPECT_EQ(scene.resourcesGained, 660);
    EXPECT_EQ(scene.foodForTomatoes, 250);
    EXPECT_EQ(scene.manaGained, 400);
    EXPECT_EQ(scene.stock, (ResourceAmounts{10, 250, 0, 400}));
    EXPECT_FALSE(Unlocked("achieve_tomatoes"));
    EXPECT_FALSE(Unlocked("achieve_mana"));
    ASSERT_EQ(scene.messageQueue.size(), 1u);
    EXPECT_EQ(scene.messageQueue[0].code, WIDMSG_UNITS_CHANGED);
    EXPECT_EQ(scene.messageQueue[0].param, 108);
    scene.levelName = "018";
    // The 250 food gathered before is already over the mark, so the tomato counter restarts here:
    // 199 is not enough, and one more makes 200. foodForWheat is left alone and goes on counting
    // across the level names.
    scene.foodForTomatoes = 0;
    scene.AddResources({0, 199, 0, 0});
    EXPECT_FALSE(Unlocked("achieve_tomatoes"));
    scene.AddResources({0, 1, 0, 0});
    EXPECT_TRUE(Unlocked("achieve_tomatoes"));
    scene.levelName = "024";
    scene.AddResources({0, 50, 0, 0});
    EXPECT_TRUE(Unlocked("achieve_wheat")); // 250 + 199 + 1 + 50 food on the level
    scene.levelName = "005";
    // The 400 mana gathered earlier unlocked nothing; one more unit on level "005" makes the
    // counter 401 and unlocks it.
    scene.AddResources({0, 0, 0, 1});
    EXPECT_TRUE(Unlocked("achieve_mana"));
}

TEST_F(ControllerGame, SpendingQueuesTheRecountWhateverItsResult)
{
    TestVorn scene;
    // Asking for 2 from a stock of 1 fails and asking for exactly 1 succeeds, yet each call queues
    // a message, so two are waiting.
    scene.stock = {1, 0, 0, 0};
    EXPECT_FALSE(scene.SpendResources({2, 0, 0, 0}));
    EXPECT_TRUE(scene.SpendResources({1, 0, 0, 0}));
    ASSERT_EQ(scene.messageQueue.size(), 2u);
    EXPECT_EQ(scene.messageQueue[1].param, 108);
}

TEST_F(ControllerGame, StartLevelRefusesWhatItCannotLoad)
{
    TestVorn scene;
    kiln_test::LogCapture log;
    Player().currentLevel = 3;
    EXPECT_FALSE(scene.StartLevel()); // an empty buffer
    // The level buffers run from 0 to 39, so 40 is one past the end and -1 one before the start.
    // The last case has no player to take a level number from.
    Player().currentLevel = 40;
    EXPECT_FALSE(scene.StartLevel());
    Player().currentLevel = -1;
    EXPECT_FALSE(scene.StartLevel());
    garden->currentPlayer.reset();
    EXPECT_FALSE(scene.StartLevel());
    EXPECT_GE(log.lines.size(), 4u);
}

TEST_F(ControllerGame, StartLevelLoadsTheBufferAndLinksTheLevel)
{
    TestVorn source;
    level_test::PaintAll(source, 0);
    source.SetCellKind(4, 4, 2);
    source.levelName = "002";
    source.SaveLevel(Buffer(2), 100);
    TestVorn scene;
    Player().currentLevel = 2;
    kiln_test::LogCapture log;
    ASSERT_TRUE(scene.StartLevel());
    EXPECT_EQ(scene.levelName, "002");
    EXPECT_EQ(scene.GetCellKind(4, 4), 2);
    // The grid is 31 columns by 25 rows, and the count covers the whole of it, so the kind 2 cell
    // at (4, 4) does not shorten the list.
    EXPECT_EQ(scene.walkableCells.size(), 31u * 25u);
    EXPECT_TRUE(log.Contains("Level '002' has no home building"));
    EXPECT_EQ(log.Count("has no home building"), 1u);
    EXPECT_EQ(scene.tutorialStep, nullptr);
    // Saving the scene back writes the same level.
    scene.SaveCurrentLevel();
    TestVorn again;
    ASSERT_TRUE(again.StartLevel());
    EXPECT_EQ(again.GetCellKind(4, 4), 2);
}

} // namespace
