// The talk window against a stand-in gameplay scene, the hint's placement and the loading
// window's pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/gui/frame_ctrl.h"
#include "engine/gui/image_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/locale_texts.h"
#include "engine/render/texture.h"
#include "framework/controls/animation_ctrl.h"
#include "framework/screens/loading_wf.h"
#include "framework/screens/train_wf.h"
#include "framework/screens/window_lookup.h"
#include "gameplay_stand_in.h"
#include "screens_fixture.h"

namespace
{

using namespace kiln;

// The scene is a member, so it exists before SetUp and until after TearDown, and windows that
// report to it while they are taken down still find it.
class TalkHintLoadingTest : public kiln_test::ScreensFixture
{
  protected:
    void TearDown() override
    {
        // The texture table outlives a single test; without this, pictures registered here and
        // their wanted flags would carry over to the next one.
        Textures().clear();
        ScreensFixture::TearDown();
    }
    kiln_test::GameplayStandIn scene;
};

TEST_F(TalkHintLoadingTest, KeysAndClicksAdvanceTheTalkAndEscapeEndsIt)
{
    cWindow* talk = MakeWindow("talk");
    Add<cLabelCtrl>(talk, "left_text");
    Filled(talk);
    Gui().ShowWindow("talk");
    // Two lines for three inputs: the key and the click use up one each, and the third input finds
    // none. That is why calls ends with a single ReturnToLevelWindow after two NextTalkLine.
    scene.talkLinesLeft = 2;
    // Each key and click is the talk's own: none passes on to the windows and scene below.
    EXPECT_EQ(talk->SendEvent(WE_KEY_DOWN, 'x', 0), 1);
    EXPECT_EQ(talk->SendEvent(WE_LBUTTON_DOWN, 0, 0), 1);
    EXPECT_EQ(talk->SendEvent(WE_KEY_DOWN, 32, 0), 1); // no line left: back to the level
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"NextTalkLine", "NextTalkLine", "ReturnToLevelWindow"}));
    scene.calls.clear();
    // With five lines still to come, a return to the level can only be due to key 27, not to the
    // talk running out.
    scene.talkLinesLeft = 5;
    EXPECT_EQ(talk->SendEvent(WE_KEY_DOWN, 27, 0), 1);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"ReturnToLevelWindow"}));
    // Closing hides the window two updates later, without a fade-out.
    Gui().CloseWindow("talk");
    // The window is still up after these two ticks and goes with the third, so the exact number of
    // ticks matters here.
    Tick(10, 2);
    EXPECT_TRUE(Gui().IsWindowVisible("talk"));
    Tick(10, 1);
    EXPECT_FALSE(Gui().IsWindowVisible("talk"));
}

// Gives the hint window the three controls a hint works with: the arrow, the frame and the text.
// Tests call the static ShowHint with wf and then look at the controls.
class HintTest : public TalkHintLoadingTest
{
  protected:
    void SetUp() override
    {
        TalkHintLoadingTest::SetUp();
        hint = MakeWindow("train");
        arrow = Add<cAnimationCtrl>(hint, "arrow");
        arrow->SetRect(0, 0, 48, 48, 0);
        // The frame spans x 600 to 1000 and y 40 to 160, so the point (700, 100) used below lies
        // on it and (100, 100) beside it.
        Add<cFrameCtrl>(hint, "frame")->SetRect(600, 40, 400, 120, 0);
        Add<cLabelCtrl>(hint, "text");
        // Sent after the controls are added: a window filled without them counts as broken and
        // ignores hints.
        Filled(hint);
        wf = dynamic_cast<cTrainWF*>(hint->function.get());
        LocaleTexts.Set("ClickToContinue", "Click!");
    }
    cWindow* hint = nullptr;
    cAnimationCtrl* arrow = nullptr;
    cTrainWF* wf = nullptr;
};

TEST_F(HintTest, TheArrowLiesDiagonallyAwayFromTheTargetAndMirrorsTowardIt)
{
    struct Case {
        int flags;
        Rect rect;
        vec2 scale;
    };
    // The target is (300, 200) and the distance 20, so x is 280 or 320 and y is 180 or 220. Toward
    // the left or the top the size becomes -48 and the scale -1. In the flags 1 goes with left, 4
    // with right, 32 with up and 8 with down: 33 is 32 + 1, up and left.
    const Case cases[] = {
        {33, {280, 180, -48, -48}, {-1, -1}},
        {36, {320, 180, 48, -48}, {1, -1}},
        {9, {280, 220, -48, 48}, {-1, 1}},
        {12, {320, 220, 48, 48}, {1, 1}},
    };
    // One arrow serves all cases, so a mirrored size or scale left over from the case before would
    // show up here.
    for (const Case& c : cases) {
        cTrainWF::ShowHint({300, 200}, wf, "Build here", 20, false, c.flags);
        const Rect r = arrow->GetRect();
        EXPECT_EQ(r.x, c.rect.x) << c.flags;
        EXPECT_EQ(r.y, c.rect.y) << c.flags;
        EXPECT_EQ(r.w, c.rect.w) << c.flags;
        EXPECT_EQ(r.h, c.rect.h) << c.flags;
        EXPECT_EQ(arrow->Scale(), c.scale) << c.flags;
        EXPECT_TRUE(arrow->TestFlags(CF_VISIBLE));
    }
    EXPECT_EQ(FindWindowControl(hint, "text")->GetCaption(), "Build here");
}

