// A scene with rain, snow, a fire, a firework, a floating text and a running chipmunk drawn
// on the OpenGL device with the built art, read back and checked in the regions each one
// covers; the frame is written as PNG for a reader to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/font/font_script.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "platform/gfx/gfx_control.h"
#include "platform/gfx/png_writer.h"
#include "scene/decor/animal.h"
#include "scene/decor/back.h"
#include "scene/effects/effect.h"
#include "scene/effects/fireworks.h"
#include "scene/effects/floating_texts.h"
#include "scene/effects/weather.h"
#include "scene/living/animal_level.h"
#include "scene/living/living_kit.h"
#include "scene/support/scene_test_kit.h"
#include "support/art_frame.h"
#include "support/test_paths.h"

namespace
{

constexpr int kWidth = 320, kHeight = 240;

using kiln_test::Box;

// Draws with the built art on a real device. World positions can be read as pixels, with y running
// upwards, so the boxes counted in the tests follow directly from where things were placed.
class LivingFrame : public kiln_test::ArtFrameTest
{
  protected:
    void SetUp() override
    {
        // A fatal failure inside a helper only leaves that helper; the wrapper makes SetUp stop as
        // well, before anything uses a missing device.
        ASSERT_NO_FATAL_FAILURE(OpenDevice(kWidth, kHeight));
        kiln_test::RegisterFontScriptFunctions();
        ASSERT_NO_FATAL_FAILURE(
            LoadArt({"/texture/particles/part_rain.png", "/texture/particles/part_snow.png",
                     "/texture/particles/part_fire.png", "/texture/particles/part_star.png",
                     "/texture/particles/part_shine.png", "/texture/particles/effects_firework.png",
                     "/texture/animals/animals.png", "/texture/decor/markers.png",
                     "/font/en/TimesNewRomanItalic22.png"}));
        // A scale of 1 maps one world unit to one pixel. The scene keeps its own copy because its
        // play pass draws with it, while effects drawn directly are handed the view.
        view.SetScale(1.0f, 1.0f, 1.0f);
        scene.viewMatrix = view;
        scene.mode = SCENE_PLAY;
        scene.services = &level;
    }

    void TearDown() override
    {
        // Empties the global font registry, so that no font carries over into the next test.
        kiln::Fonts().clear();
        ArtFrameTest::TearDown();
    }

