/*
 * Drives a cGame with two recording widgets and checks how it divides time, input and focus.
 * Update adds the frame time to the global g_StepAccumulator, gives the focused widget at most one
 * fixed step and one variable update, and keeps the remainder for the next frame. SetFocusWidget
 * picks the receiver by name, and a nonzero pauseCounter cuts it off from steps and input. The
 * size messages go through WndProc instead, and their effect is read back from the renderer, the
 * GUI and the two device flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/game.h"
#include "engine/app/winmain.h"
#include "engine/fs/path_record.h"
#include "engine/gui/gui.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace
{

using kiln::cGame;
using kiln::cWidget;

// A widget that records what reaches it.
class RecordingWidget : public cWidget
{
  public:
    // Both widgets of the fixture write to the same log, so the order of calls between them shows
    // too. The vector must outlive the widget, which keeps only a pointer.
    explicit RecordingWidget(const std::string& n, std::vector<std::string>* log) : cWidget(n), log_(log) {}
    void FixedUpdate() override { ++fixed; }
    void Update(float dt) override
    {
        ++variable;
        lastDt = dt;
    }
    void OnFocus() override { log_->push_back("focus " + name); }
    void OnUnfocus() override { log_->push_back("unfocus " + name); }
    int OnInput(int kind, int value) override
    {
        inputs.push_back({kind, value});
        return 1;
    }
    int fixed = 0, variable = 0;
    float lastDt = 0;
    std::vector<std::pair<int, int>> inputs;

  private:
    std::vector<std::string>* log_;
};

class GameTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kiln::g_AppPath = kiln_test::MakeTempFolder();
        // The accumulator is a global and outlives each game, so a remainder left by an earlier
        // test would shift the step counts here.
        kiln::g_StepAccumulator = 0;
        game = new cGame();
        a = new RecordingWidget("menu", &events);
        b = new RecordingWidget("level", &events);
    }
    // Runs before the fixture's members are destroyed, so the log the widgets point to still
    // exists while the game goes down.
    void TearDown() override { delete game; }

    cGame* game = nullptr;
    RecordingWidget* a = nullptr;
    RecordingWidget* b = nullptr;
    std::vector<std::string> events;
};

TEST_F(GameTest, LongFrameRunsOneFixedStepAndKeepsTheRemainder)
{
    game->SetFocusWidget("menu");
    game->Update(0.09f);
    EXPECT_EQ(a->fixed, 1);
    EXPECT_EQ(a->variable, 1);
    EXPECT_FLOAT_EQ(a->lastDt, 0.09f);
    // With a step of about 0.0333 two steps fit into 0.09. One is run, but both are taken off,
    // leaving about 0.0233.
    EXPECT_NEAR(kiln::g_StepAccumulator, 0.09f - 2 * kiln::kFixedStep, 1e-5);
    EXPECT_NEAR(kiln::g_StepAccumulator, 0.0233f, 1e-3);
}

// However long a frame was (a process stopped for days and resumed), it runs one fixed step
// and keeps less than a step, without stepping through the dropped ones.
TEST_F(GameTest, HugeFramesRunOneFixedStepAndKeepLessThanAStep)
{
    game->SetFocusWidget("menu");
    // From 2097152 on, neighbouring floats lie so far apart that taking off one step rounds back
    // to the same value, so a loop subtracting step by step would never end.
    const float elapsed[] = {1.0f, 1048576.0f, 2097152.0f, 16777216.0f, 1.0e9f, 3.0e12f};
    for (float dt : elapsed) {
        kiln::g_StepAccumulator = 0;
        a->fixed = 0;
        game->Update(dt);
        EXPECT_EQ(a->fixed, 1) << dt;
        EXPECT_GE(kiln::g_StepAccumulator, 0.0f) << dt;
        EXPECT_LT(kiln::g_StepAccumulator, kiln::kFixedStep) << dt;
        EXPECT_FLOAT_EQ(a->lastDt, dt);
    }
}

// A restored size resizes the viewport (a zero height becomes 1) and the GUI's client
// rectangle unless it is no size at all; every restored size flags the device for a reset.
TEST_F(GameTest, RestoredSizeMessageResizesUnlessTheSizeIsZero)
{
    struct Case {
        int width, height;
        kiln::IntRect viewport;
        int guiWidth, guiHeight;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}, 1024, 768},
        {800, 0, {0, 0, 800, 1}, 800, 0},
        {0, 600, {0, 0, 0, 600}, 0, 600},
        {0, 0, {0, 0, 640, 480}, 640, 480}, // unchanged from the size before
    };
    for (const Case& c : cases) {
        // Each case starts from 640 x 480 with both flags cleared, so the 0 x 0 case can show that
        // the size stayed while the flags were still set.
        game->Resize(640, 480);
        kiln::g_DeviceLost = 0;
        kiln::g_ForceReset = 0;
        kiln::WndProc(nullptr, plat::WM_SIZE, plat::SIZE_RESTORED, plat::MakeLParam(c.width, c.height));
        const kiln::IntRect& v = kiln::g_Render->fullArea;
        EXPECT_EQ(v.width, c.viewport.width) << c.width << "x" << c.height;
        EXPECT_EQ(v.height, c.viewport.height) << c.width << "x" << c.height;
        EXPECT_EQ(game->gui->GetClientRect().width, c.guiWidth) << c.width << "x" << c.height;
        EXPECT_EQ(game->gui->GetClientRect().height, c.guiHeight) << c.width << "x" << c.height;
        EXPECT_EQ(kiln::g_DeviceLost, 1);
        EXPECT_EQ(kiln::g_ForceReset, 1);
    }
}

TEST_F(GameTest, ShortFramesRunAFixedStepEveryOtherFrame)
{
    game->SetFocusWidget("menu");
    // The sums run 0.02, 0.04 (step, 0.0067 left), 0.0267, 0.0467 (step, 0.0133 left). The fifth
    // frame comes within rounding of a full step and is expected not to run it yet; the sixth
    // does.
    std::vector<int> fixedAfter;
    for (int i = 0; i < 6; ++i) {
        game->Update(0.02f);
        fixedAfter.push_back(a->fixed);
    }
    EXPECT_EQ(fixedAfter, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(a->variable, 6);
}

TEST_F(GameTest, PausedWidgetIsNeitherSteppedNorGivenInput)
{
    game->SetFocusWidget("menu");
    game->pauseCounter = 1;
    game->Update(0.05f);
    game->OnKeyDown(65);
    game->OnChar('a');
    EXPECT_EQ(a->fixed, 0);
    EXPECT_EQ(a->variable, 0);
    EXPECT_TRUE(a->inputs.empty());
    game->pauseCounter = 0;
    game->OnKeyDown(65);
    game->OnMouseMove(3, 2);
    ASSERT_EQ(a->inputs.size(), 2u);
    EXPECT_EQ(a->inputs[0], (std::pair<int, int>{kiln::WI_KEY_DOWN, 65}));
    // The pointer position travels as one int, y in the upper 16 bits and x in the lower: (3, 2)
    // becomes 131075.
    EXPECT_EQ(a->inputs[1], (std::pair<int, int>{kiln::WI_MOUSE_MOVE, 2 * 65536 + 3}));
}

TEST_F(GameTest, FocusSwitchTellsTheOldWidgetFirstAndResetsThePause)
{
    kiln_test::LogCapture log;
    game->SetFocusWidget("menu");
    game->pauseCounter = 2;
    game->SetFocusWidget("level");
    EXPECT_EQ(events, (std::vector<std::string>{"focus menu", "unfocus menu", "focus level"}));
    EXPECT_EQ(game->pauseCounter, 0);
    EXPECT_TRUE(log.Contains("Set focus to widget with name 'level'."));
}

TEST_F(GameTest, FocusingTheFocusedWidgetOnlyWarns)
{
    game->SetFocusWidget("menu");
    game->pauseCounter = 3;
    events.clear();
    kiln_test::LogCapture log;
    game->SetFocusWidget("menu");
    EXPECT_TRUE(events.empty());
    // The early way out must leave the pause alone, unlike a real switch, which sets it back to 0.
    EXPECT_EQ(game->pauseCounter, 3);
    EXPECT_TRUE(log.Contains("Widget with name 'menu' is focused already."));
}

TEST_F(GameTest, FocusingAnUnknownNameLeavesNoWidgetFocused)
{
    game->SetFocusWidget("menu");
    kiln_test::LogCapture log;
    game->SetFocusWidget("nothing");
    EXPECT_EQ(game->focusedWidget, nullptr);
    EXPECT_EQ(events.back(), "unfocus menu");
    EXPECT_TRUE(log.Contains("Widget with name 'nothing' not found."));
    // An update with no focused widget must get through and must not step the one that lost the
    // focus.
    game->Update(0.05f);
    EXPECT_EQ(a->fixed, 0);
}

} // namespace
