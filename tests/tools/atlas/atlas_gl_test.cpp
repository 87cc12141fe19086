// Frames of the atlas builder's test art loaded through the engine's texture loader (which
// runs the side script) and drawn on the OpenGL device: a frame lands where its hotspot
// says, in its own colours, with no dark fringe and nothing of its neighbours.
#include <cmath>

#include "atlas_tool.h"
#include "engine/render/gl_fixture.h"
#include "engine/script/script.h"

namespace kiln_test
{
namespace
{

using contact_sheet::Area;
using contact_sheet::Sheet;

class AtlasGlTest : public GlRenderTest
{
  protected:
    void SetUp() override
    {
        GlRenderTest::SetUp();
        ASSERT_TRUE(kiln::CreateScript());
        contact_sheet::RegisterSheetRecorder(kiln::g_LuaState, sheets);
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
        texture.reset();
        kiln::DestroyScript();
        GlRenderTest::TearDown();
    }

    // The frame as the game draws a sprite frame: the quad at the position minus the
    // hotspot, with the frame's size (here times a scale, to magnify the filtering).
    void DrawSpriteFrame(kiln::RenderBatch& b, const std::string& sheet, size_t frame, kiln::vec2 at,
                         float scale = 1.0f)
    {
        const Sheet* s = FindSheet(sheets, sheet);
        ASSERT_NE(s, nullptr) << sheet;
        ASSERT_EQ(s->texture, "fixture_atlas");
        const Area& a = s->frames.at(frame);
        b.AddQuad(texture.get(), kiln::Rect(float(a.u), float(a.v), float(a.cu), float(a.cv)), 0xFFFFFFFFu,
                  kiln::Rect(at.x - float(a.dx) * scale, at.y - float(a.dy) * scale, float(a.w) * scale,
                             float(a.h) * scale));
    }

    std::vector<Sheet> sheets;
    kiln::TexturePtr texture;
};

TEST_F(AtlasGlTest, TheSideScriptRanWhenTheTextureLoaded)
{
    EXPECT_NE(FindSheet(sheets, "quad"), nullptr);
    EXPECT_NE(FindSheet(sheets, "walk"), nullptr);
}

TEST_F(AtlasGlTest, AFrameLandsWhereItsHotspotSays)
{
    plat::FrameImage f = DrawFrame(0xFF000000u, [&](kiln::RenderBatch& b) {
        kiln::g_Render->SetBlendMode(1, 0.0f);
        DrawSpriteFrame(b, "quad", 0, kiln::vec2(32, 32));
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
        DrawSpriteFrame(b, "disc", 0, kiln::vec2(32.3f, 31.6f), 3.3f);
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
        DrawSpriteFrame(b, "blocks", 0, kiln::vec2(16.5f, 20.25f), 1.7f);
        DrawSpriteFrame(b, "blocks", 1, kiln::vec2(46.5f, 44.75f), 1.7f);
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
