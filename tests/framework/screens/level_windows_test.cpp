// The windows over a level against a stand-in gameplay scene: the level display, its task
// popup, the pause window, the results and the achievement popup.
#include <gtest/gtest.h>

#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/image_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "framework/controls/cup_ctrl.h"
#include "framework/profile/player_base.h"
#include "framework/screens/level_wf.h"
#include "framework/screens/window_lookup.h"
#include "gameplay_stand_in.h"
#include "screens_fixture.h"
#include "sprite_sheets.h"

namespace
{

using namespace kiln;

class LevelWindowsTest : public kiln_test::ScreensFixture
{
  protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        garden->SwitchPlayer("");
        LocaleTexts.Set("TaskRemain", "%i left");
        LocaleTexts.Set("Money_250", "Earn 250 coins");
        kiln_test::AddSprite("task_money", 1, 0.0f, {48, 48}, {0, 0});
    }
    void TearDown() override
    {
        TextureInfoExSheets().clear();
        Textures().clear();
        ScreensFixture::TearDown();
    }
    cWindow* MakeLevel()
    {
        cWindow* w = MakeWindow("level");
        for (const char* name : {"food", "wood", "money", "mana"})
            Add<cLabelCtrl>(w, name);
        for (const char* name : {"time", "daynight"})
            Add<cProgressBarSysCtrl>(w, name);
        for (const char* name : {"day", "night", "no_night"})
            Add<cImageCtrl>(w, name);
        for (int i = 0; i < 3; ++i) {
            Add<cImageCtrl>(w, "frame_task" + std::to_string(i));
            Add<cLabelCtrl>(w, "label_task" + std::to_string(i) + "0");
            Add<cLabelCtrl>(w, "label_task" + std::to_string(i) + "1");
            Add<cImageCtrl>(w, "image_task" + std::to_string(i));
        }
        Add<cButtonSysCtrl>(w, "menu");
        // Filled comes after the last control, because that is when the window looks for its
        // controls; a layout lacking some stays inactive.
        Filled(w);
        Gui().ShowWindow("level");
        return w;
    }
    std::string LabelText(cWindow* w, const std::string& name)
    {
        return dynamic_cast<cLabelCtrl*>(FindWindowControl(w, name))->GetText();
    }
    float Progress(cWindow* w, const std::string& name)
    {
        return dynamic_cast<cProgressBarSysCtrl*>(FindWindowControl(w, name))->GetProgress();
    }
    // Sends the time straight to this window, so a test decides to the millisecond how much has
    // passed.
    void Update(cWindow* w, int ms) { w->SendEvent(WE_UPDATE, ms, 0); }

    kiln_test::GameplayStandIn scene;
};

TEST_F(LevelWindowsTest, CountersRefreshEveryTenthOfASecond)
{
    cWindow* w = MakeLevel();
    // The stock is ordered wood, food, money, mana, so 5 belongs to the wood and 7 to the food.
    scene.stock = {5, 7, 250, 1};
    Update(w, 60);
    EXPECT_EQ(LabelText(w, "food"), "");
    // 60 + 50 = 110 ms passes the tenth of a second, and the labels are filled for the first time.
    Update(w, 50);
    EXPECT_EQ(LabelText(w, "food"), "7");
    EXPECT_EQ(LabelText(w, "wood"), "5");
    EXPECT_EQ(LabelText(w, "money"), "250");
    EXPECT_EQ(LabelText(w, "mana"), "1");
    scene.stock = {-3, 0, 0, 0};
    Update(w, 250);
    EXPECT_EQ(LabelText(w, "wood"), "-3");
    // The new stock must stay unseen: had even 50 ms been kept from the long update, 50 + 60 = 110
    // would refresh the label to 9.
    scene.stock = {9, 0, 0, 0};
    Update(w, 60); // the surplus of the long update was dropped
    EXPECT_EQ(LabelText(w, "wood"), "-3");
}

