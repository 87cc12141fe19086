// The tutorial step driver with stand-in steps on the real controller: the start delay, the
// hint shown, done and closed, click-to-continue hints closed by keys, clicks and the close
// timer, following targets, missing targets, the hints option, and the hand-over to the next
// step; the target point on the virtual screen as the camera moves and zooms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/game.h"
#include "engine/app/widget.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/window.h"
#include "framework/controls/animation_ctrl.h"
#include "framework/screens/screen_window_functions.h"
#include "framework/screens/train_wf.h"
#include "level/support/level_kit.h"
#include "level/tutorial/train.h"
#include "level/tutorial/train_chains.h"

namespace
{

using kiln::vec2;

// A step whose readiness and end the test decides, counting how it is used.
class StandIn : public cTrain
{
  public:
    bool IsReady() override { return ready; }
    bool IsDone() override { return waitClick ? cTrain::IsDone() : done; }
    void Next() override
    {
        ++*nextCalls;
        if (successor)
            HandOver(std::move(successor));
        else
            finished = true;
    }
    using cTrain::RestartDelay;

    bool ready = true;
    bool done = true;
    std::shared_ptr<int> nextCalls = std::make_shared<int>(0);
    std::unique_ptr<cTrain> successor;
};

// An object with a fixed frame rectangle in the world.
class Framed : public cGameObject
{
  public:
    using cGameObject::cGameObject;
    kiln::Rect GetFrameRect(int) const override { return frame; }
    kiln::Rect frame{100.0f, 200.0f, 60.0f, 90.0f};
};

class TrainDriver : public level_test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Made before the game object, so the test owns it rather than the game's widgets.
        scene = std::make_unique<level_test::TestVorn>();
        game = std::make_unique<kiln::cGame>();
        window = game->gui->CreateWindow("train", MakeScreenWindowFunction("train"));
        arrow = new cAnimationCtrl("arrow", window);
        arrow->SetRect(0, 0, 48, 48, 0);
        auto* frame = new kiln::cFrameCtrl("frame", window);
        frame->SetRect(600, 40, 400, 120, 0);
        new kiln::cLabelCtrl("text", window);
        window->SendEvent(kiln::WE_LOCALE_CHANGED, 0, 0);
        window->SendEvent(kiln::WE_FILLED, 0, 0);
        scene->trainWindowFunction = window->function.get();
    }
    void TearDown() override
    {
        scene.reset();
        game.reset();
        GameFixture::TearDown();
    }

    StandIn* Start(std::unique_ptr<StandIn> step)
    {
        StandIn* raw = step.get();
        scene->tutorialStep = std::move(step);
        return raw;
    }
    // Play ticks of the tutorial until the condition holds; the ticks run, or -1 after the cap.
    int TicksUntil(const std::function<bool()>& condition, int cap = 2000)
    {
        for (int tick = 1; tick <= cap; ++tick) {
            scene->RunTutorial();
            if (condition())
                return tick;
        }
        return -1;
    }
    // GUI ticks long enough for a closing window to fade out and hide.
    void FadeOut()
    {
        for (int i = 0; i < 20; ++i)
            game->gui->Update(0.1f);
    }
    int State() const { return scene->tutorialStep ? scene->tutorialStep->state : -99; }
    bool HintShown() const { return game->gui->IsWindowVisible("train"); }

    std::unique_ptr<kiln::cGame> game;
    kiln::cWindow* window = nullptr;
    cAnimationCtrl* arrow = nullptr;
    std::unique_ptr<level_test::TestVorn> scene;
};

