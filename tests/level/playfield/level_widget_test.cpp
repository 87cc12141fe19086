/*
 * Exercises one level scene at a time by calling its methods directly: stock arithmetic, order
 * marks, drawing order, hints, loading and direction sectors. The cases build their scene on the
 * stack, add blocks or walkers where needed and drive it by single calls such as TickPlay or
 * InputPlay, so no frame loop runs. The cases that call a play step set the mode to SCENE_PLAY
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "level/support/level_kit.h"
#include "scene/base/scene_label.h"

namespace
{

using kiln::vec2;
using level_test::TestLevel;

TEST(LevelWidget, ConstructionAndDestructionSetTheScreensPointer)
{
    {
        // The inner braces end the scene's life before the last check, which needs its destructor
        // to have run.
        TestLevel scene;
        EXPECT_EQ(g_GameplayScene, &scene);
        EXPECT_EQ(scene.name, "level");
        EXPECT_EQ(&scene.GetLevelServices(), static_cast<cLevelServices*>(&scene));
        EXPECT_EQ(scene.stock, ResourceAmounts(4, 0));
        EXPECT_EQ(scene.selectionStart, GridCell{});
        EXPECT_EQ(scene.taskList.owner, &scene);
    }
    EXPECT_EQ(g_GameplayScene, nullptr);
}

TEST(LevelWidget, StockComparesOverThePriceEntries)
{
    TestLevel scene;
    scene.stock = {5, 3, 0, 1};
    struct Case {
        ResourceAmounts price;
        bool has;
    };
    // Amounts absent on either side count as zero. {0, 4} fails on its second entry because 4
    // exceeds 3, while a fifth entry fails with 1 and passes with 0, since the stock has four.
    for (const Case& c :
         {Case{{0, 0, 0, 0}, true}, Case{{5, 3, 0, 1}, true}, Case{{6, 0, 0, 0}, false}, Case{{}, true},
          Case{{0, 0, 0, 0, 1}, false}, Case{{0, 0, 0, 0, 0}, true}, Case{{0, 4}, false}}) {
        EXPECT_EQ(scene.HasResources(c.price), c.has);
    }
    scene.stock.clear();
    EXPECT_TRUE(scene.HasResources({0, 0, 0, 0}));
    EXPECT_FALSE(scene.HasResources({1}));
    scene.stock = {5, 3, 0, 1};
    // A refused payment must leave the stock whole: the first entry is too dear, so nothing may be
    // taken from the others either.
    EXPECT_FALSE(scene.SpendResources({6, 0, 0, 0}));
    EXPECT_EQ(scene.stock, (ResourceAmounts{5, 3, 0, 1}));
    // A short price touches its own entries alone: 5 - 5 = 0, 3 - 1 = 2, and the last two stay.
    EXPECT_TRUE(scene.SpendResources({5, 1}));
    EXPECT_EQ(scene.stock, (ResourceAmounts{0, 2, 0, 1}));
    scene.AddResources({1, 1, 1, 1});
    EXPECT_EQ(scene.stock, (ResourceAmounts{1, 3, 1, 2}));
}

TEST(LevelWidget, MarksCountOnTheBodyOnlyAndGoWithTheirMan)
{
    TestLevel scene;
    cGameObject* tree = level_test::AddBlock(scene, {100.0f, 100.0f}, 1, 1);
    level_test::Walker* man = level_test::AddWalker(scene, {10.0f, 10.0f});
    // Two marks of kind 1 raise the counter to 2. The mark of kind 3 joins the list but leaves the
    // counter alone.
    scene.AddMark(tree, 1);
    scene.AddMark(tree, 1);
    scene.AddMark(tree, 3);
    EXPECT_EQ(tree->counter, 2);
    // AddMark takes just a target and a kind, so the man is filled in by hand before the messages
    // that name him.
    for (OrderMark& mark : scene.marks)
        mark.man = man;
    ManTargetRecord arrived{man, tree, 1};
    scene.mode = SCENE_PLAY;
    // One message takes away one mark: the list goes from three to two and the counter from 2 to
    // 1.
    scene.InputPlay(WIDMSG_MAN_ARRIVED, ToParam(&arrived));
    EXPECT_EQ(tree->counter, 1);
    EXPECT_EQ(scene.marks.size(), 2u);
    scene.InputPlay(WIDMSG_TARGET_CHANGED, ToParam(&arrived));
    EXPECT_EQ(tree->counter, 0);
    scene.InputPlay(WIDMSG_TARGET_CHANGED, ToParam(&arrived)); // the seat mark never counted
    EXPECT_EQ(tree->counter, 0);
    EXPECT_TRUE(scene.marks.empty());
    scene.AddMark(tree, 1);
    scene.ClearMarks();
    EXPECT_EQ(tree->counter, 0);
    EXPECT_TRUE(scene.marks.empty());
}

TEST(LevelWidget, UnitsLayerSortsHighestFirstAndKeepsTies)
{
    TestLevel scene;
    // A NaN compares false with every number, so a plain comparison gives it no place in the
    // order. The sort must still give a fixed result, with that walker last.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    level_test::Walker* a = level_test::AddWalker(scene, {0.0f, 100.0f});
    level_test::Walker* b = level_test::AddWalker(scene, {0.0f, 300.0f});
    level_test::Walker* c = level_test::AddWalker(scene, {5.0f, 100.0f});
    level_test::Walker* d = level_test::AddWalker(scene, {0.0f, nan});
    level_test::Walker* e = level_test::AddWalker(scene, {0.0f, 200.0f});
    scene.mode = SCENE_PLAY;
    scene.TickPlay();
    // Heights run 300, 200, 100, 100, NaN; a and c are equal and keep the order in which they were
    // added.
    EXPECT_EQ(scene.Layer(6), (ObjectList{b, e, a, c, d}));
    a->SetPosition({0.0f, 99.0f}); // moved below c: drawn after it from the next tick
    scene.TickPlay();
    EXPECT_EQ(scene.Layer(6), (ObjectList{b, e, c, a, d}));
}

// Labels without a font: a handle that stands for the label and its text.
struct LabelScene : TestLevel {
    LabelHandle* AddLabel(const std::string& text, const kiln::Rect&) override
    {
        texts.push_back(text);
        return new LabelHandle{};
    }
    std::vector<std::string> texts;
};

TEST(LevelWidget, HintTextStaysForItsSecondsAndHalfASecond)
{
    LabelScene scene;
    cGameObject* o = level_test::AddBlock(scene, {100.0f, 100.0f}, 1, 1);
    scene.SetObjectHint(o, "", 4.0f); // the object's own hint is empty
    EXPECT_EQ(o->hintLabel, nullptr);
    scene.SetObjectHint(o, "PathIsBlocked", 4.0f);
    ASSERT_NE(o->hintLabel, nullptr);
    EXPECT_EQ(scene.texts, std::vector<std::string>{"PathIsBlocked"});
    EXPECT_EQ(o->hintTicks, -120);
    // The label takes the object's own hint when the counter wraps from 14.
    int ticks = 0, before = 0;
    // The counter climbs by one a tick: 120 ticks from -120 to 0, 14 more to 14, and one that
    // wraps it back to 0, which makes 135. It also passes 0 on the way up, so the value before the
    // tick is needed to tell the wrap apart. The limit of 1000 ends the loop if the wrap fails to
    // come.
    do {
        before = o->hintTicks;
        o->Tick();
        ++ticks;
    } while (!(before == 14 && o->hintTicks == 0) && ticks < 1000);
    EXPECT_EQ(ticks, 135); // 4.5 s at 30 ticks a second
    // Infinite seconds have no tick count as an integer, so the counter must start at 0 instead.
    scene.SetObjectHint(o, "x", std::numeric_limits<float>::infinity());
    EXPECT_EQ(o->hintTicks, 0);
    scene.SetObjectHint(o, "", 1.0f);
    EXPECT_EQ(o->hintLabel, nullptr);
}

TEST(LevelWidget, LoadingMakesTheMarkersOnlyWhenMissing)
{
    TestLevel scene;
    kiln::ByteStream stream;
    scene.SaveLevel(stream, 100);
    scene.LoadLevel(stream, 100);
    ObjectList areas, highlights;
    EXPECT_EQ(scene.FindObjectsByType(areas, 9, -1), 1);
    EXPECT_EQ(scene.FindObjectsByType(highlights, 13, -1), 1);
    EXPECT_EQ(scene.renderArea, areas[0]);
    EXPECT_EQ(scene.highlight, highlights[0]);
    // The second save already holds both markers, so loading it must not add another pair.
    scene.SaveLevel(stream, 100);
    scene.LoadLevel(stream, 100);
    EXPECT_EQ(scene.FindObjectsByType(areas, 9, -1), 1);
    EXPECT_EQ(scene.FindObjectsByType(highlights, 13, -1), 1);
    EXPECT_EQ(scene.CreateObject(18, 0), nullptr);
    EXPECT_NE(scene.CreateObject(17, 0), nullptr);
}

TEST(LevelWidget, EditorLoadingCountsAsEditorAndEntersTheEditor)
{
    TestLevel scene;
    EXPECT_FALSE(scene.IsEditor());
    scene.openEditorAfterLoad = true;
    EXPECT_TRUE(scene.IsEditor());
    scene.SetMode(SCENE_LOADING);
    // With no texture name left to load, a single tick ends the loading.
    scene.nextTextureName.clear();
    scene.TickLoading();
    EXPECT_EQ(scene.mode, SCENE_EDITOR);
    EXPECT_FALSE(scene.openEditorAfterLoad);
}

TEST(LevelWidget, DirectionSectorsOfTheBaseAreEqual)
{
    TestLevel scene;
    // Four sectors are numbered from the positive x axis towards positive y, so 0, 90, 180 and 270
    // degrees give 0, 1, 2 and 3.
    EXPECT_EQ(scene.GetDirectionIndex({1.0f, 0.0f}, 4), 0);
    EXPECT_EQ(scene.GetDirectionIndex({0.0f, 1.0f}, 4), 1);
    EXPECT_EQ(scene.GetDirectionIndex({-1.0f, 0.0f}, 4), 2);
    EXPECT_EQ(scene.GetDirectionIndex({0.0f, -1.0f}, 4), 3);
}

} // namespace
