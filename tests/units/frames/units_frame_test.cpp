// Workers walking in the four directions with their shadows, a resting one, a frozen one and
// a shielded one, a felled tree's stump and two thought clouds either side of the screen's
// middle, drawn on the OpenGL device with the built art, read back and checked where each
// one stands; the frame is written as PNG for a reader to look at.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "engine/render/render.h"
#include "support/art_frame.h"
#include "units/enemies/bandit.h"
#include "units/enemies/goblin.h"
#include "units/enemies/skeleton.h"
#include "units/enemies/succub.h"
#include "units/enemies/witch.h"
#include "units/support/unit_scene.h"

namespace
{

using kiln::vec2;

// The middle of the 1024 wide frame is x = 512, which the clouds at 511 and 512 straddle. It also
// holds nine figures in a row: the last stands at 60 + 110 * 8 = 940 and its box ends at 964.
constexpr int kWidth = 1024, kHeight = 320;

using kiln_test::Box;

// Holds what the tests share: the device and art from the base fixture, plus a scene whose objects
// the tests place and draw by hand. A test builds its figures, passes their Draw calls to
// DrawUnits, and counts matching pixels around the places where they stand.
class UnitsFrame : public kiln_test::ArtFrameTest
{
  protected:
    void SetUp() override
    {
        // A fatal failure inside a helper returns from that helper alone. The wrapper makes SetUp
        // stop too, so no art is loaded without a device.
        ASSERT_NO_FATAL_FAILURE(OpenDevice(kWidth, kHeight));
        ASSERT_NO_FATAL_FAILURE(LoadArt({"/texture/units/workers.png", "/texture/units/resources.png",
                                         "/texture/decor/markers.png", "/texture/units/enemies.png",
                                         "/texture/units/spirits.png"}));
        // The view is scaled by 1, as the checks below use unit positions directly as pixel
        // coordinates of the frame.
        view.SetScale(1.0f, 1.0f, 1.0f);
        scene.viewMatrix = view;
        scene.SetMode(SCENE_PLAY);
    }

    void TearDown() override
    {
        // Empties the scene before the base class's tear-down runs; the scene and game members
        // themselves are destroyed later, with the fixture.
        scene.Clear();
        ArtFrameTest::TearDown();
    }

    // A frame of what the call draws into the scene's batch, blended as the level draws.
    plat::FrameImage DrawUnits(const std::function<void()>& draw)
    {
        // The batch is cleared first, so that nothing queued earlier gets into the picture, and
        // flushed inside the callback, so that the queued sprites belong to this frame.
        return DrawFrame([&] {
            kiln::g_Render->SetBlendMode(1, 0.0f);
            scene.batch.Clear();
            draw();
            scene.batch.Flush();
        });
    }

    // Puts a worker at a point and gives it a straight path of 300 units along the heading. From
    // {60, 40} with {1, 0} the path ends at {360, 40}. The worker takes its walking pictures from
    // that heading.
    cWorker* Walking(vec2 at, vec2 toward)
    {
        cWorker* w = scene.Worker(at);
        w->MoveAlongPath({at, at + toward * 300.0f}, nullptr, 0);
        return w;
    }

