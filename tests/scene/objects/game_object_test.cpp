/*
 * Checks what a work object in a scene does over its life: its timer, whether work may start, hit
 * testing, footprint marks, hover hints and the overlays drawn on it. A small subclass supplies
 * price and hint and records state changes. The object reaches the grid level through the scene's
 * services, so a test steers it by setting the level's workers and payment answer, and reads back
 * marked cells and hint calls. Timer and drawing are called directly, while hovering runs through
 * the scene's fixed steps.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/render/font.h"
#include "scene/effects/animated_sprite.h"
#include "scene/support/grid_level.h"
#include "scene/support/scene_test_kit.h"
#include "scene/support/sprite_kit.h"

namespace
{

using kiln::Rect;
using kiln::vec2;
using scene_test::GridLevel;
using scene_test::SpriteKit;
using scene_test::TestScene;

class Work : public cGameObject
{
  public:
    using cGameObject::cGameObject;
    // Returning 0 lets the change go through: after the timer ends, the object's state really is
    // 1.
    int OnStateChange(int oldState, int newState) override
    {
        changes.push_back({oldState, newState});
        return 0;
    }
    ResourceAmounts GetPrice() override { return price; }
    std::string GetHintText() override { return hint; }

    std::vector<StateChange> changes;
    ResourceAmounts price{0, 0, 0, 0};
    std::string hint;
};

struct WorkFixture : ::testing::Test {
    void SetUp() override
    {
        scene.services = &level;
        work = new Work(&scene);
        scene.AddObject(work, 0);
        // One frame of 40 x 20 with its hotspot at (20, 0). With the object at (100, 100) it
        // starts at x 100 - 20 = 80 and y 100, the rectangle that hit test and hint rely on.
        work->sprites["body"] = kit.Make("body", 1, 1.0f, 40.0f, 20.0f, 20.0f, 0.0f);
        work->PlaySprite("body", 0);
        work->SetPositionXY(100.0f, 100.0f);
    }
    SpriteKit kit;
    TestScene scene;
    GridLevel level{&scene, 10, 8};
    Work* work = nullptr;
};

TEST_F(WorkFixture, AWorkObjectStartsInLayerFiveAndAnswersItsTypes)
{
    EXPECT_EQ(work->layer, 5);
    EXPECT_EQ(work->GetObjectType(), 10);
    EXPECT_TRUE(work->IsObjectType(10));
    EXPECT_TRUE(work->IsObjectType(1));
    EXPECT_FALSE(work->IsObjectType(12));
    ObjectList found;
    EXPECT_EQ(scene.FindObjectsByType(found, 10, -1), 1);
}

TEST_F(WorkFixture, TheWorkTimerRunsDownOnceAndRestarts)
{
    work->SetWorkDuration(3.0f);
    // The first call only starts the timer and answers 2, using up no time. Later calls answer 1
    // while it runs and 0 when it ends.
    EXPECT_EQ(work->TickWork(1.0f / 30.0f), 2);
    EXPECT_EQ(work->GetWorkProgress(), 0.0f);
    int running = 0, result = 1;
    while ((result = work->TickWork(1.0f / 30.0f)) == 1)
        ++running;
    EXPECT_EQ(result, 0);
    // Three seconds are 90 steps of 1/30. The last one answers 0, leaving 89, give or take one for
    // float rounding.
    EXPECT_NEAR(running, 89, 1);
    EXPECT_EQ(work->workTimer, 0.0f);
    ASSERT_EQ(work->changes.size(), 1u) << "the work-done notice sets state 1 once";
    EXPECT_EQ(work->changes[0].newState, 1);
    EXPECT_EQ(work->GetState(), 1);
    EXPECT_EQ(work->TickWork(1.0f / 30.0f), 2);
    // With no duration and an empty timer, a call reports the end at once, without the starting
    // answer 2. The timer is cleared by hand because the call above has just started it.
    work->SetWorkDuration(0.0f);
    work->workTimer = 0.0f;
    EXPECT_EQ(work->TickWork(1.0f), 0);
}

TEST_F(WorkFixture, CanStartWork)
{
    // The first row shows that a missing work flag answers 1 whatever the rest says. Otherwise
    // orders and workers together fill the places: 1 + 2 = 3 of three gives -2, 1 + 1 = 2 leaves
    // room. A price that cannot be paid answers 2 in state 2 but 0 in state 0, and an all-zero
    // price never counts as short.
    const struct {
        const char* what;
        int flag, places, taken, counter, workers, state;
        bool priced, canPay;
        int result;
    } cases[] = {
        {"no work flag", 0, 1, 1, 5, 9, 3, true, false, 1},
        {"no free place", 1, 1, 1, 0, 0, 0, false, true, -3},
        {"one place, one order", 1, 1, 0, 1, 0, 0, false, true, -2},
        {"three places, full with workers", 1, 3, 0, 1, 2, 0, false, true, -2},
        {"three places, room", 1, 3, 0, 1, 1, 0, false, true, 0},
        {"priced and short", 1, 1, 0, 0, 0, 2, true, false, 2},
        {"priced, short, state 0", 1, 1, 0, 0, 0, 0, true, false, 0},
        {"priced and paid", 1, 1, 0, 0, 0, 2, true, true, 0},
        {"free and short", 1, 1, 0, 0, 0, 2, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        work->workFlag = static_cast<uint8_t>(c.flag);
        // This also has to forget the places taken in the row before: the third row takes none and
        // expects -2, not the -3 of having no free place.
        work->SetPlaces(c.places);
        for (int i = 0; i < c.taken; ++i)
            work->TakePlace();
        work->counter = c.counter;
        level.workers = c.workers;
        work->state = c.state;
        work->price = c.priced ? ResourceAmounts{0, 5, 0, 0} : ResourceAmounts{0, 0, 0, 0};
        level.canPay = c.canPay;
        EXPECT_EQ(work->CanStartWork(), c.result);
    }
}

TEST_F(WorkFixture, HitTestIsStrictlyInsideTheFrame)
{
    // The frame is x 80..120, y 100..120.
    EXPECT_EQ(work->HitTest({100.0f, 110.0f}), 1);
    EXPECT_EQ(work->HitTest({80.0f, 110.0f}), 0);
    EXPECT_EQ(work->HitTest({100.0f, 120.0f}), 0);
    // An unknown sprite name leaves the object without a frame, so there is nothing to hit.
    work->PlaySprite("missing", 0);
    EXPECT_EQ(work->HitTest({100.0f, 110.0f}), 0);
}

TEST_F(WorkFixture, FootprintRectAndMarks)
{
    work->SetFootprint(2, 1);
    // The rectangle is centred on the object and wider than its two cells: 100 - 172.8 / 2 = 13.6
    // and 100 - 78.72 / 2 = 60.64.
    const Rect r = work->GetFootprintRect();
    EXPECT_NEAR(r.x, 13.6f, 1e-4f);
    EXPECT_NEAR(r.y, 60.64f, 1e-4f);
    EXPECT_NEAR(r.w, 172.8f, 1e-4f);
    EXPECT_NEAR(r.h, 78.72f, 1e-4f);
    // The object at x 100 stands in column 2, so a footprint two wide takes columns 2 and 3 of row
    // 2 and leaves column 4 free.
    EXPECT_EQ(work->MarkFootprint(1), 1);
    EXPECT_EQ(level.GetCellKindAt({2, 2}), -2);
    EXPECT_EQ(level.GetCellKindAt({3, 2}), -2);
    EXPECT_EQ(level.GetCellKindAt({4, 2}), 0);
    work->MarkFootprint(0);
    EXPECT_EQ(level.GetCellKindAt({3, 2}), 0);
    // A footprint with no width covers no cell, and the call reports that nothing was marked.
    work->SetFootprint(0, 3);
    EXPECT_EQ(work->MarkFootprint(1), 0);
    scene.services = nullptr;
    work->SetFootprint(1, 1);
    EXPECT_EQ(work->MarkFootprint(1), 0) << "outside the gameplay scene there are no cells";
}

TEST_F(WorkFixture, ReachRadiusCountersAndPrices)
{
    EXPECT_EQ(work->GetReachRadius(), 20.0f);
    cObject* node = scene.CreateObject(1, 0);
    work->AttachObject(node);
    EXPECT_EQ(work->GetReachRadius(), 0.0f);
    // Counting down stops at zero. Had this call gone to -1, the two increments and the decrement
    // below would end at 0 instead of 1.
    EXPECT_EQ(work->DecCounter(), 0);
    work->IncCounter();
    work->IncCounter();
    EXPECT_EQ(work->DecCounter(), 1);
    work->ResetCounter();
    EXPECT_EQ(work->counter, 0);
    // A plain object is needed here because Work overrides the price and the hint; this reads the
    // base class defaults.
    cGameObject plain(&scene);
    EXPECT_EQ(plain.GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_EQ(plain.GetProfit(), (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_EQ(plain.GetHintText(), "");
}

TEST_F(WorkFixture, HoverShowsTheHintRefreshesItAndLeaveReleasesIt)
{
    kiln::cFont font;
    font.Init("hint_test", "", 0, 20.0f);
    // Gives every printable ASCII character the same 10 wide glyph, so a label can be laid out
    // without any font art.
    for (char c = ' '; c <= '~'; ++c)
        font.AddSymbol({0, 0, 10, 20}, std::string(1, c), 10.0f, 0.0f, 10.0f);
    scene.textTemplate.font = &font;
    scene.SetMode(SCENE_PLAY);
    work->hint = "wood 5";
    vec2 v;
    scene.WorldToVirtual(v, {100.0f, 110.0f});
    // The cursor is in window coordinates, where y runs down from the top of a screen 768 high, so
    // the virtual y is flipped.
    scene.cursorWindow = {v.x, 768.0f - v.y};
    scene.FixedUpdate();
    ASSERT_NE(work->hintLabel, nullptr);
    ASSERT_NE(work->hintLabel->label, nullptr);
    EXPECT_EQ(work->hintLabel->label->lines, (std::vector<std::string>{"wood 5"}));
    EXPECT_EQ(work->hintLabel->label->anchor.x, 80.0f) << "anchored to the frame";
    work->hint = "wood 6";
    // The label keeps its old text for 14 steps after it appeared and takes the new one on the
    // 15th. The hint call count stays at 1, so a refresh does not count as a new hover.
    for (int i = 0; i < 14; ++i)
        scene.FixedUpdate();
    EXPECT_EQ(work->hintLabel->label->lines, (std::vector<std::string>{"wood 5"}));
    scene.FixedUpdate();
    EXPECT_EQ(work->hintLabel->label->lines, (std::vector<std::string>{"wood 6"})) << "every 15 steps";
    EXPECT_EQ(level.hintCalls, 1);
    // Far outside the frame, so one step ends the hover. The object drops its pointer at once,
    // while the scene still holds the label with a negative alpha speed.
    scene.cursorWindow = {-1000.0f, -1000.0f};
    scene.FixedUpdate();
    EXPECT_EQ(work->hintLabel, nullptr);
    EXPECT_EQ(scene.labels.size(), 1u) << "the released label fades out";
    EXPECT_EQ(scene.labels.front().alphaSpeed, -1.0f);
}

TEST_F(WorkFixture, OverlaysDrawTheProgressBarAndCounterIcons)
{
    struct BarLevel : GridLevel {
        using GridLevel::GridLevel;
        // Packs both values into one vector: x holds the bar's position and y the fraction done.
        void DrawProgressBar(const vec2& at, float fraction) override { bars.push_back({at.x, fraction}); }
        AnimatedSprite* GetCounterIcon() override { return &icon; }
        std::vector<vec2> bars;
        AnimatedSprite icon;
    } bars(&scene, 4, 4);
    bars.icon.info = kit.Make("icon", 2, 1.0f, 10.0f, 10.0f, 0.0f, 0.0f);
    bars.icon.counter.frame = 1;
    scene.services = &bars;
    work->progressOffset = {5.0f, 0.0f};
    work->SetWorkDuration(2.0f);
    // The first call starts the timer and the second takes 0.5 of its 2 seconds, so the bar stands
    // at 0.25.
    work->TickWork(0.0f);
    work->TickWork(0.5f);
    work->counter = 3;
    scene.batch.Clear();
    work->Draw();
    ASSERT_EQ(bars.bars.size(), 1u);
    EXPECT_EQ(bars.bars[0].x, 105.0f);
    EXPECT_NEAR(bars.bars[0].y, 0.25f, 1e-6f);
    // The icons are drawn last and share one command of six vertices each. The second icon
    // therefore begins at vertex 6, at 120 + 0.3 * 10 = 123.
    const kiln::BatchCommand& last = scene.batch.Command(scene.batch.CommandCount() - 1);
    EXPECT_EQ(last.count, 18) << "three icons";
    EXPECT_EQ(scene.batch.Vertices()[last.first].x, 120.0f);
    EXPECT_EQ(scene.batch.Vertices()[last.first + 6].x, 123.0f) << "0.3 icon widths apart";
    EXPECT_EQ(scene.batch.Vertices()[last.first].u, 1.0f) << "the icon's current frame";

    // A scene whose icon has no texture draws no icons.
    bars.icon.info.texture = nullptr;
    scene.batch.Clear();
    work->Draw();
    const int withoutIcons = scene.batch.CommandCount();
    // A counter of zero gives the number of commands without icons; the textureless case has to
    // match it.
    work->counter = 0;
    scene.batch.Clear();
    work->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), withoutIcons);
}

} // namespace
