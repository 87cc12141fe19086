// The achievements window's points and the game-over window's buttons.
#include <gtest/gtest.h>

#include "engine/gui/label_ctrl.h"
#include "engine/gui/locale_texts.h"
#include "framework/profile/player_base.h"
#include "framework/screens/achieve_wf.h"
#include "framework/screens/window_lookup.h"
#include "gameplay_stand_in.h"
#include "screens_fixture.h"

namespace
{

using namespace kiln;

class AchieveGameOverTest : public kiln_test::ScreensFixture
{
};

TEST_F(AchieveGameOverTest, PointsOfTheCompletedAchievements)
{
    const std::vector<AchievementInfo> three = {{"a", "a_d", 10}, {"b", "b_d", 20}, {"c", "c_d", 30}};
    // An achievement counts from a progress of 1.0 upward: 10 for the first and 30 for the third,
    // whose 1.5 is above the mark, make 40. The 0.5 of the second gives no part of its 20.
    EXPECT_EQ(CompletedPoints(three, {1.0f, 0.5f, 1.5f}), 40);
    EXPECT_EQ(CompletedPoints(three, {0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(CompletedPoints(three, {1.0f}), 10); // a shorter progress list counts what it has
    EXPECT_EQ(CompletedPoints({}, {1.0f}), 0);

    garden->Init();
    // An empty id asks for a fresh profile; without it there is no player whose progress could be
    // set.
    garden->SwitchPlayer("");
    garden->GetPlayer()->achieveProgress[0] = 1.0f; // 20 points
    garden->GetPlayer()->achieveProgress[4] = 1.0f; // 100 points
    LocaleTexts.Set("[AchieveScore]", "Points");
    cWindow* w = MakeWindow("achieve");
    Add<cLabelCtrl>(w, "score");
    Filled(w);
    // The label is read after the window is shown, and must hold the locale text and the sum 20 +
    // 100.
    Gui().ShowWindow("achieve");
    EXPECT_EQ(dynamic_cast<cLabelCtrl*>(FindWindowControl(w, "score"))->GetText(), "Points: 120");
}

TEST_F(AchieveGameOverTest, GameOverRestartsOrGoesToTheMapWithoutAnimation)
{
    // The scene enters itself as the global gameplay scene, so it has to live as long as the
    // window makes calls on it.
    kiln_test::GameplayStandIn scene;
    new kiln_test::NamedWidget("map");
    cWindow* w = MakeWindow("game_over");
    Add<cLabelCtrl>(w, "restart");
    Add<cLabelCtrl>(w, "map");
    Add<cLabelCtrl>(w, "text");
    Filled(w);
    Gui().ShowWindow("game_over");
    w->SendEvent(WE_KEY_DOWN, 13, 0);
    Tick(10, 1);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"StartLevel", "SetMode 1"}));
    EXPECT_FALSE(Gui().IsWindowVisible("game_over")); // closed at once
    // The first choice closed the window, so it is shown again for the other key, which must move
    // the focus to the map widget.
    Gui().ShowWindow("game_over");
    w->SendEvent(WE_KEY_DOWN, 27, 0);
    Tick(10, 1);
    ASSERT_NE(game->focusedWidget, nullptr);
    EXPECT_EQ(game->focusedWidget->name, "map");
}

} // namespace
