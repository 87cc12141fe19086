/*
 * Checks the items that lie on the ground and give resources when picked up. An item is placed by
 * kind, put into the picking state and ticked once, after which it is hidden but still belongs to
 * the scene. Kinds that are not known give nothing and have no picture.
 */
#include <gtest/gtest.h>

#include "units/resources/item.h"
#include "units/support/obstacle_kit.h"

namespace
{

using unit_test::CellCentre;
using unit_test::Place;

struct Items : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddObstacleSheets(game);
        scene.SetMode(SCENE_PLAY);
    }
    cItem* Item(const std::string& kind) { return Place<cItem>(scene, kind, CellCentre(4, 4)); }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
};

// Amounts are in the order of the table below: wood, food, money, mana.
struct ItemKind {
    const char* type;
    ResourceAmounts profit;
};

const ItemKind kKinds[] = {
    {"wood", {20, 0, 0, 0}},
    {"food", {0, 20, 0, 0}},
    {"money", {0, 0, 20, 0}},
    {"mana", {0, 0, 0, 20}},
};

TEST_F(Items, KindsLieWithTheirSpriteAndProfit)
{
    for (const ItemKind& k : kKinds) {
        // Adds the kind's name to failure messages from this pass of the loop.
        SCOPED_TRACE(k.type);
        cItem* item = Item(k.type);
        EXPECT_EQ(item->GetState(), ITEM_LYING);
        EXPECT_EQ(item->GetSpriteName(), "life");
        EXPECT_NE(item->GetSprite(), nullptr);
        EXPECT_EQ(item->GetProfit(), k.profit);
        EXPECT_EQ(item->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
        EXPECT_TRUE(cItem::IsKnownKind(k.type));
    }
}

TEST_F(Items, PickUpTakesOneTickAndHidesTheItem)
{
    cItem* item = Item("money");
    item->SetState(ITEM_PICKING);
    // Even a thousandth of a second finishes the pick-up, as no work time has to run out.
    EXPECT_EQ(item->TickWork(0.001f), 0);
    EXPECT_EQ(item->GetState(), ITEM_TAKEN);
    EXPECT_EQ(item->GetSprite(), nullptr);
    EXPECT_EQ(item->HitTest(item->GetPosition() + kiln::vec2(0.0f, 10.0f)), 0);
    // A taken item can still be found by its id, so code that looks it up must check its state.
    EXPECT_EQ(scene.FindObjectById(item->id, -1), item);
}

TEST_F(Items, EditorLoadKeepsShowingATakenItem)
{
    // Set before the item is placed. With it, a taken item keeps the sprite that it would lose in
    // play.
    scene.editorAfterLoad = true;
    cItem* item = Item("food");
    item->SetState(ITEM_TAKEN);
    EXPECT_NE(item->GetSprite(), nullptr);
}

TEST_F(Items, UnknownKindGivesAnEmptyBag)
{
    cItem* item = Item("gold");
    EXPECT_FALSE(cItem::IsKnownKind("gold"));
    EXPECT_EQ(item->GetSprite(), nullptr);
    EXPECT_EQ(item->GetProfit(), (ResourceAmounts{0, 0, 0, 0}));
    // The line break comes with the profit, so an item that gives nothing has a hint of a single
    // line.
    EXPECT_EQ(item->GetHintText().find("\n"), std::string::npos);
}

TEST_F(Items, HintShowsTheProfitAfterALineBreak)
{
    const std::string hint = Item("money")->GetHintText();
    EXPECT_NE(hint.find("\n"), std::string::npos);
    EXPECT_NE(hint.find(": "), std::string::npos);
}

} // namespace
