/*
 * Puts one scene object through its sprite, drawing, colour, attachment and place handling. The
 * fixture adds a probe to a test scene; the probe logs the messages it receives in a journal, and
 * the scene's batch collects what is drawn. Tests change the probe, advance it with Tick or Update
 * where time matters, and then read its state, the journal or the vertices. Frame numbers, sizes
 * and origins in the checks follow from the three sprites made in SetUp.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>

#include "engine/render/texture.h"
#include "scene/support/scene_test_kit.h"
#include "scene/support/sprite_kit.h"
#include "scene/support/test_middle.h"
#include "support/log_capture.h"

namespace
{

using kiln::Rect;
using kiln::vec2;
using scene_test::CountOf;
using scene_test::Journal;
using scene_test::Probe;
using scene_test::SpriteKit;
using scene_test::TestScene;

// Sprite "ten" has ten frames of 20 by 30 with the origin at (10, 0), "four" has four frames of 8
// by 8 with the origin at (4, 4), and "none" has no frames at all, for the empty case.
struct ObjectFixture : ::testing::Test {
    void SetUp() override
    {
        probe = new Probe(&scene, "p", &journal, 5);
        scene.AddObject(probe, 0);
        probe->sprites["ten"] = kit.Make("ten", 10, 10.0f, 20.0f, 30.0f, 10.0f, 0.0f);
        probe->sprites["four"] = kit.Make("four", 4, 10.0f, 8.0f, 8.0f, 4.0f, 4.0f);
        probe->sprites["none"] = kit.Make("none", 0, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    // Draws into an emptied batch and returns the vertex total, taken as the end of the last
    // command: its first vertex plus its count. A quad makes 6 vertices, so 12 means that two
    // frames were drawn. With no command the answer is 0, and the index of a last command is never
    // formed.
    int VerticesAfterDraw()
    {
        scene.batch.Clear();
        probe->cObject::Draw();
        return scene.batch.CommandCount() ? scene.batch.Command(scene.batch.CommandCount() - 1).first +
                                                scene.batch.Command(scene.batch.CommandCount() - 1).count
                                          : 0;
    }
    // The journal is declared before the scene and so outlives it; the probe holds a pointer to
    // it.
    SpriteKit kit;
    Journal journal;
    TestScene scene;
    Probe* probe = nullptr;
};

// Message 5100 asks the handler before a state changes. A result other than 0 refuses the change,
// is handed back to the caller and leaves the old state in place. The two journal entries come
// from the calls with 4 and 5, because asking for the current state sends nothing.
TEST_F(ObjectFixture, SetStateAsksTheHandler)
{
    EXPECT_EQ(probe->SetState(-1), -1) << "the state it has: no message";
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(probe->SetState(4), 0);
    EXPECT_EQ(probe->GetState(), 4);
    probe->refuse = 9;
    EXPECT_EQ(probe->SetState(5), 9);
    EXPECT_EQ(probe->GetState(), 4);
    EXPECT_EQ(CountOf(journal, "p:5100"), 2u);
}

TEST_F(ObjectFixture, AOncePlayedAnimationEndsWithOneNotice)
{
    probe->PlaySprite("four", kiln::ANIM_FORWARD_ONCE);
    // The ticks go on well after the last frame, so a notice sent again on each tick after the end
    // would be counted.
    for (int i = 0; i < 60; ++i)
        probe->cObject::Tick();
    EXPECT_EQ(CountOf(journal, "p:5101"), 1u);
    EXPECT_EQ(probe->GetFrame(), 3);
    EXPECT_TRUE(probe->IsStopped());
    // Emptied so that the count of 5101 below covers the looping run alone.
    journal.clear();
    probe->PlaySprite("four", kiln::ANIM_LOOP_FORWARD);
    EXPECT_TRUE(probe->IsLooping());
    for (int i = 0; i < 60; ++i)
        probe->cObject::Tick();
    EXPECT_EQ(CountOf(journal, "p:5101"), 0u);
}

TEST_F(ObjectFixture, PlayingAnUnknownKeyLeavesNoSprite)
{
    probe->PlaySprite("ten", kiln::ANIM_LOOP_FORWARD);
    // An unknown key does not leave the old sprite running: it is dropped, along with its name,
    // mode and frame count.
    probe->PlaySprite("missing", kiln::ANIM_LOOP_FORWARD);
    EXPECT_EQ(probe->GetSprite(), nullptr);
    EXPECT_EQ(probe->GetSpriteName(), "");
    EXPECT_EQ(probe->GetPlayMode(), 0);
    EXPECT_EQ(probe->GetFrameCount(), 0);
    EXPECT_EQ(VerticesAfterDraw(), 0);
    probe->SetPositionXY(3.0f, 4.0f);
    // Without a sprite the rectangle still sits at the object's position, with no size.
    const Rect r = probe->GetFrameRect(-1);
    EXPECT_EQ(r.x, 3.0f);
    EXPECT_EQ(r.w, 0.0f);
}

TEST_F(ObjectFixture, SetSpriteCarriesFrameAndMode)
{
    probe->PlaySprite("ten", kiln::ANIM_LOOP_FORWARD);
    // Frame 7 does not exist in a sprite of four frames, so the change ends on frame 3, its last
    // one, and the play mode is kept.
    probe->animation.frame = 7;
    probe->SetSprite("four");
    EXPECT_EQ(probe->GetSpriteName(), "four");
    EXPECT_EQ(probe->GetFrame(), 3);
    EXPECT_EQ(probe->GetPlayMode(), kiln::ANIM_LOOP_FORWARD);
    probe->PlaySprite("ten", kiln::ANIM_BACKWARD_ONCE);
    EXPECT_EQ(probe->GetFrame(), 9) << "backward modes start at the last frame";
}

// A number outside the sprite ends at the nearest frame: 25 gives 9 in ten frames, and -3 gives 0.
// The -3 row lands on the frame already showing and must still stop the animation. A sprite
// without frames stays at 0.
TEST_F(ObjectFixture, SetFrameStopsAndClamps)
{
    const struct {
        const char* sprite;
        int asked, frame;
    } cases[] = {{"ten", 4, 4}, {"ten", 25, 9}, {"ten", -3, 0}, {"none", 5, 0}, {"four", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        probe->PlaySprite(c.sprite, kiln::ANIM_LOOP_FORWARD);
        probe->SetFrame(c.asked);
        EXPECT_EQ(probe->GetFrame(), c.frame);
        EXPECT_TRUE(probe->IsStopped() || c.asked == 0);
    }
    // The last row of the table left the probe on frame 2. Asking for that frame again must not
    // start a fade, so the timer stays at the 0 written here.
    probe->SetFadeTime(1.0f);
    probe->fadeTimer = 0.0f;
    probe->SetFrame(2);
    EXPECT_EQ(probe->fadeTimer, 0.0f) << "the frame it shows: nothing happens";
}

TEST_F(ObjectFixture, FrameRectAndQuad)
{
    probe->PlaySprite("ten", kiln::ANIM_STOPPED);
    probe->SetPositionXY(100.0f, 50.0f);
    // Frame -1 stands for the current frame. The corner is the position less the sprite's origin:
    // 100 - 10 = 90 across and 50 - 0 = 50 down.
    Rect r = probe->GetFrameRect(-1);
    EXPECT_EQ(r.x, 90.0f);
    EXPECT_EQ(r.y, 50.0f);
    EXPECT_EQ(r.w, 20.0f);
    EXPECT_EQ(r.h, 30.0f);
    // The frames run from 0 to 9, so 10 is the first invalid number. It gives an empty rectangle
    // at x = 0, not one at the object's position.
    r = probe->GetFrameRect(10);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.w, 0.0f);
    // The order is scale, then turn, then position plus offset. The corners are therefore measured
    // from (100 + 1, 50 + 1) = (101, 51), and the offset is neither scaled nor turned.
    probe->SetScaleXY(2.0f, 1.0f);
    probe->SetAngle(std::numbers::pi_v<float> / 2.0f);
    probe->SetOffsetXY(1.0f, 1.0f);
    const Quad q = probe->GetQuad(-1);
    // (-10, 0) scaled to (-20, 0), turned a quarter to (0, -20), moved to (101, 31).
    EXPECT_NEAR(q.corner[0].x, 101.0f, 1e-4f);
    EXPECT_NEAR(q.corner[0].y, 31.0f, 1e-4f);
    // (10, 30) scaled to (20, 30), turned to (-30, 20), moved to (71, 71).
    EXPECT_NEAR(q.corner[2].x, 71.0f, 1e-4f);
    EXPECT_NEAR(q.corner[2].y, 71.0f, 1e-4f);
    const Quad none = probe->GetQuad(12);
    EXPECT_NEAR(none.corner[1].x, 101.0f, 1e-4f) << "an invalid frame has no size";
}

TEST_F(ObjectFixture, DrawSnapsAndCrossFades)
{
    probe->PlaySprite("ten", kiln::ANIM_LOOP_FORWARD);
    probe->SetPositionXY(100.7f, 50.2f);
    EXPECT_EQ(VerticesAfterDraw(), 6);
    // The position is cut to whole units, not rounded: 100.7 becomes 100, and less the origin of
    // 10 that gives 90. Rounding to the nearest would give 91.
    EXPECT_EQ(scene.batch.Vertices()[0].x, 90.0f);
    EXPECT_EQ(scene.batch.Vertices()[0].y, 50.0f);
    probe->SetFadeTime(0.5f);
    probe->PlaySprite("four", kiln::ANIM_LOOP_FORWARD);
    EXPECT_EQ(VerticesAfterDraw(), 12) << "the previous frame is drawn first";
    // Two updates of 0.25 add up to the fade time of 0.5, so the older frame is still drawn after
    // the first and gone after the second.
    probe->Update(0.25f);
    EXPECT_EQ(VerticesAfterDraw(), 12);
    probe->Update(0.25f);
    EXPECT_EQ(VerticesAfterDraw(), 6) << "the fade is over after half a second";
    probe->SetFadeTime(0.0f);
    probe->SetFrame(2);
    EXPECT_EQ(VerticesAfterDraw(), 6);
}

// Bits set in the mask come from the object's own colour and the others from the scene's. With
// mask 0x00FF00FF the object gives AA and CC and the scene gives 80 and 22, which makes
// 0x80AA22CC. Before SetColor the scene's colour comes through whole.
TEST_F(ObjectFixture, ColourMixesTheSceneColourOutsideTheMask)
{
    scene.SetSceneColor(0x80112233u);
    EXPECT_EQ(probe->GetColor(), 0x80112233u);
    probe->SetColor(0xFFAABBCCu, 0x00FF00FFu);
    EXPECT_EQ(probe->GetColor(), 0x80AA22CCu);
}

// The answer depends on how many nodes are attached: with none it is the object's own position,
// with one or two it is their positions in order, and with three it is two neighbours from the
// list, picked anew on each call.
TEST_F(ObjectFixture, ApproachPoints)
{
    scene_test::TestMiddle game;
    probe->SetPositionXY(1.0f, 1.0f);
    EXPECT_EQ(probe->GetApproachPoints(), (std::vector<vec2>{{1.0f, 1.0f}}));
    std::vector<cObject*> nodes;
    for (int i = 0; i < 3; ++i) {
        cObject* n = scene.CreateObject(1, 0);
        n->SetPositionXY(10.0f * static_cast<float>(i + 1), 0.0f);
        nodes.push_back(n);
    }
    probe->AttachObject(nodes[0]);
    EXPECT_EQ(nodes[0]->GetData(), probe->id);
    EXPECT_EQ(nodes[0]->attachedTo, probe);
    EXPECT_EQ(probe->GetApproachPoints(), (std::vector<vec2>{{10.0f, 0.0f}}));
    probe->AttachObject(nodes[1]);
    EXPECT_EQ(probe->GetApproachPoints(), (std::vector<vec2>{{10.0f, 0.0f}, {20.0f, 0.0f}}));
    probe->AttachObject(nodes[2]);
    std::set<float> firsts;
    // Three nodes allow two pairs, starting at x = 10 or at x = 20. Many draws are needed for both
    // to turn up, and a difference of exactly 10 rules out the pair of first and last as well as a
    // reversed one.
    for (int i = 0; i < 200; ++i) {
        const std::vector<vec2> pair = probe->GetApproachPoints();
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(pair[1].x - pair[0].x, 10.0f) << "a consecutive pair";
        firsts.insert(pair[0].x);
    }
    EXPECT_EQ(firsts, (std::set<float>{10.0f, 20.0f}));
    // Detaching has to clear the node's link back to the probe, not just the probe's list.
    probe->DetachObject(nodes[1]);
    EXPECT_EQ(nodes[1]->attachedTo, nullptr);
    probe->DetachAll();
    EXPECT_TRUE(probe->attached.empty());
    EXPECT_EQ(nodes[0]->attachedTo, nullptr);
}

// Both ends of the range are tried: releasing with none used and taking a third of two places
// return false, and neither moves the counts.
TEST_F(ObjectFixture, Places)
{
    probe->SetPlaces(2);
    EXPECT_FALSE(probe->ReleasePlace());
    EXPECT_TRUE(probe->TakePlace());
    EXPECT_TRUE(probe->TakePlace());
    EXPECT_FALSE(probe->TakePlace());
    EXPECT_EQ(probe->GetUsedPlaces(), 2);
    EXPECT_EQ(probe->GetFreePlaces(), 0);
    EXPECT_TRUE(probe->ReleasePlace());
    EXPECT_EQ(probe->GetFreePlaces(), 1);
}

TEST_F(ObjectFixture, AddSpriteLooksTheSheetUpAndMarksItsTexture)
{
    scene_test::TestMiddle game;
    // No image has to exist at this path, because the test looks at the texture's wanted mark and
    // not at its pixels.
    kiln::TexturePtr file = kiln::RegisterTextureFile("scene_test_deferred", kiln::PathRecord("/no/such.png"),
                                                      kiln::PathRecord());
    TextureInfoExPtr sheet = CreateTextureInfoEx("hut_idle");
    sheet->texture = file.get();
    sheet->frameRate = 5.0f;
    // The three lists run in parallel with one entry per frame, so two entries in each make the
    // two frames expected below. The rate of 5 frames a second gives the period of 0.2.
    sheet->SetFrames({{{0, 0, 1, 1}, {0, 0, 1, 1}}, {{8, 0}, {8, 0}}, {{16, 16}, {16, 16}}});
    EXPECT_TRUE(probe->AddSprite("idle", "hut_idle"));
    EXPECT_TRUE(file->wanted) << "marked needed for the loading mode";
    probe->PlaySprite("idle", kiln::ANIM_LOOP_FORWARD);
    EXPECT_EQ(probe->GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(probe->animation.period, 0.2f);
    kiln_test::LogCapture log;
    EXPECT_FALSE(probe->AddSprite("idle", "no_such_sprite"));
    EXPECT_TRUE(log.Contains("SpriteEx with area no_such_sprite not found"));
    EXPECT_EQ(probe->GetSpriteName(), "idle") << "a failed lookup changes nothing";
    EXPECT_EQ(probe->sprites["idle"].frameCount, 2);
    // AddSprite has already set the mark, so it is cleared to show that RequestSprite sets it by
    // itself.
    file->SetWanted(false);
    scene.RequestSprite("hut_idle");
    EXPECT_TRUE(file->wanted);
    // The texture table is shared by the whole program, so the entry must not stay behind for
    // later tests. The checks above are all EXPECT, so a failed one still reaches this line.
    kiln::Textures().erase("scene_test_deferred");
}

} // namespace