    living_test::TestGame game;
    scene_test::TestScene scene;
    // Seven by five cells of 48 units cover 336 x 240, just enough for the whole frame.
    living_test::AnimalLevel level{&scene, 7, 5};
    kiln::Matrix4 view;
};

TEST_F(LivingFrame, RainSnowFireFireworkTextAndARunningChipmunk)
{
    // The emitters, the shine and the game each have their own generator. All three get a fixed
    // start, so the pixel counts below repeat from run to run.
    EmitterRandom().state = ShineRandom().state = 0;
    game.RandomState() = 11;
    kiln::RenderBatch& batch = scene.batch;

    Weather weather;
    weather.Init(&batch);
    ASSERT_NE(weather.rain.Texture(), nullptr);
    ASSERT_NE(weather.snow.Texture(), nullptr);
    // Both emitters sit at y 300, above the frame's top at 240, so the particles must fall into
    // view during the steps below.
    weather.AddRain({60, 300}, 50);
    weather.AddSnow(50, {260, 300});
    Effect fire;
    fire.Create(&batch, "fire");
    ASSERT_NE(fire.group->Texture(), nullptr);
    fire.SetPosition({160, 40});
    Fireworks fireworks;
    fireworks.AddBurst("effect_firework", {250, 170});
    ASSERT_EQ(fireworks.bursts.size(), 1u) << "the firework sprite is in the built data";
    FloatingTexts texts("TimesNewRomanItalic22", &batch);
    ASSERT_NE(texts.font, nullptr);

    auto* chip = new cAnimal(&scene);
    scene.AddObject(chip, 0);
    chip->SetPosition({48 * 1 + 24, 48 * 2 + 24});
    chip->SetType("chip");
    ASSERT_NE(chip->GetSprite(), nullptr) << "the chipmunk's frames are in the built data";
    // Straight to the right along row 2.
    for (int c = 0; c < 7; ++c)
        for (int r : {0, 1, 3, 4})
            level.Block(c, r);
    // With the other four rows and this cell blocked, only columns 2 to 6 of row 2 remain.
    // Whichever cell the random search picks, the run goes right.
    level.Block(0, 2);
    // Setting the state directly skips the look-around, so the single tick that follows searches
    // and sets off.
    chip->SetState(ANIMAL_WANTS_MOVE);
    chip->Tick();
    ASSERT_EQ(chip->GetState(), ANIMAL_WALKING);
    EXPECT_EQ(chip->GetSpriteName(), "walk0") << "running to the right";

    // 45 steps of 1/30 second make 1.5 seconds, time for the particles to spread and the chipmunk
    // to leave its start at x 72.
    for (int tick = 0; tick < 45; ++tick) {
        weather.Update(1.0f / 30.0f);
        fire.Update(1.0f / 30.0f);
        // Added late on purpose: it gets the 15 updates of ticks 30 to 44, half a second, and is
        // still fully white when drawn.
        if (tick == 30)
            texts.Add("+25", {160, 200});
        texts.Update(1.0f / 30.0f);
        chip->Tick();
    }
    ASSERT_EQ(texts.entries.size(), 1u);
    EXPECT_EQ(texts.entries[0].color, 0xFFFFFFFFu) << "still in its first second";
    // The burst is stepped once and apart from the loop, so it is drawn 0.2 seconds old, with its
    // sparks still around the starting point.
    fireworks.Update(0.2f);
    const kiln::vec2 chipAt = chip->GetPosition();
    EXPECT_GT(chipAt.x, 72.0f + 20.0f);

    const plat::FrameImage f = DrawFrame([&] {
        kiln::g_Render->SetBlendMode(1, 0.0f);
        batch.Clear();
        chip->Draw();
        fire.Draw(view);
        // Sends out what the chipmunk and the fire left queued before the fireworks use the same
        // batch, which keeps the painting order.
        batch.Flush();
        fireworks.Draw(&batch);
        texts.Draw(view);
        weather.Draw(9, view);
    });
    ASSERT_EQ(f.width, kWidth);
    Save(f, "LivingFrame.scene.png");

    // The colour of an untouched pixel, (79, 122, 58), with two steps of tolerance in each
    // channel.
    auto ground = [](int r, int g, int b) {
        return std::abs(r - 0x4F) <= 2 && std::abs(g - 0x7A) <= 2 && std::abs(b - 0x3A) <= 2;
    };
    // The background fails this and the two tests below on red alone, 79 against at least 150, so
    // bare ground is never counted as an effect.
    auto light = [](int r, int g, int b) { return r > 150 && g > 160 && b > 150; };
    auto warm = [](int r, int g, int b) { return r > 180 && g > 90 && b < 140 && r > b + 60; };
    // Overlaps with warm: (200, 120, 80) passes both. Only the separate boxes tell fire from fur.
    auto fur = [](int r, int g, int b) { return r > 150 && r < 230 && g > 100 && g < 170 && b < 90; };
    // Rain on the left, snow on the right, both light over the green ground.
    EXPECT_GT(Count(f, {10, 100, 110, 239}, light), 40) << "rain streaks";
    EXPECT_GT(Count(f, {210, 100, 310, 239}, light), 40) << "snow flakes";
    // The fire's flames rise from their emitter.
    EXPECT_GT(Count(f, {140, 40, 180, 110}, warm), 20) << "fire";
    // The firework's sparks around its point.
    EXPECT_GT(Count(f, {200, 120, 300, 220}, [](int r, int g, int b) { return r + g + b > 500; }), 20)
        << "firework";
    // The floating text, white over the ground between rain and snow.
    EXPECT_GT(
        Count(f, {135, 190, 185, 225}, [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }), 10)
        << "floating text";
    // The chipmunk's orange fur where it runs, and nothing of it behind.
    const int cx = static_cast<int>(chipAt.x), cy = static_cast<int>(chipAt.y);
    // The box follows the position read before drawing: 20 pixels to either side and 35 upwards
    // from it.
    EXPECT_GT(Count(f, {cx - 20, cy, cx + 20, cy + 35}, fur), 30) << "chipmunk at " << cx << "," << cy;
    EXPECT_EQ(Count(f, {20, 96, 50, 104}, fur), 0);
    // The ground stays untouched where nothing is.
    EXPECT_GT(Count(f, {120, 5, 135, 20}, ground), 200);
}

TEST_F(LivingFrame, WeatherDrawsOnlyInItsLayersAndLeavesAdditiveBlending)
{
    Weather weather;
    weather.Init(&scene.batch);
    weather.AddSnow(50, {160, 200});
    weather.AddShine(200, {0, 240});
    weather.AddStarBurst(30, 5, 0xFFFFFFFFu, {160, 120});
    // One second in ten steps brings particles out. The two assertions after it keep the draw call
    // counts from being judged on empty groups.
    for (int i = 0; i < 10; ++i)
        weather.Update(0.1f);
    ASSERT_GT(weather.snow.drawCount, 0);
    ASSERT_GT(weather.rays.drawCount, 0);
    int calls[3] = {};
    const plat::FrameImage f = DrawFrame([&] {
        // Gives the renderer a known starting state; the checks after the last draw then read what
        // the weather leaves behind.
        kiln::g_Render->SetBlendMode(1, 0.5f);
        // The counter runs on through the frame, so each layer's share is the difference taken
        // around its own draw.
        int before = kiln::g_Render->frame.drawCalls;
        weather.Draw(3, view);
        calls[0] = kiln::g_Render->frame.drawCalls - before;
        before = kiln::g_Render->frame.drawCalls;
        weather.Draw(-1, view);
        calls[1] = kiln::g_Render->frame.drawCalls - before;
        before = kiln::g_Render->frame.drawCalls;
        weather.Draw(9, view);
        calls[2] = kiln::g_Render->frame.drawCalls - before;
        // Checked inside the callback, right after the last weather draw, before anything later in
        // the frame can change the state.
        EXPECT_TRUE(kiln::g_Render->blendOn);
        EXPECT_EQ(kiln::g_Render->blendSource, 2) << "source one";
        EXPECT_EQ(kiln::g_Render->blendDestination, 2) << "destination one";
        EXPECT_FALSE(kiln::g_Render->alphaTestOn);
    });
    EXPECT_EQ(calls[0], 0) << "layer 3 draws nothing";
    EXPECT_EQ(calls[1], 1) << "layer -1 draws the stars";
    EXPECT_EQ(calls[2], 2) << "layer 9 draws the snow and the rays (no rain emitter, no rain drawn)";
}

// The game's weather and the scene's floating texts, stepped by the scene's steps and drawn
// by its play pass, are gone from the frame after the scene's clear.
TEST_F(LivingFrame, TheSceneStepsDrawsAndClearsTheGameWeatherAndItsFloatingTexts)
{
    EmitterRandom().state = 0;
    // The pointer carries DeleteWeather as its deleter, so the object made by MakeWeather is freed
    // by its counterpart.
    game.weather = {MakeWeather(), &DeleteWeather};
    game.weather->Init(&scene.batch);
    game.weather->AddSnow(50, {260, 300});
    scene.floatingTexts = std::make_unique<FloatingTexts>("TimesNewRomanItalic22", &scene.batch);
    for (int tick = 0; tick < 45; ++tick) {
        if (tick == 30)
            scene.AddFloatingText("+25", {100, 200});
        scene.FixedUpdate();
        scene.Update(1.0f / 30.0f);
    }
    const Box snow{210, 100, 310, 239}, text{75, 190, 125, 225};
    auto light = [](int r, int g, int b) { return r > 150 && g > 160 && b > 150; };
    auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
    plat::FrameImage f = DrawFrame([&] { scene.RenderPlay(&scene.batch); });
    ASSERT_EQ(f.width, kWidth);
    EXPECT_GT(Count(f, snow, light), 40) << "snow flakes";
    EXPECT_GT(Count(f, text, white), 10) << "floating text";

    scene.Clear();
    // A step after the clear must not bring anything back, which it would if an emitter had
    // survived.
    scene.Update(1.0f / 30.0f);
    f = DrawFrame([&] { scene.RenderPlay(&scene.batch); });
    auto ground = [](int r, int g, int b) {
        return std::abs(r - 0x4F) <= 2 && std::abs(g - 0x7A) <= 2 && std::abs(b - 0x3A) <= 2;
    };
    // Every one of the 320 x 240 = 76800 pixels has to match, so a single leftover particle fails
    // the test.
    EXPECT_EQ(Count(f, {0, 0, kWidth - 1, kHeight - 1}, ground), kWidth * kHeight) << "only the ground";
    // Both were given the scene's batch, and the game object is destroyed after the scene.
    // Releasing them here keeps them from outliving that batch.
    game.weather.reset();
    scene.floatingTexts.reset();
}

// Tiles of 64 x 32, 64 x 16 and 32 x 32 pixels for the level "lvl"; the fourth is missing.
TEST_F(LivingFrame, BackgroundTilesLieInATwoByTwoGridAndLeaveTheRegistryWithTheirObject)
{
    const std::string root = kiln_test::MakeTempFolder();
    std::filesystem::create_directories(root + "/texture/back");
    const int sizes[3][2] = {{64, 32}, {64, 16}, {32, 32}};
    // Only files 0 to 2 are written, which leaves the fourth tile null. The pixels are plain white
    // since only the sizes matter.
    for (int i = 0; i < 3; ++i) {
        plat::FrameImage image;
        image.width = sizes[i][0];
        image.height = sizes[i][1];
        image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0xFF);
        ASSERT_TRUE(plat::WritePng(root + "/texture/back/lvl_" + std::to_string(i) + ".png", image));
    }
    const std::string savedStatic = kiln::g_StaticPath;
    // The path is global. It is put back right after loading and before the first assertion that
    // could leave the test early.
    kiln::g_StaticPath = root;
    auto* back = new cBack(&scene);
    scene.AddObject(back, 0);
    // Must be set before SetType, which builds the tile file names from the level name.
    scene.levelName = "lvl";
    back->SetType("");
    kiln::g_StaticPath = savedStatic;
    ASSERT_NE(back->tiles[0], nullptr);
    ASSERT_NE(back->tiles[2], nullptr);
    EXPECT_EQ(back->tiles[3], nullptr);
    EXPECT_EQ(back->tiles[1]->name, "_background1_");
    EXPECT_EQ(back->tiles[1]->addressMode, 3);
    ASSERT_NE(back->tiles[1]->deviceTexture, nullptr);
    EXPECT_EQ(back->tiles[1]->deviceTexture->address, 3);
    const kiln::cTexture* first = back->tiles[0].get();
    back->SetType("again");
    EXPECT_EQ(back->tiles[0].get(), first) << "the same level name loads nothing again";

