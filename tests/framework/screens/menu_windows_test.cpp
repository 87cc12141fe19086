// The windows around the main menu: the greeting, the options, the profile list and the
// naming of profiles, and the map window's buttons.
#include <gtest/gtest.h>

#include <limits>

#include "engine/app/winmain.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/edit_sys_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/slider_sys_ctrl.h"
#include "engine/gui/text_box_sys_ctrl.h"
#include "engine/sound/sound_manager.h"
#include "framework/profile/player_base.h"
#include "framework/screens/message_box_wf.h"
#include "framework/screens/window_lookup.h"
#include "screens_fixture.h"

namespace
{

using namespace kiln;

// Walks through the menu, options, profile and map windows as a player would, by keys, clicks and
// control events, and checks the window, message or widget each step leads to. The windows are
// built from name and kind pairs and shown through the garden object, whose screen window mode
// tells a visit from the menu (1) from one during a level (2). Refusals and questions appear in
// one shared message box, made in SetUp, whose command says what follows the answer. Tick has to
// run between steps, because clicks are queued and windows take time to open and close.
class MenuWindowsTest : public kiln_test::ScreensFixture
{
  protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        box = MakeMessageBox({"text"});
        LocaleTexts.Set("ConfirmDeletePlayer", "Delete %s?");
        LocaleTexts.Set("ErrorEmptyPlayerName", "Empty name");
        LocaleTexts.Set("ErrorPlayerExist", "Name taken");
        LocaleTexts.Set("ErrorPlayerNotAdded", "Not added");
        LocaleTexts.Set("Player", "Player");
        LocaleTexts.Set("[lbProfile]", "Hello, %s!");
    }
    // The command is kept by the function object attached to the window, not by the window itself.
    cMessageBoxWF& Box() { return *dynamic_cast<cMessageBoxWF*>(box->function.get()); }
    std::string BoxText() { return dynamic_cast<cLabelCtrl*>(FindWindowControl(box, "text"))->GetText(); }
    // The number beside each name picks the control: 0 button, 1 slider, 2 check box, 3 list, 4
    // edit box, and any other value a label. Filled runs last, once every control is there to be
    // found.
    cWindow* MakeFilled(const std::string& name, const std::vector<std::pair<std::string, int>>& controls)
    {
        cWindow* w = MakeWindow(name);
        for (const auto& [control, kind] : controls) {
            switch (kind) {
            case 0:
                Add<cButtonSysCtrl>(w, control);
                break;
            case 1:
                Add<cSliderSysCtrl>(w, control)->SetMinMax(0.0f, 1.0f);
                break;
            case 2:
                Add<cCheckBoxSysCtrl>(w, control);
                break;
            case 3:
                Add<cListSysCtrl>(w, control);
                break;
            case 4:
                Add<cEditSysCtrl>(w, control);
                break;
            default:
                Add<cLabelCtrl>(w, control);
                break;
            }
        }
        Filled(w);
        return w;
    }
    cWindow* ProfileList()
    {
        cWindow* w =
            MakeFilled("profile_select",
                       {{"lstProfile", 3}, {"slProfile", 1}, {"btAdd", 0}, {"btDelete", 0}, {"btOk", 0}});
        auto* list = dynamic_cast<cListSysCtrl*>(FindWindowControl(w, "lstProfile"));
        // The first call sizes the list itself and the second, with 8, one row: 100 / 20 = 5 rows.
        list->SetRect(0, 0, 100, 100, 0);
        list->SetRect(0, 0, 100, 20, 8); // five rows fit
        return w;
    }
    // Players get their ids in the order they are added, so on an empty list the first is "plr000"
    // and the second "plr001".
    void AddProfiles(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            garden->AddPlayer(n);
    }

    cWindow* box = nullptr;
};

TEST_F(MenuWindowsTest, TheMenuGreetsANamedPlayerAndAsksAnUnnamedOneForAName)
{
    cWindow* menu = MakeFilled("menu", {{"lbProfile", 5}, {"btStart", 0}, {"btExit", 0}});
    // The label's text is itself the key of the greeting, "Hello, %s!", which is filled with the
    // player's name.
    FindWindowControl(menu, "lbProfile")->SetText("[lbProfile]", 0);
    MakeFilled("profile_new", {{"name", 4}, {"ok", 0}});
    // Leaves a current player without a name, which makes the menu ask for one.
    garden->SwitchPlayer("");
    garden->ShowScreenWindow("menu", 1);
    EXPECT_TRUE(Gui().IsWindowVisible("profile_new"));
    // Escape in "profile_new" shows the menu, which asks again while the name is empty.
    Tick(100, 6);
    Gui().FindWindow("profile_new")->SendEvent(WE_KEY_DOWN, 27, 0);
    Tick(100, 1);
    EXPECT_EQ(garden->GetScreenWindowMode(), 1);
    // The name is set before the menu is shown again, so this time it greets instead of asking.
    garden->GetPlayer()->SetName("Anna");
    Tick(100, 8);
    garden->ShowScreenWindow("menu", 1);
    EXPECT_EQ(dynamic_cast<cLabelCtrl*>(FindWindowControl(menu, "lbProfile"))->GetText(), "Hello, Anna!");
}

