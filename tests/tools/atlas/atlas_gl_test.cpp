// Frames of the atlas builder's test art loaded as the game loads them (the texture loader
// runs the side script, which fills the game's sprite sheets) and drawn on the OpenGL device
// by the game object: a frame lands where its hotspot says, in its own colours, with no
// dark fringe and nothing of its neighbours.
#include <cmath>

#include "atlas_tool.h"
#include "engine/app/game.h"
#include "engine/render/gl_fixture.h"
#include "engine/script/script.h"
#include "framework/game/garden.h"
#include "framework/lua/game_lua_api.h"

namespace kiln_test
{
namespace
{

class AtlasGlTest : public GlRenderTest
{
  protected:
    void SetUp() override
    {
        GlRenderTest::SetUp();
        // The application object joins the fixture's renderer and brings the script state
        // and the batch the game object draws sprites into.
        kiln::g_AppPath = MakeTempFolder();
        game = std::make_unique<kiln::cGame>();
        RegisterGameLuaFunctions();
        garden = std::make_unique<cGarden>();
        const std::string data = MakeTempFolder() + "/data";
        const ToolRun run = RunAtlasBuilder(std::string(KILN_ATLAS_FIXTURE) + "/manifest.lua", data);
        ASSERT_EQ(run.exitCode, 0) << run.messages;
        ASSERT_EQ(kiln::LoadTexture(kiln::PathRecord(data + "/texture/fixture/fixture_atlas.png"), false), 0);
        texture = kiln::GetTexture("fixture_atlas");
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->deviceTexture, nullptr);
    }

    void TearDown() override
    {
        garden.reset();
        texture.reset();
        GlRenderTest::TearDown();
        game.reset();
    }

    // A sprite frame as the game draws it, through the game object's batch.
    void DrawSpriteFrame(const std::string& sheet, int frame, kiln::vec2 at)
    {
        const SpriteInfoEx sprite = garden->GetSpriteInfoEx(sheet);
        ASSERT_EQ(sprite.texture, texture.get()) << sheet;
        game->batch->Clear();
        garden->DrawSpriteFrame(sprite, at, frame);
        game->batch->Flush();
    }

    // The same quad magnified by a scale about the hotspot, to show the filtering.
    void DrawMagnified(kiln::RenderBatch& b, const std::string& sheet, int frame, kiln::vec2 at, float scale)
    {
        const SpriteInfoEx sprite = garden->GetSpriteInfoEx(sheet);
        ASSERT_TRUE(sprite.HasFrame(frame)) << sheet;
        const kiln::vec2 hotspot = sprite.hotspots[frame], size = sprite.sizes[frame];
        b.AddQuad(
            sprite.texture, sprite.rects[frame], 0xFFFFFFFFu,
            kiln::Rect(at.x - hotspot.x * scale, at.y - hotspot.y * scale, size.x * scale, size.y * scale));
    }

    std::unique_ptr<kiln::cGame> game;
    std::unique_ptr<cGarden> garden;
    kiln::TexturePtr texture;
};

TEST_F(AtlasGlTest, TheSideScriptRegisteredTheSheetsWhenTheTextureLoaded)
{
    const SpriteInfoEx walk = garden->GetSpriteInfoEx("walk");
    EXPECT_EQ(walk.texture, texture.get());
    EXPECT_EQ(walk.frameCount, 2);
    EXPECT_EQ(walk.frameRate, 12.0f);
    ASSERT_EQ(walk.frameCount, 2);
    EXPECT_EQ(walk.hotspots[1].x, 3.0f);
    EXPECT_EQ(walk.hotspots[1].y, 12.0f);
    EXPECT_EQ(walk.sizes[0].x, 24.0f);
}

TEST_F(AtlasGlTest, AFrameLandsWhereItsHotspotSays)
{
    plat::FrameImage f = DrawFrame(0xFF000000u, [&](kiln::RenderBatch&) {
        kiln::g_Render->SetBlendMode(1, 0.0f);
        DrawSpriteFrame("quad", 0, kiln::vec2(32, 32));
    });
    // The hotspot (8, 4 from the top-left) is where red, green, blue and yellow meet; the
    // 24 x 16 frame spans x 24..47 and y 20..35.
    ExpectPixels(f, {{31, 32, {255, 0, 0}, 0},
                     {32, 32, {0, 255, 0}, 0},
                     {31, 31, {0, 0, 255}, 0},
                     {32, 31, {255, 255, 0}, 0},
                     {24, 35, {255, 0, 0}, 0},
                     {47, 35, {0, 255, 0}, 0},
                     {24, 20, {0, 0, 255}, 0},
                     {47, 20, {255, 255, 0}, 0},
                     {23, 35, {0, 0, 0}, 0},
                     {24, 36, {0, 0, 0}, 0},
                     {48, 20, {0, 0, 0}, 0},
                     {47, 19, {0, 0, 0}, 0}});
}

TEST_F(AtlasGlTest, AMagnifiedShapeOnWhiteHasNoDarkFringe)
{
    plat::FrameImage f = DrawFrame(0xFFFFFFFFu, [&](kiln::RenderBatch& b) {
        kiln::g_Render->SetBlendMode(1, 0.0f);
        DrawMagnified(b, "disc", 0, kiln::vec2(32.3f, 31.6f), 3.3f);
    });
    // Red over white only ever mixes the other channels: a dark rim would lower red too.
    int darkest = 255;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            darkest = std::min(darkest, At(f, x, y).r);
    EXPECT_GE(darkest, 250);
    ExpectPixels(f, {{32, 32, {255, 0, 0}}, {2, 2, {255, 255, 255}}}, "disc");
}

TEST_F(AtlasGlTest, AFrameDrawnBetweenPixelsShowsNothingOfItsNeighbours)
{
    plat::FrameImage f = DrawFrame(0xFF000000u, [&](kiln::RenderBatch& b) {
        kiln::g_Render->SetBlendMode(1, 0.0f);
        DrawMagnified(b, "blocks", 0, kiln::vec2(16.5f, 20.25f), 1.7f);
        DrawMagnified(b, "blocks", 1, kiln::vec2(46.5f, 44.75f), 1.7f);
    });
    // Every pixel is red, blue or the black ground, never a blend of a frame with its
    // neighbour in the atlas or with clear texels.
    int mixed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = At(f, x, y);
            const bool clean = (p.r == 255 && p.g == 0 && p.b == 0) || (p.r == 0 && p.g == 0 && p.b == 255) ||
                               (p.r == 0 && p.g == 0 && p.b == 0);
            mixed += clean ? 0 : 1;
        }
    EXPECT_EQ(mixed, 0);
    ExpectPixels(f, {{16, 20, {255, 0, 0}, 0}, {46, 44, {0, 0, 255}, 0}}, "blocks");
}

} // namespace
} // namespace kiln_test