// The delay holds the step while it runs; the step shows on the tick it ends (30 ticks of
// 1/30 s in float32 reach 1 s), is done on the next and closed on the one after.
TEST_F(TrainDriver, AStepShowsWhenItsDelayEndsAndItIsReadyThenIsDoneAndClosed)
{
    struct Case {
        const char* name;
        float delay; // 0: the default second
        int readyFrom;
        int shownAt;
    };
    const Case cases[] = {
        {"default delay, ready at once", 0.0f, 0, 30},
        {"ready during the delay", 0.0f, 12, 30},
        {"ready after the delay", 0.0f, 45, 45},
        {"a delay of 2.5 s: 75 steps make 2.499999 in float32", 2.5f, 0, 76},
    };
    for (const Case& c : cases) {
        auto step = std::make_unique<StandIn>();
        if (c.delay > 0.0f)
            step->RestartDelay(c.delay);
        step->ready = false;
        StandIn* s = Start(std::move(step));
        s->noTarget = true;
        int tick = 0;
        const int shown = TicksUntil([&] {
            // What the next tick finds.
            s->ready = ++tick + 1 >= c.readyFrom;
            return s->state == TRAIN_SHOWN;
        });
        EXPECT_EQ(shown, c.shownAt) << c.name;
        EXPECT_TRUE(HintShown()) << c.name;
        scene->RunTutorial();
        EXPECT_EQ(s->state, TRAIN_CLOSING) << c.name << ": done on the next tick";
        scene->RunTutorial();
        EXPECT_EQ(s->state, TRAIN_IDLE) << c.name << ": closed on the one after";
        EXPECT_EQ(*s->nextCalls, 1) << c.name;
        EXPECT_TRUE(s->finished) << c.name;
        scene->RunTutorial();
        EXPECT_EQ(scene->tutorialStep, nullptr) << c.name << ": a finished chain is discarded";
        FadeOut();
        EXPECT_FALSE(HintShown()) << c.name;
    }
}

// A click-to-continue hint closes on any key but Escape and on a left click inside its
// frame, never on a click elsewhere.
TEST_F(TrainDriver, AClickToContinueHintClosesOnAKeyOrAClickInItsFrame)
{
    struct Case {
        const char* name;
        int kind;
        int param;
        bool overFrame;
        bool closes;
    };
    const Case cases[] = {
        {"a letter key", kiln::WI_KEY_DOWN, 'x', false, true},
        {"Tab", kiln::WI_KEY_DOWN, 9, false, true},
        {"Escape", kiln::WI_KEY_DOWN, 27, false, false},
        {"left click in the frame", kiln::WI_MOUSE_DOWN, 0, true, true},
        {"left click outside", kiln::WI_MOUSE_DOWN, 0, false, false},
        {"right click in the frame", kiln::WI_MOUSE_DOWN, 2, true, false},
    };
    for (const Case& c : cases) {
        StandIn* s = Start(std::make_unique<StandIn>());
        s->noTarget = true;
        s->waitClick = true;
        ASSERT_GT(TicksUntil([&] { return s->state == TRAIN_SHOWN; }), 0) << c.name;
        scene->SetPointerOverHint(c.overFrame);
        scene->CloseHintOnInput(c.kind, c.param);
        EXPECT_EQ(s->state, c.closes ? TRAIN_CLOSING : TRAIN_SHOWN) << c.name;
        scene->SetPointerOverHint(false);
    }
}

// The close timer starts on the tick the hint shows and ends after 10 s of float32 steps:
// 300 steps of 1/30 s make 10.00002 in float32, so the 300th tick after that closes it.
TEST_F(TrainDriver, AClickToContinueHintClosesByItselfAfterTenSeconds)
{
    StandIn* s = Start(std::make_unique<StandIn>());
    s->noTarget = true;
    s->waitClick = true;
    ASSERT_GT(TicksUntil([&] { return s->state == TRAIN_SHOWN; }), 0);
    const int closing = TicksUntil([&] { return State() == TRAIN_CLOSING; });
    EXPECT_EQ(closing, 300);
    // Once the hint closes the timer is cleared, so the next hint gets its full 10 s.
    scene->RunTutorial();
    EXPECT_EQ(scene->hintCloseTimer.duration, 0.0f);
    EXPECT_EQ(scene->hintCloseTimer.elapsed, 0.0f);
}

TEST_F(TrainDriver, AFollowingHintIsPlacedAgainEachTickAndNoTargetHidesTheArrow)
{
    auto* object = new Framed(scene.get());
    object->layer = 6;
    scene->AddObject(object, 0);
    StandIn* s = Start(std::make_unique<StandIn>());
    s->targetObject = object;
    s->follow = true;
    s->done = false;
    ASSERT_GT(TicksUntil([&] { return s->state == TRAIN_SHOWN; }), 0);
    EXPECT_TRUE(arrow->TestFlags(kiln::CF_VISIBLE));
    const float before = arrow->GetRect().x;
    object->frame.x += 40.0f;
    scene->RunTutorial();
    EXPECT_FLOAT_EQ(arrow->GetRect().x, before + 40.0f);

    StandIn* bare = Start(std::make_unique<StandIn>());
    bare->noTarget = true;
    bare->done = false;
    ASSERT_GT(TicksUntil([&] { return bare->state == TRAIN_SHOWN; }), 0);
    EXPECT_FALSE(arrow->TestFlags(kiln::CF_VISIBLE));
}

