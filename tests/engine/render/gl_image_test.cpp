// Small scenes drawn on the OpenGL device and read back: each pixel checked is computed
// from the colours, factors and blend rules the scene was drawn with.
#include <cmath>

#include "gl_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

constexpr uint32_t kBlack = 0xFF000000u;

class GlImageTest : public GlRenderTest
{
  protected:
    TexturePtr Solid(const std::string& name, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 4; ++i)
            bytes.insert(bytes.end(), {b, g, r, a});
        return RegisterTexture(name, MakeImage(PF_R8G8B8A8, 2, 2, bytes));
    }
};

TEST_F(GlImageTest, AlphaBlendedQuadsMixByTheirAlpha)
{
    plat::FrameImage f = DrawFrame(kBlack, [](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        b.AddQuad(nullptr, kWholeTexture, 0xFFFF0000u, Rect(8, 8, 32, 32));
        b.AddQuad(nullptr, kWholeTexture, 0x8000FF00u, Rect(24, 24, 32, 32));
    });
    // Green at alpha 128 / 255 over red: red keeps 127 / 255 of itself.
    ExpectPixels(f, {{16, 16, {255, 0, 0}},
                     {32, 32, {127, 128, 0}},
                     {48, 48, {0, 128, 0}},
                     {4, 4, {0, 0, 0}},
                     {8, 8, {255, 0, 0}},
                     {7, 8, {0, 0, 0}},
                     {39, 20, {255, 0, 0}},
                     {40, 20, {0, 0, 0}}});
}

TEST_F(GlImageTest, AdditiveBlendingAddsAndSaturates)
{
    plat::FrameImage f = DrawFrame(0xFF400000u, [](RenderBatch& b) {
        g_Render->SetBlendMode(2, 0.0f);
        b.AddQuad(nullptr, kWholeTexture, 0xFF008000u, Rect(8, 8, 32, 32));
        b.AddQuad(nullptr, kWholeTexture, 0xFFC04040u, Rect(24, 24, 32, 32));
    });
    ExpectPixels(
        f, {{16, 16, {64, 128, 0}}, {32, 32, {255, 192, 64}}, {48, 48, {255, 64, 64}}, {4, 4, {64, 0, 0}}});
}

TEST_F(GlImageTest, AlphaTestPassesOnlyAlphaAboveTheReference)
{
    plat::FrameImage f = DrawFrame(kBlack, [](RenderBatch& b) {
        g_Render->SetBlendMode(0, 0.5f); // no blending; alpha must be greater than 127
        b.AddQuad(nullptr, kWholeTexture, 0x7FFF0000u, Rect(0, 16, 16, 32));
        b.AddQuad(nullptr, kWholeTexture, 0x80FF0000u, Rect(16, 16, 16, 32));
        b.AddQuad(nullptr, kWholeTexture, 0x10FF0000u, Rect(32, 16, 16, 32));
        b.AddQuad(nullptr, kWholeTexture, 0xFFFF0000u, Rect(48, 16, 16, 32));
    });
    ExpectPixels(
        f,
        {{8, 32, {0, 0, 0}, 0}, {24, 32, {255, 0, 0}, 0}, {40, 32, {0, 0, 0}, 0}, {56, 32, {255, 0, 0}, 0}});
}

TEST_F(GlImageTest, TextureFactorTintsColourAndAlpha)
{
    TexturePtr white = Solid("white", 255, 255, 255);
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        const uint32_t tints[4] = {0xFF00FF00u, 0x80FFFFFFu, 0x80FF0000u, 0xFFFFFFFFu};
        for (int i = 0; i < 4; ++i) {
            g_Render->SetColorModulation(tints[i]);
            b.Clear();
            b.AddQuad(white.get(), kWholeTexture, 0xFFFFFFFFu, Rect(float(i * 16), 16, 16, 32));
            b.Flush();
        }
        b.Clear();
    });
    ExpectPixels(
        f,
        {{8, 32, {0, 255, 0}}, {24, 32, {128, 128, 128}}, {40, 32, {128, 0, 0}}, {56, 32, {255, 255, 255}}});
}