    scene.batch.Clear();
    back->Draw();
    // Each loaded tile has its own texture and so its own command; the missing one adds none.
    ASSERT_EQ(scene.batch.CommandCount(), 3);
    const kiln::BatchVertex* v = scene.batch.Vertices();
    // Tile 1 starts at y 32, on top of tile 0's height, and tile 2 starts a new column at x 64.
    const float want[3][2] = {{0, 0}, {0, 32}, {64, 0}}; // tile 2 stands right of tile 1's width
    for (int i = 0; i < 3; ++i) {
        const kiln::BatchCommand& c = scene.batch.Command(i);
        // The limits start far outside any tile, so the first vertex replaces them all and the
        // loop ends with the tile's bounding box.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int k = c.first; k < c.first + c.count; ++k) {
            minX = std::min(minX, v[k].x);
            minY = std::min(minY, v[k].y);
            maxX = std::max(maxX, v[k].x);
            maxY = std::max(maxY, v[k].y);
        }
        EXPECT_EQ(minX, want[i][0]) << i;
        EXPECT_EQ(minY, want[i][1]) << i;
        EXPECT_EQ(maxX - minX, float(sizes[i][0])) << i;
        EXPECT_EQ(maxY - minY, float(sizes[i][1])) << i;
    }
    scene.RemoveObject(back);
    scene.Clear();
    EXPECT_EQ(kiln::Textures().count("_background0_"), 0u);
}

} // namespace
