#include <gtest/gtest.h>
#include <vector>

#include "engine/render/recording_fixture.h"
#include "scene/support/scene_test_kit.h"
#include "scene/support/sprite_kit.h"

namespace
{

using scene_test::SpriteKit;
using scene_test::TestScene;

// What the renderer's blending was when each layer had been drawn.
class BlendScene : public TestScene
{
  public:
    void DrawLayerExtra(kiln::RenderBatch* batch, int layer) override
    {
        seen.push_back(
            {layer, kiln::g_Render->blendOn, kiln::g_Render->blendSource, kiln::g_Render->frame.drawCalls});
        TestScene::DrawLayerExtra(batch, layer);
    }
    struct Seen {
        int layer;
        bool blendOn;
        int source;
        int drawCalls;
    };
    std::vector<Seen> seen;
};

class SceneRenderTest : public kiln_test::RecordingRenderTest
{
  protected:
    cObject* Add(BlendScene& scene, int layer, float x)
    {
        cObject* o = scene.CreateObject(1, 0);
        scene.SetObjectLayer(o, layer);
        o->sprites["s"] = sprite;
        o->PlaySprite("s", 0);
        o->SetPositionXY(x, 10.0f);
        return o;
    }
    SpriteKit kit;
    // One texture for every object: a layer is one batch command.
    SpriteInfoEx sprite = kit.Make("s", 1, 1.0f, 16.0f, 16.0f, 0.0f, 0.0f);
};

TEST_F(SceneRenderTest, EachLayerIsDrawnWithItsBlendModeInOneFlush)
{
    StartDevice();
    BlendScene scene;
    Add(scene, 0, 0.0f);
    Add(scene, 0, 20.0f);
    Add(scene, 3, 40.0f);
    Add(scene, 7, 60.0f);
    Add(scene, 7, 80.0f);
    kiln::g_Render->frame = kiln::FrameCounters{};
    scene.RenderPlay(&scene.batch);
    ASSERT_EQ(scene.seen.size(), 10u);
    int lastCalls = 0;
    for (const BlendScene::Seen& s : scene.seen) {
        SCOPED_TRACE(s.layer);
        const bool drawn = s.layer == 0 || s.layer == 3 || s.layer == 7;
        EXPECT_EQ(s.drawCalls - lastCalls, drawn ? 1 : 0)
            << "one flush for a layer with objects, none without";
        lastCalls = s.drawCalls;
        EXPECT_EQ(s.blendOn, s.layer != 0) << "layer 0 is drawn without blending";
        if (s.layer != 0) {
            EXPECT_EQ(s.source, plat::D3DBLEND_SRCALPHA);
        }
    }
    EXPECT_EQ(kiln::g_Render->frame.drawCalls, 3) << "nothing drawn in the second pass";
}

TEST_F(SceneRenderTest, AHighlightDrawsTheFrameAgainAdditively)
{
    StartDevice();
    BlendScene scene;
    Add(scene, 4, 0.0f)->SetHighlight(0.5f);
    Add(scene, 4, 30.0f);
    kiln::g_Render->frame = kiln::FrameCounters{};
    scene.RenderPlay(&scene.batch);
    // The sprite, then its highlight in a flush of its own, then the rest of the layer.
    EXPECT_EQ(kiln::g_Render->frame.drawCalls, 3);
    EXPECT_EQ(scene.seen[4].blendOn, true);
    EXPECT_EQ(scene.seen[4].source, plat::D3DBLEND_SRCALPHA) << "the layer's blending is back";
}

TEST_F(SceneRenderTest, TheLetterboxIsDrawnOverTheScene)
{
    StartDevice();
    BlendScene scene;
    scene.SetMode(SCENE_PLAY);
    scene.FadeIn();
    for (int i = 0; i < 15; ++i)
        scene.FixedUpdate();
    kiln::g_Render->frame = kiln::FrameCounters{};
    scene.batch.Clear();
    scene.RenderPlay(&scene.batch);
    EXPECT_EQ(kiln::g_Render->frame.drawCalls, 1);
    EXPECT_EQ(kiln::g_Render->frame.triangles, 4) << "two bars";
}

} // namespace
