// Leaving the windows over a level: the results window's cup for each grade, its save and
// the screen it leads to, and the pause window's way to the map, to the options and back
// to the level with the middle button.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "framework/controls/cup_ctrl.h"
#include "framework/screens/window_lookup.h"
#include "gameplay_stand_in.h"
#include "screens_fixture.h"
#include "sprite_sheets.h"

namespace
{

using namespace kiln;

class LeaveLevelWindowsTest : public kiln_test::ScreensFixture
{
  protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        garden->SwitchPlayer("");
        for (const char* name : {"map", "comics", "level"})
            new kiln_test::NamedWidget(name);
        // SettingsSaved looks for settings.lua in this directory, so it is made before a window
        // can save.
        plat::MakeDirectories(g_AppPath + "/conf");
        for (const char* cup : {"gui_cup_gold", "gui_cup_silver", "gui_cup_bronze"})
            kiln_test::AddSprite(cup, 1, 0.0f, {128, 128}, {64, 64});
    }
    void TearDown() override
    {
        TextureInfoExSheets().clear();
        Textures().clear();
        ScreensFixture::TearDown();
    }
    cWindow* MakeFinish()
    {
        cWindow* w = MakeWindow("finish");
        for (const char* name : {"vars", "vals", "score"})
            Add<cLabelCtrl>(w, name);
        cup = Add<cCupCtrl>(w, "cup");
        Add<cButtonSysCtrl>(w, "close");
        Filled(w);
        return w;
    }
    cWindow* MakePause()
    {
        cWindow* w = MakeWindow("escape");
        for (const char* name : {"btResume", "btRestart", "btEnd", "btOptions"})
            Add<cButtonSysCtrl>(w, name);
        Filled(w);
        return w;
    }
    // With no focused widget this gives an empty string, so a failed check prints a name instead
    // of reading through null.
    std::string Focused() const { return game->focusedWidget ? game->focusedWidget->name : std::string(); }
    bool SettingsSaved() const { return std::filesystem::exists(g_AppPath + "/conf/settings.lua"); }

    kiln_test::GameplayStandIn scene;
    cCupCtrl* cup = nullptr;
};

TEST_F(LeaveLevelWindowsTest, TheCupShownForEachGradeAndHiddenWithTheWindow)
{
    MakeFinish();
    struct Case {
        int grade;
        bool shown;
        int picture; // 0 gold, 1 silver, 2 bronze
    };
    // The pictures run against the grades: picture = 4 - grade, so grade 4 gives 0 and grade 2
    // gives 2. Grade 1 shows no cup, and its picture is not compared.
    for (const Case& c : {Case{1, false, 0}, Case{2, true, 2}, Case{3, true, 1}, Case{4, true, 0}}) {
        SCOPED_TRACE(c.grade);
        scene.grade = c.grade;
        scene.elapsed = 0.2f;
        Gui().ShowWindow("finish");
        Tick(100, 12); // the time counter takes a second over any time
        EXPECT_EQ(cup->TestFlags(CF_VISIBLE), c.shown);
        if (c.shown) {
            EXPECT_EQ(cup->Grade(), c.picture);
        }
        Gui().HideWindow("finish");
        EXPECT_FALSE(cup->TestFlags(CF_VISIBLE));
    }
}

TEST_F(LeaveLevelWindowsTest, CloseSavesOnlyOnceTheCountingEndedThenLeadsByTheLevel)
{
    cWindow* w = MakeFinish();
    struct Case {
        const char* level;
        const char* screen;
    };
    // Levels "022" and "034" lead to the comics, "005" straight to the map.
    for (const Case& c : {Case{"022", "comics"}, Case{"005", "map"}, Case{"034", "comics"}}) {
        SCOPED_TRACE(c.level);
        // The file saved in the round before would make SettingsSaved true too early.
        std::filesystem::remove(g_AppPath + "/conf/settings.lua");
        game->SetFocusWidget("level");
        scene.levelName = c.level;
        // With these values the counting is still running after the two steps of 100 ms below, so
        // the first press has something to complete.
        scene.elapsed = 30.0f;
        scene.resourceTotal = 12;
        scene.score = 120;
        Gui().ShowWindow("finish");
        Tick(100, 2);
        // The first press completes the counting and leaves nothing yet.
        w->SendEvent(WE_KEY_DOWN, 13, 0);
        Tick(100, 1);
        EXPECT_FALSE(SettingsSaved());
        EXPECT_EQ(Focused(), "level");
        EXPECT_TRUE(Gui().IsWindowVisible("finish"));
        Tick(100, 4);
        PressControl(w, "close");
        // PressControl only queues the click; this step delivers it.
        Tick(100, 1);
        EXPECT_TRUE(SettingsSaved());
        EXPECT_EQ(Focused(), c.screen);
        Gui().HideWindow("finish");
    }
}

TEST_F(LeaveLevelWindowsTest, PauseEndsToTheMapOpensTheOptionsAndResumesOnTheMiddleButton)
{
    cWindow* pause = MakePause();
    MakeWindow("options");
    Filled(MakeWindow("level")); // without its counters: shown, but it updates nothing
    struct Case {
        const char* what;
        std::function<void()> act;
        // Opening the options keeps the pause (1), while ending or resuming releases it (0).
        int pauseAfter;
        const char* focused;
        const char* shown; // the screen window shown afterwards, with mode 2
    };
    const Case cases[] = {
        {"end", [&] { PressControl(pause, "btEnd"); }, 0, "map", nullptr},
        {"options", [&] { PressControl(pause, "btOptions"); }, 1, "level", "options"},
        {"middle button", [&] { pause->SendEvent(WE_MBUTTON_DOWN, 0, 0); }, 0, "level", "level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->SetFocusWidget("level");
        // Starting from 0 shows that the 1 checked below comes from this showing of the window.
        game->pauseCounter = 0;
        garden->ShowScreenWindow("escape", 2);
        EXPECT_EQ(game->pauseCounter, 1);
        Tick(100, 6);
        c.act();
        Tick(100, 1);
        EXPECT_EQ(game->pauseCounter, c.pauseAfter);
        EXPECT_EQ(Focused(), c.focused);
        // Ending the level leads to another widget, so its case names no window to look for.
        if (c.shown) {
            EXPECT_TRUE(Gui().IsWindowVisible(c.shown));
            EXPECT_EQ(garden->GetScreenWindowMode(), 2);
        }
        // The windows are hidden before the long run of steps, so that the next case does not
        // start in the middle of a close.
        garden->HideScreenWindows();
        Tick(100, 8); // every close runs to its end
    }
}

} // namespace