TEST_F(MenuWindowsTest, OptionsShowAndSetTheVolumesTheDisplayAndTheHints)
{
    garden->SwitchPlayer("");
    cWindow* w = MakeFilled(
        "options", {{"slSound", 1}, {"slMusic", 1}, {"cbWindowed", 2}, {"cbHints", 2}, {"btBack", 0}});
    // Both windows that "back" could lead to exist, so the check at the end proves a choice
    // between them.
    MakeWindow("menu");
    MakeWindow("escape");
    // Channel 1 is the sound and 2 the music. Two different volumes make swapped sliders show up.
    g_SoundManager->SetVolume(1, 0.3f);
    g_SoundManager->SetVolume(2, 0.6f);
    garden->GetPlayer()->hints = false;
    garden->ShowScreenWindow("options", 2);
    auto* sound = dynamic_cast<cSliderSysCtrl*>(FindWindowControl(w, "slSound"));
    EXPECT_FLOAT_EQ(sound->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(dynamic_cast<cSliderSysCtrl*>(FindWindowControl(w, "slMusic"))->GetValue(), 0.6f);
    // The box is ticked when the game runs full screen, the reverse of what the control's name
    // suggests.
    EXPECT_EQ(dynamic_cast<cCheckBoxSysCtrl*>(FindWindowControl(w, "cbWindowed"))->GetCheck(),
              g_Fullscreen != 0);
    EXPECT_FALSE(dynamic_cast<cCheckBoxSysCtrl*>(FindWindowControl(w, "cbHints"))->GetCheck());
    Tick(100, 6);
    sound->SetValue(0.8f);
    // The event carries 0 while the slider stands at 0.8, so the window must read the volume from
    // the slider itself.
    w->SendEvent(WE_SLIDER_CHANGED, 0, w->FindControl("slSound"));
    EXPECT_FLOAT_EQ(g_SoundManager->GetSoundVolume(), 0.8f);
    // For a check box the new state travels in the event: the box was not touched, and the 1 alone
    // turns the hints on.
    w->SendEvent(WE_CHECKED, 1, w->FindControl("cbHints"));
    EXPECT_TRUE(garden->GetPlayer()->hints);
    // Opened from the pause window, "back" returns there.
    w->SendEvent(WE_KEY_DOWN, 27, 0);
    Tick(100, 1);
    EXPECT_TRUE(Gui().IsWindowVisible("escape"));
    EXPECT_EQ(garden->GetScreenWindowMode(), 2);
}

TEST_F(MenuWindowsTest, DeletingProposesTheNeighbourAsFallback)
{
    AddProfiles({"Anna", "Bert", "Cleo"});
    garden->SwitchPlayer("plr001");
    cWindow* w = ProfileList();
    struct Case {
        int row;
        const char* command;
        const char* text;
    };
    // The command names the player to delete and then the one to fall back to. The first row falls
    // back to the row below it, the last row to the one above; both are "plr001" here.
    const Case cases[] = {{0, "delete,plr000,plr001", "Delete Anna?"},
                          {2, "delete,plr002,plr001", "Delete Cleo?"}};
    for (const Case& c : cases) {
        garden->ShowScreenWindow("profile_select", 1);
        Tick(100, 6);
        auto* list = dynamic_cast<cListSysCtrl*>(FindWindowControl(w, "lstProfile"));
        // Still three in the second round, since the first one only asked and deleted nobody.
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_TRUE(list->IsSelected(1)); // the current player
        // The current player's row is preselected and has to be cleared, so that the row of the
        // case is the only one chosen.
        list->SelectItem(1, false, false);
        list->SelectItem(c.row, true, false);
        PressControl(w, "btDelete");
        Tick(100, 1);
        EXPECT_EQ(Box().GetCommand(), c.command);
        EXPECT_EQ(BoxText(), c.text);
        Tick(100, 6);
    }
}

TEST_F(MenuWindowsTest, OneProfileCannotBeDeletedAndTheSliderScrollsFromTheTop)
{
    AddProfiles({"Anna"});
    garden->SwitchPlayer("plr000");
    cWindow* w = ProfileList();
    LocaleTexts.Set("ErrorOnePlayer", "Keep one");
    garden->ShowScreenWindow("profile_select", 1);
    Tick(100, 6);
    PressControl(w, "btDelete");
    Tick(100, 1);
    // The command leads back to the list and holds no "delete", so confirming the box cannot
    // remove the last profile.
    EXPECT_EQ(Box().GetCommand(), "profile_select");
    EXPECT_EQ(BoxText(), "Keep one");
    Tick(100, 8);

    AddProfiles({"B", "C", "D", "E"});
    garden->ShowScreenWindow("profile_select", 1);
    auto* list = dynamic_cast<cListSysCtrl*>(FindWindowControl(w, "lstProfile"));
    auto* slider = dynamic_cast<cSliderSysCtrl*>(FindWindowControl(w, "slProfile"));
    ASSERT_EQ(list->GetCount(), 5);
    // With five profiles the slider runs to 5 - 1 = 4. Its scale is turned round: the highest
    // value is the top of the list.
    EXPECT_FLOAT_EQ(slider->GetMax(), 4.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 4.0f);
    Tick(100, 6);
    // The first row shown is 4 minus the number in the event, so 0 scrolls to row 4 and 4 back to
    // row 0. The slider's own value stays untouched.
    w->SendEvent(WE_SLIDER_CHANGED, 0, w->FindControl("slProfile"));
    EXPECT_EQ(list->GetTopIndex(), 4);
    w->SendEvent(WE_SLIDER_CHANGED, 4, w->FindControl("slProfile"));
    EXPECT_EQ(list->GetTopIndex(), 0);
}

TEST_F(MenuWindowsTest, NamesAreTrimmedAndEmptyOrTakenNamesRefused)
{
    AddProfiles({"Anna"});
    garden->SwitchPlayer("plr000");
    cWindow* w = MakeFilled("profile_add", {{"name", 4}, {"ok", 0}, {"cancel", 0}});
    // An accepted name leads to the profile list, so that window has to exist.
    ProfileList();
    // Sets the whole text at once, past the character filter, which is tested on its own at the
    // end.
    auto type = [&](const std::string& text) { FindWindowControl(w, "name")->SetText(text, 0); };
    struct Case {
        const char* typed;
        const char* error; // empty: accepted
    };
    // Spaces alone are trimmed to an empty name. "  Bo b  " is kept as "Bo b", with the space
    // inside.
    const Case cases[] = {{"   ", "Empty name"}, {"Anna", "Name taken"}, {"  Bo b  ", ""}};
    for (const Case& c : cases) {
        garden->ShowScreenWindow("profile_add", 1);
        Tick(100, 6);
        type(c.typed);
        PressControl(w, "ok");
        Tick(100, 1);
        // An empty error text starts with the terminating zero and so selects the accepted branch.
        if (*c.error) {
            EXPECT_EQ(BoxText(), c.error);
            EXPECT_EQ(Box().GetCommand(), "profile_add");
            EXPECT_EQ(garden->players.size(), 1u);
        } else {
            // The new player is found under the trimmed name and is already the current one.
            EXPECT_EQ(garden->FindPlayerId("Bo b"), garden->GetPlayer()->id);
            EXPECT_TRUE(Gui().IsWindowVisible("profile_select"));
        }
        Tick(100, 8);
    }
    // A player the game refuses to add (no number left) is no success: the window stays,
    // says so, and the current player stays logged on.
    const std::string current = garden->GetPlayer()->id;
    // The next number is the largest an int can hold, and the line below takes its id, so no free
    // one is left.
    garden->nextPlayerNumber = std::numeric_limits<int>::max();
    garden->players["plr2147483647"] = "Last";
    garden->ShowScreenWindow("profile_add", 1);
    Tick(100, 6);
    type("Cy");
    PressControl(w, "ok");
    Tick(100, 1);
    EXPECT_EQ(BoxText(), "Not added");
    EXPECT_EQ(garden->GetPlayer()->id, current);
    // An empty id means that no player has this name.
    EXPECT_EQ(garden->FindPlayerId("Cy"), "");
    EXPECT_TRUE(Gui().IsWindowVisible("profile_add"));
    EXPECT_FALSE(Gui().IsWindowVisible("profile_select"));
    Tick(100, 8);
    // A refused character is taken by the window and never reaches the edit box.
    garden->ShowScreenWindow("profile_add", 1);
    Tick(100, 6);
    EXPECT_EQ(w->SendEvent(WE_CHAR, '/', 0), 1);
    EXPECT_EQ(w->SendEvent(WE_CHAR, 'a', 0), 0); // on to the edit box (which has no font here)
}

TEST_F(MenuWindowsTest, MapPlaysTheComicsBeforeTheFirstLevelAndEscapeGoesBack)
{
    // The map leaves for a screen by moving the focus, so each target needs a widget of that name.
    for (const char* name : {"menu", "comics", "level"})
        new kiln_test::NamedWidget(name);
    garden->SwitchPlayer("");
    cWindow* w = MakeFilled("map", {{"play", 0}, {"back", 0}});
    Gui().ShowWindow("map");
    Tick(100, 6);
    struct Case {
        int level;
        int key;
        const char* focused;
    };
    // Enter (13) at level 0 goes through the comics, Space (32) at level 3 straight to the level,
    // and Escape (27) back to the menu.
    for (const Case& c : {Case{0, 13, "comics"}, Case{3, 32, "level"}, Case{3, 27, "menu"}}) {
        game->SetFocusWidget("map_none");
        garden->GetPlayer()->currentLevel = c.level;
        w->SendEvent(WE_KEY_DOWN, c.key, 0);
        Tick(100, 1);
        // Stops the test before the name is read if no widget took the focus.
        ASSERT_NE(game->focusedWidget, nullptr) << c.key;
        EXPECT_EQ(game->focusedWidget->name, c.focused) << c.key;
    }
}

} // namespace
