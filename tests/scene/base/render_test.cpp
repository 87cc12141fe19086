/*
 * Renders small scenes on a recording device and checks what was drawn, in which order and with
 * which blending, through the renderer's state, its per-frame counters and the log of device
 * calls. A scene subclass takes a snapshot in the per-layer hook, so a test can tell afterwards
 * which layer caused which draw call. The tests that count draw calls start the device, add
 * objects or weather, zero the counters and then render, as the counters keep adding up until they
 * are replaced. The weather tests put a weather object into the shared game object and connect it
 * to the scene's batch, so both end up in the same counts.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/render/recording_fixture.h"
#include "scene/effects/weather.h"
#include "scene/support/scene_test_kit.h"
#include "scene/support/sprite_kit.h"
#include "scene/support/test_middle.h"

namespace
{

using scene_test::SpriteKit;
using scene_test::TestScene;

// What the renderer's blending was when each layer had been drawn.
class BlendScene : public TestScene
{
  public:
    // The snapshot is taken before the base class runs, so whatever the base hook does cannot
    // alter the recorded state. The draw call count is cumulative since the last reset; a layer's
    // own share is the difference from the entry before it.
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
    // Must stay above the sprite: members are initialised in declaration order, and the sprite's
    // initialiser calls this kit.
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
    // Zeroed after the setup, so that the counts below belong to the one RenderPlay call.
    kiln::g_Render->frame = kiln::FrameCounters{};
    scene.RenderPlay(&scene.batch);
    ASSERT_EQ(scene.seen.size(), 10u);
    int lastCalls = 0;
    for (const BlendScene::Seen& s : scene.seen) {
        SCOPED_TRACE(s.layer);
        const bool drawn = s.layer == 0 || s.layer == 3 || s.layer == 7;
        // With objects in layers 0, 3 and 7 the running count reads 1, 1, 1, 2, 2, 2, 2, 3, 3, 3,
        // so the difference is 1 at those three layers and 0 elsewhere.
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
    // The highlight sits on the first of two objects that share a texture. Without it the layer
    // would be one draw call; with it the batch has to be split around the additive pass.
    Add(scene, 4, 0.0f)->SetHighlight(0.5f);
    Add(scene, 4, 30.0f);
    kiln::g_Render->frame = kiln::FrameCounters{};
    scene.RenderPlay(&scene.batch);
    // The sprite, then its highlight in a flush of its own, then the rest of the layer.
    EXPECT_EQ(kiln::g_Render->frame.drawCalls, 3);
    // Index 4 means layer 4 because the layers are reported in ascending order from 0.
    EXPECT_EQ(scene.seen[4].blendOn, true);
    EXPECT_EQ(scene.seen[4].source, plat::D3DBLEND_SRCALPHA) << "the layer's blending is back";
}

TEST_F(SceneRenderTest, TheLetterboxIsDrawnOverTheScene)
{
    StartDevice();
    BlendScene scene;
    scene.SetMode(SCENE_PLAY);
    scene.FadeIn();
    // The bars belong to the fade, so it gets fifteen fixed steps to advance before the frame is
    // drawn.
    for (int i = 0; i < 15; ++i)
        scene.FixedUpdate();
    kiln::g_Render->frame = kiln::FrameCounters{};
    // Drops commands the steps may have queued, which would otherwise be counted with the bars.
    scene.batch.Clear();
    scene.RenderPlay(&scene.batch);
    EXPECT_EQ(kiln::g_Render->frame.drawCalls, 1);
    // A bar is a quad of two triangles, and both bars fit in one draw call as the scene holds no
    // objects.
    EXPECT_EQ(kiln::g_Render->frame.triangles, 4) << "two bars";
}

// The game object's weather, untextured: its containers still draw one call each.
class SceneWeatherTest : public SceneRenderTest
{
  protected:
    // Runs after the fixture's members are built, so the batch handed to Init exists. The weather
    // is held with its own deleter in the middle object, which is declared before the scene and
    // therefore destroyed after it.
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        middle.weather = {MakeWeather(), &DeleteWeather};
        weather().Init(&scene.batch);
    }
    Weather& weather() { return *middle.weather; }
    // The draw calls of a whole frame of the scene.
    int RenderCalls()
    {
        kiln::g_Render->frame = kiln::FrameCounters{};
        scene.Render();
        return kiln::g_Render->frame.drawCalls;
    }
    // The value the call log last gave a render state before its last draw.
    std::string AtLastDraw(const std::string& state) const
    {
        // A log line such as "SetRenderState(SRCBLEND, 2)" yields "2": the prefix is cut off in
        // front and the closing bracket at the end.
        const std::string prefix = "SetRenderState(" + state + ", ";
        std::string now, atDraw;
        for (const std::string& l : calls.lines) {
            // The value is copied at each draw, so a state set after the final draw does not
            // count. The result is empty if the state was not logged before that draw.
            if (l.compare(0, prefix.size(), prefix) == 0)
                now = l.substr(prefix.size(), l.size() - prefix.size() - 1);
            else if (l.compare(0, 13, "DrawPrimitive") == 0)
                atDraw = now;
        }
        return atDraw;
    }
    scene_test::TestMiddle middle;
    BlendScene scene;
};

TEST_F(SceneWeatherTest, SteppedByTheSceneInEveryMode)
{
    for (int mode : {SCENE_NONE, SCENE_LOADING, SCENE_PLAY, SCENE_EDITOR}) {
        SCOPED_TRACE(mode);
        // Without this, stars from the previous mode would still be alive and the count of 59
        // would prove nothing about the current one.
        weather().Clear();
        weather().AddStarBurst(60, 20, 0xFFFFFFFFu, {300, 300});
        scene.mode = mode;
        scene.Update(0.0f);
        EXPECT_EQ(weather().stars.LiveCount(), 59);
    }
}

TEST_F(SceneWeatherTest, SnowAndRaysInTheLastLayerStarsOverTheGui)
{
    StartDevice();
    // The baseline holds whatever a frame draws anyway, so the later check can speak of exactly
    // one extra call.
    const int withoutWeather = RenderCalls();
    weather().AddSnow(50, {512, 500});
    weather().AddShine(768, {0, 768});
    weather().AddStarBurst(30, 5, 0xFFFFFFFFu, {512, 384});
    scene.Update(0.5f);
    scene.Update(0.5f); // particles born in an update are drawn from the next one
    // Stops here if no particles are ready to draw, since the zero counts in the loop below would
    // then pass for the wrong reason.
    ASSERT_GT(weather().snow.drawCount, 0);
    ASSERT_GT(weather().stars.drawCount, 0);

    kiln::g_Render->frame = kiln::FrameCounters{};
    scene.RenderPlay(&scene.batch);
    ASSERT_EQ(scene.seen.size(), 10u);
    for (const BlendScene::Seen& s : scene.seen)
        EXPECT_EQ(s.drawCalls, 0) << "nothing of the weather before the last layer, " << s.layer;
    EXPECT_EQ(kiln::g_Render->frame.drawCalls, 2) << "the snow and the rays after layer 9";

    // Mode 0 draws no scene: of the weather only the stars, after the GUI, additively; the
    // blending before them is back afterwards.
    scene.mode = SCENE_NONE;
    // Sets a known blending before the frame: the last two checks expect exactly this state back
    // after the stars have changed it.
    kiln::g_Render->SetBlendMode(1, 0.5f);
    // The log has to start empty, or draws of the earlier RenderPlay would be searched as well.
    calls.Clear();
    EXPECT_EQ(RenderCalls(), withoutWeather + 1);
    EXPECT_EQ(AtLastDraw("SRCBLEND"), "2") << "source one";
    EXPECT_EQ(AtLastDraw("DESTBLEND"), "2") << "destination one";
    EXPECT_EQ(AtLastDraw("ALPHATESTENABLE"), "0");
    EXPECT_EQ(kiln::g_Render->blendSource, plat::D3DBLEND_SRCALPHA);
    EXPECT_TRUE(kiln::g_Render->alphaTestOn);
}

TEST_F(SceneWeatherTest, ClearedWithTheScene)
{
    StartDevice();
    const int withoutWeather = RenderCalls();
    weather().AddRain({512, 800}, 600);
    weather().AddSnow(50, {512, 500});
    weather().AddShine(768, {0, 768});
    weather().AddStarBurst(30, 5, 0xFFFFFFFFu, {512, 384});
    scene.Update(0.5f);
    scene.Clear();
    EXPECT_TRUE(weather().rain.emitters.empty());
    EXPECT_TRUE(weather().snow.emitters.empty());
    EXPECT_TRUE(weather().rays.emitters.empty());
    // An emitter that had survived the clear would get the chance to emit here and show up in the
    // counts.
    scene.Update(0.1f);
    kiln::g_Render->frame = kiln::FrameCounters{};
    scene.RenderPlay(&scene.batch);
    EXPECT_EQ(kiln::g_Render->frame.drawCalls, 0);
    // RenderPlay does not reach the stars, which are drawn after the GUI, so the whole frame is
    // compared with the baseline too.
    EXPECT_EQ(RenderCalls(), withoutWeather);
}

} // namespace
