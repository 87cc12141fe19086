// The opening talk in the window "talk": portraits, bubbles and texts line by line, Escape,
// a talk of one line, a talk on one side only, and a window without its controls.
#include <gtest/gtest.h>

#include "engine/app/game.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/window.h"
#include "engine/gui/window_function.h"
#include "framework/controls/face_ctrl.h"
#include "level/support/rules_fixture.h"

using namespace rules_test;

namespace
{

// A portrait that remembers the names it was given.
class FaceProbe : public cFaceCtrl
{
  public:
    using cFaceCtrl::cFaceCtrl;
    void SetImages(const std::string& f, const std::string& e, const std::string& m) override
    {
        // The names are kept before the call is passed on, so the portrait still behaves as a real
        // one.
        face = f;
        eye = e;
        mouth = m;
        cFaceCtrl::SetImages(f, e, m);
    }
    // The starting word differs from an empty name, so a portrait that was emptied can be told
    // from one that was not touched.
    std::string face = "unset", eye, mouth;
};

class Talk : public RulesTest
{
  protected:
    void SetUp() override
    {
        // The application must exist before the controller is made, because it takes ownership of
        // the widgets created during its life.
        app = std::make_unique<kiln::cGame>();
        RulesTest::SetUp();
        kiln::cGUI& gui = *app->gui;
        gui.CreateWindow("level", std::make_unique<kiln::cWindowFunction>());
        // The window starts without controls; each test decides through AddControls which ones the
        // talk will find.
        window = gui.CreateWindow("talk", std::make_unique<kiln::cWindowFunction>());
        for (const char* key : {"Talk001_0", "Talk001_1", "Talk001_2", "Talk001_3", "Talk001_4"})
            kiln::LocaleTexts.Set(key, std::string("text of ") + key);
    }
    // The application owns the widgets made while it exists, the controller too.
    void TearDown() override
    {
        // The application destroys the controller, so the fixture's pointer gives it up first.
        // Otherwise it would be destroyed twice.
        level.release();
        app.reset();
        RulesTest::TearDown();
    }
    void AddControls(bool withTexts = true)
    {
        left = new FaceProbe("left_face", window);
        right = new FaceProbe("right_face", window);
        frames[0] = new kiln::cLabelCtrl("left_frame", window);
        frames[1] = new kiln::cLabelCtrl("right_frame", window);
        // Without texts both entries stay null, and ExpectSpeaker must not be called then because
        // it reads them.
        if (withTexts) {
            texts[0] = new kiln::cLabelCtrl("left_text", window);
            texts[1] = new kiln::cLabelCtrl("right_text", window);
        }
    }
    bool Shown(const std::string& name) const { return app->gui->IsWindowVisible(name); }
    static bool Visible(const kiln::cCtrl* c) { return c->TestFlags(kiln::CF_VISIBLE); }
    // Which side speaks now: its bubble and text shown, the other side's hidden.
    void ExpectSpeaker(int side, const std::string& key)
    {
        EXPECT_TRUE(Visible(frames[side]));
        EXPECT_TRUE(Visible(texts[side]));
        EXPECT_EQ(texts[side]->GetText(), kiln::LocaleTexts.Lookup(key));
        // With sides 0 and 1, 1 - side is the other one.
        EXPECT_FALSE(Visible(frames[1 - side]));
        EXPECT_FALSE(Visible(texts[1 - side]));
    }

    std::unique_ptr<kiln::cGame> app;
    kiln::cWindow* window = nullptr;
    FaceProbe* left = nullptr;
    FaceProbe* right = nullptr;
    kiln::cCtrl* frames[2] = {};
    kiln::cLabelCtrl* texts[2] = {};
};

TEST_F(Talk, Level001TalksFiveLinesAndTheNextClickReturnsToTheLevel)
{
    AddControls();
    Load("001");
    level->OnEnterPlay();
    EXPECT_TRUE(Shown("talk"));
    // Both low bits are set while the talk is open and cleared on the return to the level.
    EXPECT_EQ(level->inputFlags & 3, 3) << "the level waits behind the bars";
    EXPECT_EQ(left->face, "speech_hero_face");
    EXPECT_EQ(right->face, "speech_wife_face");
    ExpectSpeaker(0, "Talk001_0");
    // The first line is already up after OnEnterPlay, so four steps show the other four. Odd lines
    // belong to the right side and even ones to the left.
    for (int k = 1; k < 5; ++k) {
        ASSERT_FALSE(level->IsTalkFinished());
        level->NextTalkLine();
        ExpectSpeaker(k % 2, "Talk001_" + std::to_string(k));
    }
    // The talk counts as finished as soon as its last line is showing, not after one more step.
    EXPECT_TRUE(level->IsTalkFinished());
    level->ReturnToLevelWindow();
    EXPECT_TRUE(Shown("level"));
    EXPECT_FALSE(Shown("talk"));
    EXPECT_EQ(level->inputFlags & 3, 0);
}

TEST_F(Talk, EscapeOnTheFirstLineReturnsAtOnce)
{
    AddControls();
    Load("001");
    level->OnEnterPlay();
    ASSERT_TRUE(Shown("talk"));
    level->ReturnToLevelWindow();
    EXPECT_TRUE(Shown("level"));
    // The count stays at the one line that opening the talk displayed.
    EXPECT_EQ(level->talkShown, 1) << "the other lines are never shown";
    EXPECT_EQ(level->inputFlags & 1, 0) << "the level runs";
}

TEST_F(Talk, ATalkOfOneLineIsFinishedWhenItOpens)
{
    AddControls();
    Load("027");
    level->OnEnterPlay();
    EXPECT_TRUE(Shown("talk"));
    ExpectSpeaker(0, "Talk027_0");
    EXPECT_TRUE(level->IsTalkFinished()) << "the first click returns to the level";
}

TEST_F(Talk, LinesAllOnTheLeftLeaveTheRightPortraitEmpty)
{
    AddControls();
    // The empty name selects no scenario, so the talk consists of the three lines added by hand.
    Load("");
    for (int k = 0; k < 3; ++k)
        level->AddTalkLine(0, k == 1 ? "speech_trader" : "speech_hero", "Talk001_" + std::to_string(k));
    level->OnEnterPlay();
    // An empty name here, and not "unset", proves that opening the talk reset the right portrait
    // although no line uses that side.
    EXPECT_EQ(right->face, "") << "emptied by the reset, never set";
    for (int k = 0; k < 3; ++k) {
        if (k)
            level->NextTalkLine();
        ExpectSpeaker(0, "Talk001_" + std::to_string(k));
        // The speaker changes to the trader for the middle line and back again, so the portrait
        // must follow each line and not just each change of side.
        EXPECT_EQ(left->face, k == 1 ? "speech_trader_face" : "speech_hero_face");
        EXPECT_EQ(right->face, "");
    }
}

TEST_F(Talk, ATalkWindowWithoutItsControlsLetsTheLevelRun)
{
    struct Case {
        const char* what;
        bool faces;
        bool texts;
    };
    // Both cases share one window, and controls added to it stay. The order therefore goes from no
    // controls at all to portraits and frames without texts.
    for (const Case c : {Case{"no portraits", false, false}, Case{"no text controls", true, false}}) {
        SCOPED_TRACE(c.what);
        if (c.faces)
            AddControls(c.texts);
        Load("001");
        level->OnEnterPlay();
        // The level must not wait for a talk that cannot be shown: the window stays closed and
        // both input bits are clear.
        EXPECT_FALSE(Shown("talk"));
        EXPECT_TRUE(Shown("level"));
        EXPECT_EQ(level->inputFlags & 3, 0);
    }
}

} // namespace