TEST_F(LevelWindowsTest, TimeBarDayAndNight)
{
    struct Case {
        float elapsed, limit, bar;
    };
    // The bar shows the share of time left: 1 - 75 / 300 = 0.75. It stops at 0 once the limit is
    // passed, and stays full for a limit of 0 or below.
    for (const Case& c :
         {Case{75, 300, 0.75f}, Case{300, 300, 0}, Case{400, 300, 0}, Case{50, 0, 1}, Case{9, -1, 1}})
        EXPECT_FLOAT_EQ(TimeBarProgress(c.elapsed, c.limit), c.bar);

    cWindow* w = MakeLevel();
    scene.elapsed = 75;
    scene.limit = 300;
    scene.night = true;
    // Started with 4 and stepped by 1, the cycle is a quarter through, which the bar shows as
    // 0.25.
    scene.cycle = Tween(0.0f, 1.0f);
    scene.cycle.Start(4.0f);
    scene.cycle.Step(1.0f);
    Update(w, 10);
    EXPECT_FLOAT_EQ(Progress(w, "time"), 0.75f);
    EXPECT_TRUE(FindWindowControl(w, "night")->TestFlags(CF_VISIBLE));
    EXPECT_FALSE(FindWindowControl(w, "day")->TestFlags(CF_VISIBLE));
    EXPECT_FALSE(FindWindowControl(w, "no_night")->TestFlags(CF_VISIBLE));
    EXPECT_FLOAT_EQ(Progress(w, "daynight"), 0.25f);
    // A cycle running toward 0 shows 0, never a division by zero.
    scene.cycle = Tween(1.0f, 1.0f);
    scene.cycle.Start(0.0f);
    scene.cycle.Step(0.5f);
    Update(w, 10);
    EXPECT_FLOAT_EQ(Progress(w, "daynight"), 0.0f);
    // A default cycle stands for a level without day and night, which has a picture of its own.
    scene.cycle = Tween();
    Update(w, 10);
    EXPECT_TRUE(FindWindowControl(w, "no_night")->TestFlags(CF_VISIBLE));
}

TEST_F(LevelWindowsTest, RefreshFillsTheTaskLinesAndHoverShowsTheDescription)
{
    cWindow* popup = MakeWindow("level_task");
    Add<cLabelCtrl>(popup, "text");
    cWindow* w = MakeLevel();
    AddTask("task_money", 0, scene.tasks, "money", 250, "Money_250");
    // No sprite of this name was added in SetUp, so this task has no picture to show.
    AddTask("task_missing_sprite", 0, scene.tasks, "food", 5, "Food_5");
    // Text left over from an earlier task must be cleared by the refresh, as there is no task 2.
    FindWindowControl(w, "label_task20")->SetText("old", 0);
    // The message makes the display refill its task lines without any update event.
    EXPECT_EQ(SendMessage("level"), 0);
    EXPECT_EQ(LabelText(w, "label_task00"), "x250");
    EXPECT_EQ(LabelText(w, "label_task01"), "250 left");
    EXPECT_TRUE(FindWindowControl(w, "image_task0")->TestFlags(CF_VISIBLE));
    EXPECT_EQ(LabelText(w, "label_task10"), ""); // its picture is missing: the line stays
    EXPECT_EQ(LabelText(w, "label_task20"), "");
    EXPECT_FALSE(FindWindowControl(w, "image_task2")->TestFlags(CF_VISIBLE));

    // The hovered frame is passed as the control of the event; its number picks the task, whose
    // text key "Money_250" gives the popup its description.
    w->SendEvent(WE_CTRL_MOUSE_IN, 0, w->FindControl("frame_task0"));
    EXPECT_TRUE(Gui().IsWindowVisible("level_task"));
    EXPECT_EQ(LabelText(popup, "text"), "Earn 250 coins");
    // Task 2 does not exist: the popup is asked to close.
    w->SendEvent(WE_CTRL_MOUSE_IN, 0, w->FindControl("frame_task2"));
    Tick(100, 8);
    EXPECT_FALSE(Gui().IsWindowVisible("level_task"));
}

TEST_F(LevelWindowsTest, ALayoutWithoutItsCountersLeavesTheDisplayInactive)
{
    // The capture starts before Filled, which is where the message is logged.
    kiln_test::LogCapture log;
    cWindow* w = MakeWindow("level");
    Add<cLabelCtrl>(w, "food");
    Filled(w);
    EXPECT_TRUE(log.Contains("[level] Some controls not found"));
    // Stock is set and 200 ms is well past a refresh, so an empty label can only mean that the
    // display is inactive.
    scene.stock = {1, 2, 3, 4};
    Gui().ShowWindow("level");
    w->SendEvent(WE_UPDATE, 200, 0);
    EXPECT_EQ(LabelText(w, "food"), "");
}

