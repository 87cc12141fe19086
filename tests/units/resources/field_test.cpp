/*
 * Checks a field that grows through its frames, turns ripe, is harvested and starts growing again.
 * Growth runs on a tween advanced by scene updates, while harvesting is driven by calls to
 * TickWork. Growth times vary, so the tests fix the random state and check the times against
 * ranges.
 */
#include <gtest/gtest.h>

#include "support/steps.h"
#include "units/resources/field.h"
#include "units/support/obstacle_kit.h"

namespace
{

using unit_test::CellCentre;
using unit_test::Place;

struct Fields : ::testing::Test {
    void SetUp() override
    {
        game.RandomState() = 4242u;
        unit_test::AddUnitSheets(game);
        unit_test::AddObstacleSheets(game);
        scene.SetMode(SCENE_PLAY);
        field = Place<cField>(scene, "field00", CellCentre(4, 4));
    }
    // Play ticks until the field is ripe; the seconds of play it took, or -1.
    float SecondsToRipe()
    {
        // The limit is 1800 ticks, a minute of play. TicksUntil gives a negative number when it
        // runs out, which becomes -1 here, and 90 ticks would become 3 seconds.
        const int ticks = kiln_test::TicksUntil(
            scene, [this] { return field->GetState() == FIELD_RIPE; }, 30 * 60);
        return ticks < 0 ? -1.0f : static_cast<float>(ticks) / 30.0f;
    }
    void Harvest()
    {
        field->SetState(0);
        // Ends on the tick that answers 0, about 120 ticks for the work time of 4 seconds. By then
        // the field is growing again from frame 0.
        while (field->TickWork(1.0f / 30.0f) != 0) {
        }
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
    cField* field = nullptr;
};

TEST_F(Fields, SetUpGrowsFromFrameZeroForFoodTwenty)
{
    EXPECT_EQ(field->GetState(), FIELD_GROWING);
    EXPECT_EQ(field->GetSpriteName(), "grow");
    EXPECT_EQ(field->GetFrame(), 0);
    EXPECT_EQ(field->GetProfit(), (ResourceAmounts{0, 20, 0, 0}));
    EXPECT_EQ(field->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(field->workDuration, 4.0f);
    EXPECT_FLOAT_EQ(field->GetReachRadius(), 0.0f);
    // A growing field answers 4 here; 0 is the answer of a ripe one that may be worked.
    EXPECT_EQ(field->CanStartWork(), 4);
}

TEST_F(Fields, FirstGrowthIsShortThenEveryLaterOneFull)
{
    const float first = SecondsToRipe();
    EXPECT_GE(first, 2.6f);
    EXPECT_LE(first, 3.7f);
    EXPECT_EQ(field->GetFrame(), 3);
    EXPECT_EQ(field->CanStartWork(), 0);
    Harvest();
    EXPECT_EQ(field->GetState(), FIELD_GROWING);
    EXPECT_EQ(field->GetFrame(), 0);
    // The growth after a harvest takes several times as long as the first, so the two ranges do
    // not overlap.
    const float second = SecondsToRipe();
    EXPECT_GE(second, 13.0f);
    EXPECT_LE(second, 18.1f);
}

TEST_F(Fields, FrameFollowsTheGrowthClock)
{
    scene.Run(2);
    // Without a length the loop below would end at once and the frame would prove nothing. Halfway
    // through growth frame 1 is due, and frame 3 when ripe.
    ASSERT_GT(field->growTween.end, 0.0f);
    while (field->growTween.current < field->growTween.end * 0.5f)
        scene.FixedUpdate();
    EXPECT_EQ(field->GetFrame(), 1);
}

TEST_F(Fields, FoodBonusGrowsThreePointThreeTimesFasterWithLeaves)
{
    scene.Run(2);
    const float before = field->growTween.current;
    scene.SetSpell(1, true);
    scene.FixedUpdate();
    // One tick is 1/30 of a second; times 3.3 that makes 0.11 on the growth clock.
    EXPECT_NEAR(field->growTween.current - before, 0.11f, 1e-5f);
    field->SetGrowing(true);
    EXPECT_TRUE(field->leaves.IsEnabled());
    field->SetGrowing(false);
    EXPECT_FALSE(field->leaves.IsEnabled());
}

TEST_F(Fields, HintNamesTheProfit)
{
    EXPECT_NE(field->GetHintText().find("\n"), std::string::npos);
    EXPECT_NE(field->GetHintText().find(": "), std::string::npos);
}

} // namespace