    // Declared before the scene, so it is built first and destroyed after it.
    unit_test::TestGame game;
    unit_test::UnitScene scene{24, 8};
    kiln::Matrix4 view;
};

TEST_F(UnitsFrame, WorkersCloudsStumpShieldAndIce)
{
    // Fixed before anything is spawned, so that random choices drawn from this state repeat from
    // run to run.
    game.RandomState() = 5;
    // The headings run right, up, left, down, since y grows towards the heads in this frame. That
    // order must match the names walk0 to walk3 below.
    cWorker* walkers[4] = {Walking({60, 40}, {1, 0}), Walking({150, 40}, {0, 1}), Walking({240, 40}, {-1, 0}),
                           Walking({330, 40}, {0, -1})};
    const char* expected[4] = {"walk0", "walk1", "walk2", "walk3"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(walkers[i]->GetSpriteName(), expected[i]);
    cWorker* resting = scene.Worker({420, 40});
    resting->SetState(WORKER_RESTING);
    cWorker* frozen = scene.Worker({860, 40});
    frozen->SetFrozen(true);
    cSource* tree = scene.Source("tree00_1", {700, 40});
    tree->SetState(SOURCE_EXHAUSTED);
    EXPECT_EQ(tree->GetSpriteName(), "done");
    // One second is longer than the 0.3 seconds of cross-fade that the source tests expect of a
    // tree, so the standing picture has had time to give way to the stump. The check for an absent
    // crown relies on it.
    tree->Update(1.0f);
    cWorkerCloud* left = SpawnWorkerCloud(&scene, {511, 200});
    cWorkerCloud* right = SpawnWorkerCloud(&scene, {512, 200});
    // Nothing updates the clouds in this test, so their fade clocks are set by hand before they
    // are drawn.
    left->fadeTimer.current = right->fadeTimer.current = 1.0f;
    left->SetColor(0xFFFFFFFFu, 0xFF000000u);
    right->SetColor(0xFFFFFFFFu, 0xFF000000u);
    // Six ticks move the walkers on from where they were placed, which is why the checks read
    // their positions again instead of using the starting points.
    for (int i = 0; i < 6; ++i)
        for (cWorker* w : walkers)
            w->Tick();
    scene.RemoveObject(frozen->cloud);

    const plat::FrameImage f = DrawUnits([&] {
        for (cWorker* w : walkers)
            w->Draw();
        resting->Draw();
        // Spell 5 is on just while the frozen worker is drawn, so the shield is looked for around
        // that worker alone and the figures drawn afterwards go without it.
        scene.SetSpell(5, true);
        frozen->Draw();
        scene.SetSpell(5, false);
        tree->Draw();
        left->Draw();
        right->Draw();
    });
    // The boxes below are in pixels of this width, so the test stops here if the frame has another
    // size.
    ASSERT_EQ(f.width, kWidth);
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    Save(f, "UnitsFrame.workers.png");

    auto hat = [](int r, int g, int b) { return r > 130 && g < 80 && b < 70; };
    // Works out as red below 71, green below 107 and blue below 58. The margins of 8 and 15 keep
    // colours close to 0x4F and 0x7A from counting as shadow.
    auto shade = [](int r, int g, int b) { return r < 0x4F - 8 && g < 0x7A - 15 && b < 0x3A; };
    auto cream = [](int r, int g, int b) { return r > 230 && g > 230 && b > 210; };
    // Blue must exceed red, which keeps white and grey pixels out of the count.
    auto icy = [](int r, int g, int b) { return b > 180 && g > 160 && r < 230 && b > r; };
    // Bounded from above as well as below, so that brighter and redder pixels are not taken for
    // the stump.
    auto bark = [](int r, int g, int b) { return r > 110 && r < 160 && g > 70 && g < 110 && b < 70; };
    for (int i = 0; i < 4; ++i) {
        // Boxes are left, lower, right and upper edge, relative to the feet. A walker at (100, 40)
        // is searched for its hat in (80, 70) to (120, 104) and for its shadow in (78, 34) to
        // (122, 44).
        const int x = static_cast<int>(walkers[i]->GetPosition().x),
                  y = static_cast<int>(walkers[i]->GetPosition().y);
        EXPECT_GT(Count(f, {x - 20, y + 30, x + 20, y + 64}, hat), 4) << "walker " << i;
        EXPECT_GT(Count(f, {x - 22, y - 6, x + 22, y + 4}, shade), 5) << "shadow " << i;
    }
    EXPECT_GT(Count(f, {400, 40, 440, 100}, hat), 10) << "resting worker";
    EXPECT_GT(Count(f, {830, 40, 890, 120}, icy), 200) << "ice block";
    // Reaches 60 to either side of the worker at x = 860, twice as far as the box for the ice, as
    // the shield lies around the figure.
    EXPECT_GT(Count(f, {800, 20, 920, 140}, [](int r, int, int b) { return b > 200 && r < 200; }), 50)
        << "shield";
    EXPECT_GT(Count(f, {680, 40, 720, 60}, bark), 20) << "stump";
    // The box begins 80 above the foot of the tree at y = 40. A single leaf-coloured pixel in it
    // fails the test.
    EXPECT_EQ(
        Count(f, {680, 120, 720, 180}, [](int r, int g, int b) { return r > 110 && g > 140 && b < 120; }), 0)
        << "no crown over the stump";
    // The cloud at 511 sits to the right of its point, the one at 512 to the left.
    EXPECT_GT(Count(f, {530, 200, 600, 270}, cream), 300) << "cloud right of 511";
    // The two boxes nearly mirror each other: this one covers 22 to 92 left of 512, the other 19
    // to 89 right of 511.
    EXPECT_GT(Count(f, {420, 200, 490, 270}, cream), 300) << "cloud left of 512";
}

// Goblins walking in the four directions, one chopping at the stroke, one with its loot, one
// running in fright and one behind its shield, and a bandit, with their shadows.
TEST_F(UnitsFrame, GoblinsAndABandit)
{
    std::vector<cEnemy*> enemies;
    const vec2 heading[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Indexed together with the figures: the first four walk, one in each heading, and the rest
    // take their family from here and the last heading, {0, -1}.
    const char* families[] = {"walk", "walk", "walk", "walk", "pick", "bag", "fear", "protect", "walk"};
    for (int i = 0; i < 9; ++i) {
        const vec2 at{60.0f + 110.0f * static_cast<float>(i), 60.0f};
        // The two classes are different pointer types, so one arm is cast to the base for the
        // conditional to have a common type.
        cEnemy* e = i < 8 ? static_cast<cEnemy*>(new cGoblin(&scene)) : new cBandit(&scene);
        scene.AddObject(e, 0);
        e->SetPosition(at);
        e->SetType(i < 8 ? "goblin_wood" : "bandit");
        e->PlayDirectional(families[i], heading[i < 4 ? i : 3], kiln::ANIM_LOOP_FORWARD);
        // Figure 4 has the "pick" family. No tick runs in this test, so its animation would not
        // reach frame 7 by itself.
        if (i == 4)
            e->SetFrame(7);
        enemies.push_back(e);
    }
    const plat::FrameImage f = DrawUnits([&] {
        for (cEnemy* e : enemies)
            e->Draw();
    });
    ASSERT_EQ(f.width, kWidth);
    Save(f, "UnitsFrame.goblins.png");

    // Green has to lead red by more than 25 and blue by more than 60: (100, 150, 80) counts, while
    // (130, 150, 80) does not, as 150 is below 155.
    auto skin = [](int r, int g, int b) { return g > 140 && g > r + 25 && g > b + 60; };
    auto cap = [](int r, int g, int b) { return r > 110 && g < 70 && b < 60; };
    auto shade = [](int r, int g, int b) { return r < 0x4F - 8 && g < 0x7A - 15 && b < 0x3A; };
    // Covers the bandit too, which must show the same skin, cap and shadow colours as the goblins.
    for (size_t i = 0; i < enemies.size(); ++i) {
        const int x = static_cast<int>(enemies[i]->GetPosition().x),
                  y = static_cast<int>(enemies[i]->GetPosition().y);
        EXPECT_GT(Count(f, {x - 24, y, x + 24, y + 56}, skin), 40) << "green skin " << i;
        EXPECT_GT(Count(f, {x - 24, y + 30, x + 24, y + 60}, cap), 10) << "red cap " << i;
        EXPECT_GT(Count(f, {x - 22, y - 6, x + 22, y + 4}, shade), 5) << "shadow " << i;
    }
}

// Skeletons walking in the four directions, one losing its hand, one falling to bones; witches
// and succubi walking and casting.
TEST_F(UnitsFrame, SkeletonsWitchesAndSuccubi)
{
    // One figure to draw: the number that picks its class, its animation family, an index into the
    // headings and the frame to hold.
    struct Pose {
        int type;
        const char* family;
        int direction;
        int frame;
    };
    const Pose poses[] = {
        {114, "walk", 0, 1},  {114, "walk", 1, 2},      {114, "walk", 2, 3},
        {114, "walk", 3, 0},  {114, "lost_hand", 0, 2}, {121, "walk", 3, 1},
        {121, "magic", 3, 3}, {125, "walk", 3, 1},      {125, "magic", 0, 3},
    };
    const vec2 heading[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<cEnemy*> enemies;
    for (size_t i = 0; i < std::size(poses); ++i) {
        const Pose& p = poses[i];
        // 114 makes a skeleton, 121 a witch and any other number a succub. The type name below is
        // chosen by the same numbers, so a new number needs both places changed.
        cEnemy* e = p.type == 114   ? static_cast<cEnemy*>(new cSkeleton(&scene))
                    : p.type == 121 ? static_cast<cEnemy*>(new cWitch(&scene))
                                    : static_cast<cEnemy*>(new cSuccub(&scene));
        scene.AddObject(e, 0);
        e->SetPosition({60.0f + 110.0f * static_cast<float>(i), 60.0f});
        e->SetType(p.type == 114 ? "skeleton" : p.type == 121 ? "witch" : "succub");
        e->PlayDirectional(p.family, heading[p.direction], kiln::ANIM_LOOP_FORWARD);
        // Set after the animation is chosen; without ticks, this is the frame that gets drawn.
        e->SetFrame(p.frame);
        enemies.push_back(e);
    }
    const plat::FrameImage f = DrawUnits([&] {
        for (cEnemy* e : enemies)
            e->Draw();
    });
    ASSERT_EQ(f.width, kWidth);
    Save(f, "UnitsFrame.spirits.png");

    auto bone = [](int r, int g, int b) { return r > 200 && g > 190 && b > 160; };
    // Blue and red must both stand above green: (80, 50, 90) counts, since 90 is above 80 and 80
    // is above 60.
    auto violet = [](int r, int g, int b) { return b > g + 30 && r > g + 10 && b > 60; };
    auto crimson = [](int r, int g, int b) { return r > 120 && r > g + 70 && r > b + 30; };
    for (size_t i = 0; i < enemies.size(); ++i) {
        const int x = static_cast<int>(enemies[i]->GetPosition().x),
                  y = static_cast<int>(enemies[i]->GetPosition().y);
        const Box body{x - 24, y, x + 24, y + 60};
        const int type = poses[i].type;
        // The lambdas have unrelated types, so each is wrapped in the same std::function type for
        // the conditional to compile. The reference keeps the resulting temporary alive until the
        // end of the loop pass.
        const auto& accept = type == 114   ? std::function<bool(int, int, int)>(bone)
                             : type == 121 ? std::function<bool(int, int, int)>(violet)
                                           : std::function<bool(int, int, int)>(crimson);
        EXPECT_GT(Count(f, body, accept), 80) << "figure " << i;
    }
}

} // namespace