TEST_F(HintTest, WaitingHintsSayHowToGoOnAndHintsWithoutTargetHaveNoArrow)
{
    // The flags are those of a case that shows an arrow, so it is the target (0, 0) that hides it.
    // Because the hint waits, the ClickToContinue text is added on a line of its own.
    cTrainWF::ShowHint({0, 0}, wf, "Welcome", 20, true, 33);
    EXPECT_TRUE(wf->WaitsForClick());
    EXPECT_FALSE(arrow->TestFlags(CF_VISIBLE));
    EXPECT_EQ(dynamic_cast<cLabelCtrl*>(FindWindowControl(hint, "text"))->GetText(), "Welcome\nClick!");
    // The pointer over the frame is reported to the scene, and cleared when the hint goes.
    Gui().ShowWindow("train");
    hint->SendEvent(WE_MOUSE_MOVE, 0, PackGuiPoint(700, 100));
    EXPECT_TRUE(scene.pointerOverHint);
    hint->SendEvent(WE_MOUSE_MOVE, 0, PackGuiPoint(100, 100));
    EXPECT_FALSE(scene.pointerOverHint);
    // Back onto the frame first, so that hiding the window has a set flag to clear.
    hint->SendEvent(WE_MOUSE_MOVE, 0, PackGuiPoint(700, 100));
    Gui().HideWindow("train");
    EXPECT_FALSE(scene.pointerOverHint);
}

// The hint lies over the level: a press on its frame is the level's to close the hint or to
// click what stands below, whether or not the hint waits for a click.
TEST_F(HintTest, APressOnTheFrameGoesOnToTheLevel)
{
    Gui().ShowWindow("train");
    for (bool wait : {false, true}) {
        cTrainWF::ShowHint({300, 200}, wf, "Click the altar", 20, wait, 12);
        hint->SendEvent(WE_MOUSE_MOVE, 0, PackGuiPoint(700, 100));
        ASSERT_TRUE(scene.pointerOverHint);
        // A result of 0 lets the press go on, where the talk window answers 1 to keep it.
        EXPECT_EQ(hint->SendEvent(WE_LBUTTON_DOWN, 0, PackGuiPoint(700, 100)), 0) << wait;
        EXPECT_EQ(hint->SendEvent(WE_LBUTTON_UP, 0, PackGuiPoint(700, 100)), 0) << wait;
    }
}

TEST_F(HintTest, ALayoutWithoutItsControlsIgnoresHints)
{
    // Checked before the second window is made, since that one replaces the window whose function
    // wf points to.
    EXPECT_FALSE(wf->IsBroken());
    cWindow* broken = MakeWindow("train"); // replaces the full one
    Filled(broken);
    auto* brokenWf = dynamic_cast<cTrainWF*>(broken->function.get());
    EXPECT_TRUE(brokenWf->IsBroken());
    // The hint asks to wait, yet WaitsForClick stays false: the call returns without changing the
    // state or reaching for controls that are not there.
    cTrainWF::ShowHint({10, 10}, brokenWf, "x", 1, true, 0);
    EXPECT_FALSE(brokenWf->WaitsForClick());
}

TEST_F(TalkHintLoadingTest, TheLoadingWindowCyclesThroughItsPictures)
{
    // Five files but three pictures: loading_base and loading_progress are not counted among those
    // the window cycles through.
    for (const char* name :
         {"loading_base", "loading_progress", "loading_image0", "loading_image1", "loading_image2"})
        WriteStatic(std::string("texture/system/") + name + ".png", kiln_test::TinyPng());
    cWindow* w = MakeWindow("loading");
    auto* image = Add<cImageCtrl>(w, "image");
    Filled(w);
    auto* wf = dynamic_cast<cLoadingWF*>(w->function.get());
    EXPECT_EQ(wf->PictureCount(), 3);
    std::vector<std::string> shown;
    // Five rounds over three pictures show the wrap: 0, 1, 2 and then 0, 1 again. The position
    // therefore has to survive hiding the window.
    for (int i = 0; i < 5; ++i) {
        Gui().ShowWindow("loading");
        // A missing texture is recorded as an empty name, so it fails the comparison at the end
        // instead of crashing the loop.
        shown.push_back(image->GetTexture() ? image->GetTexture()->name : "");
        EXPECT_TRUE(Textures()["loading_base"]->wanted);
        Gui().HideWindow("loading");
        EXPECT_FALSE(Textures()["loading_base"]->wanted);
        EXPECT_FALSE(Textures()["loading_image1"]->wanted);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"loading_image0", "loading_image1", "loading_image2",
                                               "loading_image0", "loading_image1"}));
}

} // namespace