TEST_F(GlImageTest, SelectOperationsTakeOneArgumentOnly)
{
    TexturePtr blue = Solid("blue", 0, 0, 255);
    g_Render->SetTextureFactor(0.0f, 1.0f, 0.0f, 1.0f);
    struct Case {
        TextureStageOps ops;
        Rgb expected;
    };
    const int32_t select1 = plat::D3DTOP_SELECTARG1, select2 = plat::D3DTOP_SELECTARG2,
                  texture = plat::D3DTA_TEXTURE, diffuse = plat::D3DTA_DIFFUSE, factor = plat::D3DTA_TFACTOR,
                  current = plat::D3DTA_CURRENT;
    const Case cases[] = {
        {{select1, factor, texture, select1, texture, current}, {0, 255, 0}},
        {{select2, texture, diffuse, select1, texture, current}, {255, 0, 0}},
        {{select1, texture, diffuse, select1, texture, current}, {0, 0, 255}},
        {{select1, texture | int32_t(plat::D3DTA_COMPLEMENT), diffuse, select1, texture, current},
         {255, 255, 0}},
    };
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        for (int i = 0; i < 4; ++i) {
            g_Render->SetTextureStageOps(cases[i].ops);
            b.Clear();
            b.AddQuad(blue.get(), kWholeTexture, 0xFFFF0000u, Rect(float(i * 16), 16, 16, 32));
            b.Flush();
        }
        b.Clear();
    });
    ExpectPixels(f, {{8, 32, cases[0].expected},
                     {24, 32, cases[1].expected},
                     {40, 32, cases[2].expected},
                     {56, 32, cases[3].expected}});
}

TEST_F(GlImageTest, NineSliceFrameKeepsCornersAndStretchesEdges)
{
    // 4 x 4 texels: four coloured corners, grey edges, a white centre; clamped at the edges
    // so the filter never reaches across the texture.
    const uint8_t R[4] = {0, 0, 255, 255}, G[4] = {0, 255, 0, 255}, B[4] = {255, 0, 0, 255},
                  Y[4] = {0, 255, 255, 255}, E[4] = {128, 128, 128, 255}, W[4] = {255, 255, 255, 255};
    const uint8_t* texels[16] = {R, E, E, G, E, W, W, E, E, W, W, E, B, E, E, Y};
    std::vector<uint8_t> bytes;
    for (const uint8_t* t : texels)
        bytes.insert(bytes.end(), t, t + 4);
    Image image = MakeImage(PF_R8G8B8A8, 4, 4, bytes);
    auto frameTexture = std::make_shared<cTexture>("frame");
    frameTexture->addressMode = plat::D3DTADDRESS_CLAMP;
    frameTexture->SetImage(&image);
    ASSERT_NE(frameTexture->deviceTexture, nullptr);

    for (bool centre : {true, false}) {
        plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
            g_Render->SetBlendMode(1, 0.0f);
            b.AddFrame(frameTexture.get(), kWholeTexture, Rect(8, 8, 48, 48), vec2(0.25f, 0.25f),
                       vec2(12, 12), centre, 0xFFFFFFFFu);
        });
        // The image's top row shows at the top: its bottom-left texel at the lower left.
        Rgb middle = centre ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        ExpectPixels(f,
                     {{9, 9, {0, 0, 255}},
                      {54, 9, {255, 255, 0}},
                      {9, 54, {255, 0, 0}},
                      {54, 54, {0, 255, 0}},
                      {32, 10, {128, 128, 128}},
                      {10, 32, {128, 128, 128}},
                      {53, 32, {128, 128, 128}},
                      {32, 32, middle},
                      {4, 4, {0, 0, 0}}},
                     centre ? "centre" : "open");
    }
}