TEST_F(TrainDriver, AStepWithoutTargetStopsTheChainWithoutAHint)
{
    StandIn* s = Start(std::make_unique<StandIn>());
    ASSERT_GT(TicksUntil([&] { return s->state == TRAIN_IDLE; }, 60), 0);
    for (int i = 0; i < 60; ++i)
        scene->RunTutorial();
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(*s->nextCalls, 0);
    EXPECT_EQ(scene->tutorialStep.get(), s) << "the step stays, idle, for the rest of the level";
}

TEST_F(TrainDriver, HintsTurnedOffCloseTheShownHintForTheRestOfTheLevel)
{
    StandIn* s = Start(std::make_unique<StandIn>());
    s->noTarget = true;
    s->waitClick = true;
    ASSERT_GT(TicksUntil([&] { return s->state == TRAIN_SHOWN; }), 0);
    Player().hints = false;
    scene->RunTutorial();
    EXPECT_EQ(scene->tutorialStep, nullptr);
    FadeOut();
    EXPECT_FALSE(HintShown());
    Player().hints = true;
    scene->RunTutorial();
    EXPECT_EQ(scene->tutorialStep, nullptr);
}

// The replaced step is destroyed once its Update has returned; the next one runs from the
// next tick on (a step used after it is gone fails under the address sanitizer).
TEST_F(TrainDriver, NextHandsTheChainOverToItsSuccessor)
{
    auto first = std::make_unique<StandIn>();
    auto second = std::make_unique<StandIn>();
    first->noTarget = second->noTarget = true;
    const std::shared_ptr<int> secondNext = second->nextCalls;
    StandIn* secondRaw = second.get();
    first->successor = std::move(second);
    const std::shared_ptr<int> firstNext = first->nextCalls;
    Start(std::move(first));
    ASSERT_GT(TicksUntil([&] { return *firstNext == 1; }), 0);
    EXPECT_EQ(scene->tutorialStep.get(), secondRaw);
    EXPECT_EQ(secondRaw->state, TRAIN_WAITING);
    ASSERT_GT(TicksUntil([&] { return *secondNext == 1; }), 0);
    scene->RunTutorial();
    EXPECT_EQ(scene->tutorialStep, nullptr);
}

TEST_F(TrainDriver, NoLevelHasAChainYet)
{
    for (const char* level : {"000", "011", "037", "012", "e2e", ""})
        EXPECT_EQ(MakeFirstTrainStep(level), nullptr) << level;
}

// The target point on the virtual screen: an object's frame centre through the camera, its
// radius a third of the shorter side times the zoom; a control's rectangle as it is.
TEST_F(TrainDriver, TheTargetPointFollowsTheCameraAndAControlIsTakenAsItIs)
{
    auto* object = new Framed(scene.get());
    scene->AddObject(object, 0);
    const vec2 centre{130.0f, 245.0f};
    struct Case {
        const char* name;
        float zoom;
        vec2 camera;
    };
    const Case cases[] = {
        {"camera at rest", 1.0f, {512.0f, 384.0f}},
        {"zoomed 2x", 2.0f, {512.0f, 384.0f}},
        {"zoomed 2x and moved", 2.0f, {400.0f, 300.0f}},
    };
    for (const Case& c : cases) {
        scene->zoom = c.zoom;
        scene->cameraPos = c.camera;
        scene->UpdateCamera();
        StandIn step;
        step.targetObject = object;
        vec2 point;
        float radius = -1.0f;
        ASSERT_TRUE(step.GetTarget(point, radius)) << c.name;
        const vec2 expected = (centre - c.camera) * c.zoom + vec2(512.0f, 384.0f);
        EXPECT_NEAR(point.x, expected.x, 0.01f) << c.name;
        EXPECT_NEAR(point.y, expected.y, 0.01f) << c.name;
        EXPECT_NEAR(radius, 20.0f * c.zoom, 0.01f) << c.name;
    }

    kiln::cCtrl* control = window->GetControl(window->FindControl("frame"));
    StandIn onControl;
    onControl.targetControl = control;
    vec2 point;
    float radius = -1.0f;
    ASSERT_TRUE(onControl.GetTarget(point, radius));
    EXPECT_EQ(point, vec2(800.0f, 100.0f));
    EXPECT_FLOAT_EQ(radius, 60.0f);

    StandIn none;
    EXPECT_FALSE(none.GetTarget(point, radius));
    none.noTarget = true;
    ASSERT_TRUE(none.GetTarget(point, radius));
    EXPECT_EQ(point, vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(radius, 0.0f);
}

} // namespace
