/*
 * Drives animals and the hover highlight through real scene objects, with a test game and a 20 by
 * 16 grid level standing in for the rest. The fixtures register the sprite sheets first and create
 * the objects afterwards, so the sheets exist when a type is set. An animal goes from alert to
 * wanting a move to walking and back to alert; the level's search counter shows when it asked for
 * a goal. The highlight is judged by the first vertex it leaves in the scene's batch, which shows
 * the sheet frame it chose.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "scene/decor/animal.h"
#include "scene/decor/render_highlight.h"
#include "scene/living/animal_level.h"
#include "scene/living/living_kit.h"
#include "scene/support/scene_test_kit.h"

namespace
{

using living_test::Strip;

class Animals : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        texture = std::make_shared<kiln::cTexture>("animals");
        for (const char* k : {"chip", "rabbit"})
            for (int d = 0; d < 4; ++d) {
                // The sheets are called run here but reach the animal under the keys walk0 to
                // walk3, while the alert sheets keep their name.
                game.AddSheet(std::string(k) + "_run" + std::to_string(d), texture.get(), Strip(4, {40, 30}),
                              10);
                game.AddSheet(std::string(k) + "_alert" + std::to_string(d), texture.get(),
                              Strip(4, {40, 30}), 3);
            }
        game.AddSheet("man_shadow", texture.get(), Strip(1, {40, 12}), 0);
        scene.services = &level;
        scene.mode = SCENE_PLAY;
    }

    cAnimal* Make(const std::string& type, kiln::vec2 at)
    {
        auto* a = new cAnimal(&scene);
        scene.AddObject(a, 0);
        a->SetPosition(at);
        a->SetType(type);
        return a;
    }

    // Declared first, so the game object exists before the scene is built and outlives it.
    living_test::TestGame game;
    std::shared_ptr<kiln::cTexture> texture;
    scene_test::TestScene scene;
    living_test::AnimalLevel level{&scene, 20, 16};
};

TEST_F(Animals, ARabbitLooksAroundOnceThenRunsToAFreeCellAndLooksAgain)
{
    cAnimal* a = Make("rabbit", {5 * 48 + 24, 5 * 48 + 24});
    EXPECT_EQ(a->GetState(), ANIMAL_ALERT);
    EXPECT_EQ(a->GetSpriteName(), "alert");
    EXPECT_EQ(a->GetPlayMode(), kiln::ANIM_FORWARD_ONCE);
    EXPECT_EQ(a->GetObjectType(), 17);
    for (int kind : {1, 10, 12, 17})
        EXPECT_TRUE(a->IsObjectType(kind)) << kind;
    EXPECT_FALSE(a->IsObjectType(2));
    int ticks = 0;
    // Four alert frames at 3 per second last about 1.3 seconds, some 40 ticks at 30 a second. The
    // limit of 200 turns an endless alert into a failure instead of a hang.
    while (a->GetState() == ANIMAL_ALERT && ticks < 200) {
        a->Tick();
        ++ticks;
    }
    ASSERT_EQ(a->GetState(), ANIMAL_WANTS_MOVE) << "after one play of the look-around";
    // Entering ANIMAL_WANTS_MOVE does not search yet; the following tick does.
    EXPECT_EQ(level.searches, 0);
    a->Tick();
    EXPECT_EQ(level.searches, 1);
    ASSERT_EQ(a->GetState(), ANIMAL_WALKING);
    EXPECT_EQ(a->GetSpriteName().rfind("walk", 0), 0u);
    EXPECT_EQ(a->GetPlayMode(), kiln::ANIM_LOOP_FORWARD);
    EXPECT_EQ(a->mover.speed, 20.0f);
    // Copied before the walk, so the arrival check does not depend on what is left of the path by
    // then.
    const kiln::vec2 goal = a->path.back();
    EXPECT_LE(std::fabs(goal.x - a->position.x), 8 * 48.0f + 1.0f);
    EXPECT_LE(std::fabs(goal.y - a->position.y), 8 * 48.0f + 1.0f);
    for (int i = 0; i < 30 * 60 && a->GetState() == ANIMAL_WALKING; ++i)
        a->Tick();
    EXPECT_EQ(a->GetState(), ANIMAL_ALERT) << "arriving always returns it to the alert state";
    EXPECT_LT((a->position - goal).Length(), 0.01f);
    EXPECT_EQ(a->GetPlayMode(), kiln::ANIM_FORWARD_ONCE);
}

TEST_F(Animals, WithNoReachableCellItKeepsAskingAndStays)
{
    // No cell of the grid stays free, so each search fails.
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 16; ++r)
            level.Block(c, r);
    cAnimal* a = Make("chip", {100, 100});
    a->SetState(ANIMAL_WANTS_MOVE);
    const kiln::vec2 at = a->position;
    for (int i = 0; i < 10; ++i)
        a->Tick();
    // One search per tick: a failed one leaves the state alone, and the next tick tries again
    // without a pause.
    EXPECT_EQ(level.searches, 10);
    EXPECT_EQ(a->GetState(), ANIMAL_WANTS_MOVE);
    EXPECT_EQ(a->position, at);
}

TEST_F(Animals, ChipAndRabbitRegisterTheirSprites)
{
    for (const char* k : {"chip", "rabbit"}) {
        cAnimal* a = Make(k, {100, 100});
        // The fixture registers only numbered sheets, yet the plain key "alert" must exist too,
        // since it is the sprite name of the alert state.
        for (const char* key :
             {"walk0", "walk1", "walk2", "walk3", "alert", "alert0", "alert1", "alert2", "alert3"})
            EXPECT_EQ(a->sprites.count(key), 1u) << k << " " << key;
    }
    // A type without sheets has no look-around to wait for, so a single tick takes it from alert
    // through the search to walking.
    cAnimal* other = Make("fox", {5 * 48 + 24, 5 * 48 + 24});
    EXPECT_TRUE(other->sprites.empty());
    EXPECT_EQ(other->GetState(), ANIMAL_ALERT);
    other->Tick();
    EXPECT_EQ(other->GetState(), ANIMAL_WALKING) << "it still cycles through its states";
    for (int i = 0; i < 30 * 60 && other->GetState() == ANIMAL_WALKING; ++i)
        other->Tick();
    EXPECT_EQ(other->GetState(), ANIMAL_ALERT);
}

// A work object whose answer to "can work start" the test sets.
class Workplace : public cGameObject
{
  public:
    using cGameObject::cGameObject;
    int CanStartWork() override { return answer; }
    int answer = 1;
};

class Highlight : public Animals
{
  protected:
    void SetUp() override
    {
        Animals::SetUp();
        // Two frames side by side put u at 0 for the first and 1 / 2 = 0.5 for the second, the
        // values the table below expects.
        game.AddSheet("highlight", texture.get(), Strip(2, {64, 64}), 0);
        highlight = new cRenderHighlight(&scene);
        scene.AddObject(highlight, 0);
        work = new Workplace(&scene);
        scene.AddObject(work, 0);
        work->SetPosition({240, 240});
        scene.hoveredObject = work;
        scene.hoveredPart = 1;
    }
    // The texture rectangle the highlight drew with, or -1 when it drew nothing.
    float DrawnU()
    {
        scene.batch.Clear();
        highlight->Draw();
        return scene.batch.CommandCount() ? scene.batch.Vertices()[0].u : -1.0f;
    }

    cRenderHighlight* highlight = nullptr;
    Workplace* work = nullptr;
};

TEST_F(Highlight, DrawsTheFrameForTheHoveredObjectsWorkState)
{
    EXPECT_EQ(highlight->layer, 3);
    EXPECT_EQ(highlight->GetObjectType(), 13);
    // Answers 1 and 2 pick the first frame, 0 picks the second and negative ones draw nothing.
    // Part 2 draws nothing even with answer 1.
    const struct {
        int answer, part;
        float u;
    } cases[] = {{1, 1, 0.0f}, {2, 0, 0.0f}, {0, 1, 0.5f}, {-1, 1, -1.0f}, {-3, 1, -1.0f}, {1, 2, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << " part " << c.part);
        work->answer = c.answer;
        scene.hoveredPart = c.part;
        EXPECT_FLOAT_EQ(DrawnU(), c.u);
    }
    // Goes back to a drawing combination first, so that only the editor mode can explain the
    // missing frame.
    scene.hoveredPart = 1;
    work->answer = 1;
    scene.mode = SCENE_EDITOR;
    EXPECT_EQ(DrawnU(), -1.0f);
    scene.mode = SCENE_PLAY;
    scene.hoveredObject = nullptr;
    EXPECT_EQ(DrawnU(), -1.0f);
}

TEST_F(Highlight, PulsesWithItsPhase)
{
    const kiln::Rect foot = work->GetFootprintRect();
    scene.batch.Clear();
    highlight->Draw();
    EXPECT_FLOAT_EQ(scene.batch.Vertices()[0].x, foot.x - 2.0f);
    for (int i = 0; i < 62; ++i)
        highlight->Tick();
    // Each tick adds 0.1. The 63rd would reach 6.3, past a full turn of about 6.283, and the phase
    // restarts at exactly 0 instead of keeping the remainder.
    EXPECT_NEAR(highlight->phase, 6.2f, 1e-3f);
    highlight->Tick();
    EXPECT_EQ(highlight->phase, 0.0f);
}

} // namespace