TEST_F(LevelWindowsTest, PauseHoldsTheCounterAtOneAndResumeLowersItByOne)
{
    cWindow* pause = MakeWindow("escape");
    for (const char* name : {"btResume", "btRestart", "btEnd", "btOptions"})
        Add<cButtonSysCtrl>(pause, name);
    Filled(pause);
    game->pauseCounter = 1; // a message box is up as well
    Gui().ShowWindow("escape");
    // Showing the window raises the counter to 1 but not beyond; an increment would give 2 here.
    EXPECT_EQ(game->pauseCounter, 1);
    Tick(100, 6);
    pause->SendEvent(WE_KEY_DOWN, 27, 0);
    Tick(100, 1);
    EXPECT_EQ(game->pauseCounter, 0);
    Tick(100, 8);
    // The second half needs a window that has closed completely, so that showing it starts afresh.
    ASSERT_FALSE(Gui().IsWindowVisible("escape"));

    game->pauseCounter = 0;
    Gui().ShowWindow("escape");
    EXPECT_EQ(game->pauseCounter, 1);
    Tick(100, 6);
    PressControl(pause, "btRestart");
    Tick(100, 1);
    EXPECT_EQ(game->pauseCounter, 0);
    // The whole list is compared: a restart starts the level before it sets the mode, and the
    // earlier resume by Escape added no call.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"StartLevel", "SetMode 1"}));
}

TEST_F(LevelWindowsTest, ResultsCountUpShowTheCupAndOpenTheNextLevel)
{
    kiln_test::AddSprite("gui_cup_gold", 1, 0.0f, {128, 128}, {64, 64});
    cWindow* w = MakeWindow("finish");
    for (const char* name : {"vars", "vals", "score"})
        Add<cLabelCtrl>(w, name);
    auto* cup = Add<cCupCtrl>(w, "cup");
    Add<cButtonSysCtrl>(w, "close");
    Filled(w);
    LocaleTexts.Set("finishScore", "Score");
    scene.grade = 4;
    scene.elapsed = 125.6f;
    scene.resourceTotal = 40;
    scene.score = 10400;
    scene.levelName = "022";
    cPlayerBase* player = garden->GetPlayer();
    player->totalScore = 100;
    Gui().ShowWindow("finish");
    // Showing the results is enough to open the next level; no button has been pressed yet.
    EXPECT_EQ(player->currentLevel, 1);
    EXPECT_EQ(player->levels[1].grade, 1);
    // The score counts up from the player's old total of 100 and ends at 100 + 10400 = 10500.
    EXPECT_EQ(LabelText(w, "score"), "Score 100");
    // The first click completes the counting, the next update shows the cup.
    PressControl(w, "close");
    Tick(100, 2);
    EXPECT_TRUE(cup->TestFlags(CF_VISIBLE));
    // Grade 4 maps to picture 0, the gold one.
    EXPECT_EQ(cup->Grade(), 0);
    Tick(100, 3);
    // One label holds all the values, a line each. 125.6 s becomes 2 minutes and 5 seconds, with
    // the fraction dropped.
    EXPECT_EQ(LabelText(w, "vals"), "02:05\n40\n0");
    EXPECT_EQ(LabelText(w, "score"), "Score 10500");
    // The one press was used up by the counting, so the window has not closed.
    EXPECT_TRUE(Gui().IsWindowVisible("finish"));
}

TEST_F(LevelWindowsTest, TheAchievementPopupClosesItselfAfterFiveSecondsEvenPaused)
{
    MakeWindow("level_achieve");
    game->pauseCounter = 3;
    Gui().ShowWindow("level_achieve");
    // Five steps of one second leave the popup up; two more pass its time, and the six short ones
    // let the close run out.
    Tick(1000, 5);
    EXPECT_TRUE(Gui().IsWindowVisible("level_achieve"));
    Tick(1000, 2);
    Tick(100, 6);
    EXPECT_FALSE(Gui().IsWindowVisible("level_achieve"));
}

} // namespace