TEST_F(GlImageTest, LinesAndSectors)
{
    plat::FrameImage f = DrawFrame(kBlack, [](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        b.AddLine(vec2(4, 8), vec2(60, 8), kWholeTexture, 4.0f, 0xFF0000FFu);
        b.AddLine(vec2(8, 12), vec2(8, 60), kWholeTexture, 2.0f, 0xFFFFFF00u);
        b.AddArc(nullptr, kWholeTexture, vec2(36, 36), 20.0f, 0.0f, float(M_PI) / 2.0f, 0xFF00FF00u);
    });
    ExpectPixels(f, {// a horizontal line of width 4 covers y 6..9, a vertical one of width 2 x 7..8
                     {32, 6, {0, 0, 255}},
                     {32, 9, {0, 0, 255}},
                     {32, 11, {0, 0, 0}},
                     {32, 4, {0, 0, 0}},
                     {7, 40, {255, 255, 0}},
                     {8, 40, {255, 255, 0}},
                     {10, 40, {0, 0, 0}},
                     // the first quadrant of the circle only
                     {44, 44, {0, 255, 0}},
                     {37, 54, {0, 255, 0}},
                     {54, 37, {0, 255, 0}},
                     {28, 44, {0, 0, 0}},
                     {44, 28, {0, 0, 0}},
                     {52, 52, {0, 0, 0}}});
}

TEST_F(GlImageTest, DxtTexturesDrawOnTheDriverAndDecodedOnTheCpu)
{
    // One DXT1 block: red (c0) in the top two rows, blue (c1) in the bottom two.
    const std::vector<uint8_t> block = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x55, 0x55};
    for (bool driver : {true, false}) {
        plat::SetCompressedUploadAllowed(driver);
        TexturePtr t = RegisterTexture("dxt", MakeImage(PF_DXT1, 4, 4, block));
        ASSERT_NE(t->deviceTexture, nullptr);
        plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
            g_Render->SetBlendMode(1, 0.0f);
            b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(8, 8, 48, 48));
        });
        ExpectPixels(f, {{32, 44, {255, 0, 0}}, {32, 20, {0, 0, 255}}, {20, 44, {255, 0, 0}}},
                     driver ? "driver" : "cpu");
    }
}

TEST_F(GlImageTest, OddWidthRowsArriveByTheirPitch)
{
    // 3 x 3 grey levels, different in every texel; drawn 9 pixels a texel so that texel
    // centres fall on pixel centres.
    std::vector<uint8_t> grey;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            grey.push_back(uint8_t(40 + 80 * row + 10 * col));
    TexturePtr t = RegisterTexture("odd", MakeImage(PF_L8, 3, 3, grey));
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        g_Render->SetBlendMode(0, 0.0f);
        b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(8, 8, 27, 27));
    });
    std::vector<PixelCheck> checks;
    const int columns[3] = {12, 21, 30}, rowsFromBottom[3] = {30, 21, 12};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int v = 40 + 80 * row + 10 * col;
            checks.push_back({columns[col], rowsFromBottom[row], {v, v, v}});
        }
    ExpectPixels(f, checks);
}

TEST_F(GlImageTest, TextureTransformShowsTheImageUpright)
{
    // Top half red, bottom half blue, in image rows (top first); drawn with a clamp.
    std::vector<uint8_t> bytes;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            bytes.insert(bytes.end(), {uint8_t(row ? 255 : 0), 0, uint8_t(row ? 0 : 255), 255});
    Image image = MakeImage(PF_R8G8B8A8, 2, 2, bytes);
    auto t = std::make_shared<cTexture>("upright");
    t->addressMode = plat::D3DTADDRESS_CLAMP;
    t->SetImage(&image);
    plat::FrameImage f = DrawFrame(
        kBlack, [&](RenderBatch& b) { b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(0, 0, 64, 64)); });
    ExpectPixels(f, {{32, 60, {255, 0, 0}}, {32, 3, {0, 0, 255}}});
}

} // namespace
} // namespace kiln_test
