// The data set's layout scripts hold every control their window functions read, of the
// kind they read it as, and the English locale has the texts they show.
#include <gtest/gtest.h>

#include <regex>

#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/edit_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/slider_ctrl.h"
#include "framework/controls/animation_ctrl.h"
#include "framework/controls/cup_ctrl.h"
#include "framework/controls/face_ctrl.h"
#include "framework/lua/game_lua_api.h"
#include "framework/screens/window_lookup.h"
#include "screens_fixture.h"

namespace
{

using namespace kiln;

// Loads the real layout scripts of the built data instead of windows put together by the test, so
// a control renamed or dropped in a script fails here.
class LayoutDataTest : public kiln_test::ScreensFixture
{
  protected:
    void SetUp() override
    {
        // The base comes first because the locale is set on the game object, which the fixture
        // provides. The path and the Lua functions must be in place before a script is loaded: the
        // path replaces {StaticPath}, and the scripts run against the registered functions.
        ScreensFixture::SetUp();
        g_StaticPath = KILN_BUILT_DATA;
        RegisterGameLuaFunctions();
        game->SetLocale("en");
    }
    cWindow* Load(const std::string& name, const std::string& layout)
    {
        // The window name chooses the window function and the layout chooses the script; the two
        // can differ, as with "menu" and main.lua.
        return garden->CreateWindow(name, "{StaticPath}/gui/" + layout, MakeScreenWindowFunction(name));
    }
};

struct Need {
    const char* window;
    const char* layout;
    std::vector<std::string> controls;
};

TEST_F(LayoutDataTest, EveryWindowHasTheControlsItsFunctionReads)
{
    // A control that a window function starts to read belongs in this table too, or its absence
    // from the script goes unnoticed here.
    const Need needs[] = {
        {"messagebox", "messagebox.lua", {"image", "icon", "title", "text", "ok", "cancel"}},
        {"menu", "main.lua", {"btStart", "btAchieves", "btProfile", "btOptions", "btExit", "lbProfile"}},
        {"options", "options.lua", {"slSound", "slMusic", "cbWindowed", "cbHints", "btBack"}},
        {"profile_select", "profile_select.lua", {"lstProfile", "slProfile", "btAdd", "btDelete", "btOk"}},
        {"profile_add", "profile_add.lua", {"name", "ok", "cancel"}},
        {"profile_new", "profile_new.lua", {"name", "ok"}},
        {"map", "map.lua", {"play", "back"}},
        {"level",
         "level.lua",
         {"food",         "wood",        "money",        "mana",         "time",        "daynight",
          "day",          "night",       "no_night",     "menu",         "spin",        "frame_task0",
          "frame_task1",  "frame_task2", "label_task00", "label_task01", "image_task0", "label_task10",
          "label_task11", "image_task1", "label_task20", "label_task21", "image_task2"}},
        {"escape", "escape.lua", {"btResume", "btRestart", "btEnd", "btOptions"}},
        {"finish", "finish.lua", {"vars", "vals", "score", "cup", "close"}},
        {"achieve", "achieve.lua", {"score", "back"}},
        {"level_achieve", "level_achieve.lua", {"image", "name"}},
        {"level_task", "level_task.lua", {"text"}},
        {"game_over", "game_over.lua", {"restart", "map", "text"}},
        {"talk",
         "talk.lua",
         {"left_face", "right_face", "left_frame", "right_frame", "left_text", "right_text"}},
        {"train", "train.lua", {"arrow", "text", "frame"}},
        {"hint", "hint.lua", {"text", "frame"}},
        {"loading", "game_loading.lua", {"image", "progress"}},
    };
    // The windows stay registered under their names after the loop, and the checks further down
    // find them again through the GUI.
    for (const Need& n : needs) {
        cWindow* w = Load(n.window, n.layout);
        for (const std::string& c : n.controls)
            EXPECT_NE(FindWindowControl(w, c), nullptr) << n.layout << ": " << c;
    }
    cWindow* options = Gui().FindWindow("options");
    EXPECT_EQ(FindWindowControl(options, "btLanguage"), nullptr)
        << "it would open a window that does not exist";
    EXPECT_EQ(FindWindowControl(options, "btService"), nullptr);
    // Unlike profile_add, this window offers no way to cancel.
    EXPECT_EQ(FindWindowControl(Gui().FindWindow("profile_new"), "cancel"), nullptr);

    // The kinds the window functions take them as.
    EXPECT_NE(FindWindowControlOf<cSliderCtrl>(options, "slSound"), nullptr);
    // The typed lookup gives null for a control of another kind as well, so this catches a script
    // that has the right name on the wrong control.
    EXPECT_NE(FindWindowControlOf<cCheckBoxSysCtrl>(options, "cbWindowed"), nullptr);
    cWindow* list = Gui().FindWindow("profile_select");
    EXPECT_NE(FindWindowControlOf<cListSysCtrl>(list, "lstProfile"), nullptr);
    EXPECT_NE(FindWindowControlOf<cSliderCtrl>(list, "slProfile"), nullptr);
    EXPECT_NE(FindWindowControlOf<cEditCtrl>(Gui().FindWindow("profile_add"), "name"), nullptr);
    for (const char* bar : {"time", "daynight"})
        EXPECT_NE(FindWindowControlOf<cProgressBarSysCtrl>(Gui().FindWindow("level"), bar), nullptr) << bar;
    EXPECT_NE(FindWindowControlOf<cCupCtrl>(Gui().FindWindow("finish"), "cup"), nullptr);
    EXPECT_NE(FindWindowControlOf<cFaceCtrl>(Gui().FindWindow("talk"), "left_face"), nullptr);
    EXPECT_NE(FindWindowControlOf<cAnimationCtrl>(Gui().FindWindow("train"), "arrow"), nullptr);
}

// The task popup opens while the pointer is over a task line's hover area; the line's texts
// lie over that area and must let the pointer through, or the popup stays shut over them.
TEST_F(LayoutDataTest, ATaskLineTakesThePointerOverItsTexts)
{
    cWindow* w = Load("level", "level.lua");
    for (int line = 0; line < 3; ++line) {
        const std::string area = "frame_task" + std::to_string(line);
        cCtrl* hover = FindWindowControl(w, area);
        ASSERT_NE(hover, nullptr) << area;
        for (const char* part : {"0", "1"}) {
            // The middle of the label is the point tested, since the label covers the hover area
            // there.
            const Rect r = FindWindowControl(w, "label_task" + std::to_string(line) + part)->GetRect();
            cCtrl* top = nullptr;
            // Later controls lie above earlier ones, so the search runs from the last to the first
            // and stops at the first that is visible, takes the pointer and is hit. A label
            // without CF_IGNORED would be found before the hover area and fail the test.
            for (int i = w->GetControlCount() - 1; i >= 0 && !top; --i) {
                cCtrl* c = w->GetControl(i);
                if (c->TestFlags(CF_VISIBLE) && !c->TestFlags(CF_IGNORED) &&
                    c->HitTest(r.x + r.w / 2, r.y + r.h / 2))
                    top = c;
            }
            EXPECT_EQ(top, hover) << area << " under label " << part;
        }
    }
}

TEST_F(LayoutDataTest, TheEnglishTextsTheScreensShow)
{
    // Lookup gives an empty text for a key the locale does not have. Some keys carry their
    // brackets as part of the name, so they must be written here exactly as the screens ask for
    // them.
    for (const char* key : {"ConfirmExitGame",
                            "ConfirmDeletePlayer",
                            "ErrorOnePlayer",
                            "ErrorEmptyPlayerName",
                            "ErrorPlayerExist",
                            "Player",
                            "finishTime",
                            "finishResources",
                            "finishBuilds",
                            "finishScore",
                            "[AchieveScore]",
                            "TaskRemain",
                            "TaskDone",
                            "NeedMore",
                            "ClickToContinue",
                            "Ok",
                            "Cancel",
                            "Yes",
                            "No",
                            "[lbProfile]"})
        EXPECT_FALSE(LocaleTexts.Lookup(key).empty()) << key;
    // Counts the matches that do not overlap, as the distance between the first match and the end
    // iterator. The expression is a named local because the iterators refer to it while they run.
    const auto count = [](const std::string& text, const std::string& pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator());
    };
    // The first pattern finds a percent sign followed by anything but another one, the second
    // finds an integer placeholder. One match each means a single placeholder and that it takes an
    // integer: "%i left" passes, "%i of %i" gives 2 and fails. A second placeholder would have no
    // argument to print.
    EXPECT_EQ(count(LocaleTexts.Lookup("TaskRemain"), "%[^%]"), 1);
    EXPECT_EQ(count(LocaleTexts.Lookup("TaskRemain"), "%i|%d"), 1);
    EXPECT_EQ(count(LocaleTexts.Lookup("[lbProfile]"), "%s"), 1);
    EXPECT_EQ(count(LocaleTexts.Lookup("ConfirmDeletePlayer"), "%s"), 1);

    // Every bracketed caption the layouts give has an English text.
    for (const char* layout :
         {"main.lua", "options.lua", "profile_select.lua", "profile_add.lua", "profile_new.lua", "map.lua",
          "level.lua", "escape.lua", "finish.lua", "achieve.lua", "game_over.lua", "messagebox.lua"}) {
        // The prefix gives each window a name of its own, apart from those the screens use, so
        // only the script's controls matter here.
        cWindow* w = Load(std::string("check_") + layout, layout);
        for (int i = 0; i < w->GetControlCount(); ++i) {
            const std::string& caption = w->GetControl(i)->GetCaption();
            // A caption that starts with a bracket is a key into the locale texts; other captions
            // are left out of the check. The test for an empty caption comes first so that the
            // first character exists when it is read.
            if (!caption.empty() && caption[0] == '[') {
                EXPECT_FALSE(LocaleTexts.Lookup(caption).empty()) << layout << ": " << caption;
            }
        }
    }
}

} // namespace
