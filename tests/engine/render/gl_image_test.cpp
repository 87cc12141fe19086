// Small scenes drawn on the OpenGL device and read back: each pixel checked is computed
// from the colours, factors and blend rules the scene was drawn with.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "gl_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Colours are packed as alpha, red, green, blue from the high byte down, so 0x8000FF00 further on
// is green at alpha 128.
constexpr uint32_t kBlack = 0xFF000000u;

class GlImageTest : public GlRenderTest
{
  protected:
    // All four texels have the same colour, so neither filtering nor the address mode can change
    // what a pixel reads and a check sees only the states under test.
    TexturePtr Solid(const std::string& name, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        std::vector<uint8_t> bytes;
        // One pass for each texel of the 2 x 2 image. The bytes go in blue first, although the
        // format's name starts with red.
        for (int i = 0; i < 4; ++i)
            bytes.insert(bytes.end(), {b, g, r, a});
        return RegisterTexture(name, MakeImage(PF_R8G8B8A8, 2, 2, bytes));
    }
};

TEST_F(GlImageTest, AlphaBlendedQuadsMixByTheirAlpha)
{
    // Rect takes x, y, width and height, so the first quad covers pixels 8 to 39 and the second 24
    // to 55. The checks at 7 and 8 and at 39 and 40 pin both ends: the pixel at x + width is
    // already outside.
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
    // Each quad adds to what is there, starting from the clear colour's red of 64. Where both
    // overlap, red is 64 + 192 = 256 and stops at 255, green is 128 + 64 = 192 and blue is 64. A
    // sum that wrapped round would leave red at 0.
    ExpectPixels(
        f, {{16, 16, {64, 128, 0}}, {32, 32, {255, 192, 64}}, {48, 48, {255, 64, 64}}, {4, 4, {64, 0, 0}}});
}

TEST_F(GlImageTest, AlphaTestPassesOnlyAlphaAboveTheReference)
{
    plat::FrameImage f = DrawFrame(kBlack, [](RenderBatch& b) {
        g_Render->SetBlendMode(0, 0.5f); // no blending; alpha must be greater than 127
        // The first two quads sit on either side of the reference: alpha 127 fails because it is
        // only equal, and 128 passes.
        b.AddQuad(nullptr, kWholeTexture, 0x7FFF0000u, Rect(0, 16, 16, 32));
        b.AddQuad(nullptr, kWholeTexture, 0x80FF0000u, Rect(16, 16, 16, 32));
        b.AddQuad(nullptr, kWholeTexture, 0x10FF0000u, Rect(32, 16, 16, 32));
        b.AddQuad(nullptr, kWholeTexture, 0xFFFF0000u, Rect(48, 16, 16, 32));
    });
    // With blending off, a pixel that passes is written whole, so alpha 128 still gives red 255
    // and not 128. Results are all or nothing, hence the zero tolerance.
    ExpectPixels(
        f,
        {{8, 32, {0, 0, 0}, 0}, {24, 32, {255, 0, 0}, 0}, {40, 32, {0, 0, 0}, 0}, {56, 32, {255, 0, 0}, 0}});
}

// The texture and the vertices are both opaque white, so the colour and the alpha of each result
// come from the modulation colour alone. With blending on over black, 0x80FFFFFF comes out as grey
// 128 and 0x80FF0000 as red 128.
TEST_F(GlImageTest, TextureFactorTintsColourAndAlpha)
{
    TexturePtr white = Solid("white", 255, 255, 255);
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        const uint32_t tints[4] = {0xFF00FF00u, 0x80FFFFFFu, 0x80FF0000u, 0xFFFFFFFFu};
        for (int i = 0; i < 4; ++i) {
            // The modulation colour is device state and not part of a vertex, so every quad needs
            // its own Flush while its tint is set. Batched together, all four would be drawn with
            // the last tint.
            g_Render->SetColorModulation(tints[i]);
            b.Clear();
            b.AddQuad(white.get(), kWholeTexture, 0xFFFFFFFFu, Rect(float(i * 16), 16, 16, 32));
            b.Flush();
        }
        // DrawFrame flushes once more after this callback; an empty batch keeps the last quad from
        // being drawn twice.
        b.Clear();
    });
    ExpectPixels(
        f,
        {{8, 32, {0, 255, 0}}, {24, 32, {128, 128, 128}}, {40, 32, {128, 0, 0}}, {56, 32, {255, 255, 255}}});
}

// The three sources have different colours: the texture is blue, the vertices are red and the
// factor is green. A stage that picks the wrong argument, or mixes two, therefore shows a colour
// other than the one expected.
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
    // Each row gives the colour operation with its two arguments, then the same for alpha, which
    // is the texture's 255 throughout. The last row inverts the texel: blue (0, 0, 255) becomes
    // 255 minus each channel, yellow (255, 255, 0).
    const Case cases[] = {
        {{select1, factor, texture, select1, texture, current}, {0, 255, 0}},
        {{select2, texture, diffuse, select1, texture, current}, {255, 0, 0}},
        {{select1, texture, diffuse, select1, texture, current}, {0, 0, 255}},
        {{select1, texture | int32_t(plat::D3DTA_COMPLEMENT), diffuse, select1, texture, current},
         {255, 255, 0}},
    };
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        for (int i = 0; i < 4; ++i) {
            // Stage operations apply to a whole draw, so each case is flushed before the next one
            // replaces them.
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

TEST_F(GlImageTest, DrawsFromOneVertexArrayKeepTheirOwnTextureAndStages)
{
    TexturePtr red = Solid("red", 255, 0, 0), green = Solid("green", 0, 255, 0),
               blue = Solid("blue", 0, 0, 255);
    // The texture changes at every quad of one batch: each draw starts further into the same
    // vertices.
    const TexturePtr* order[5] = {&red, &green, &blue, &green, &red};
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        // The stripes are 12 pixels wide and touch, so the checks at 6, 18, 30, 42 and 54 fall in
        // their middles. Red and green come back later in the order, which shows that a texture
        // used before is bound again.
        for (int i = 0; i < 5; ++i)
            b.AddQuad(order[i]->get(), kWholeTexture, 0xFFFFFFFFu, Rect(float(i * 12), 8, 12, 12));
    });
    ExpectPixels(f,
                 {{6, 14, {255, 0, 0}},
                  {18, 14, {0, 255, 0}},
                  {30, 14, {0, 0, 255}},
                  {42, 14, {0, 255, 0}},
                  {54, 14, {255, 0, 0}}},
                 "one batch");

    // Two draws from one array of the caller's, the first with the stage switched off (no
    // texture coordinates, its diffuse colour alone), the second further in with it on again:
    // it reads its texels by its coordinates.
    const std::vector<uint8_t> texels = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
    TexturePtr four = RegisterTexture("four", MakeImage(PF_R8G8B8A8, 2, 2, texels));
    const int32_t modulate = plat::D3DTOP_MODULATE, off = plat::D3DTOP_DISABLE, texture = plat::D3DTA_TEXTURE,
                  current = plat::D3DTA_CURRENT, diffuse = plat::D3DTA_DIFFUSE;
    const TextureStageOps on{modulate, texture, current, modulate, texture, current};
    const TextureStageOps disabled{off, texture, diffuse, off, texture, diffuse};
    f = DrawFrame(kBlack, [&](RenderBatch& b) {
        b.AddQuad(four.get(), kWholeTexture, 0xFFFFFF00u, Rect(0, 16, 16, 16));
        b.AddQuad(four.get(), kWholeTexture, 0xFFFFFFFFu, Rect(16, 16, 16, 16));
        // A quad takes 6 vertices, so the two quads fill elements 6 to 17. The first 6 elements
        // are not drawn; they make even the first draw start part of the way into the array.
        BatchVertex own[18];
        std::copy(b.Vertices(), b.Vertices() + 12, own + 6);
        // The vertices are copied out by now. The batch is emptied so that DrawFrame's closing
        // Flush does not draw the quads again over the results.
        b.Clear();
        g_Render->SetTexture(four->deviceTexture);
        g_Render->SetTextureStageOps(disabled);
        g_Render->DrawPrimitives(2, 6, own + 6);
        g_Render->SetTextureStageOps(on);
        g_Render->DrawPrimitives(2, 6, own + 12);
    });
    // Both points lie in the first quad, in opposite quarters where the texture has different
    // colours. Equal yellow at both proves that no texel was read.
    ExpectPixels(f, {{4, 20, {255, 255, 0}}, {12, 28, {255, 255, 0}}}, "stage off");
    // These are the matching points of the second quad: the lower left one falls on the blue texel
    // and the upper right one on the green. If texture coordinates stayed off after the first
    // draw, both would read the same colour.
    const Rgb low = At(f, 20, 20), high = At(f, 28, 28);
    EXPECT_NE(std::tie(low.r, low.g, low.b), std::tie(high.r, high.g, high.b)); // texels, not one colour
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
    // Pixel 9 is 1.5 pixels into a corner 12 pixels wide that shows one texel, so it lies before
    // that texel's centre. With wrapping, the filter would mix in the opposite edge there; with
    // clamping the corner colour stays pure.
    frameTexture->addressMode = plat::D3DTADDRESS_CLAMP;
    frameTexture->SetImage(&image);
    ASSERT_NE(frameTexture->deviceTexture, nullptr);

    for (bool centre : {true, false}) {
        plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
            g_Render->SetBlendMode(1, 0.0f);
            // The corner is 0.25 of the texture, one texel of four, and is drawn 12 pixels wide.
            // That leaves 48 - 2 * 12 = 24 pixels on each axis for the stretched middle.
            b.AddFrame(frameTexture.get(), kWholeTexture, Rect(8, 8, 48, 48), vec2(0.25f, 0.25f),
                       vec2(12, 12), centre, 0xFFFFFFFFu);
        });
        // The image's top row shows at the top: its bottom-left texel at the lower left.
        Rgb middle = centre ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        // The corner and edge points stay in the outer half of the border texels. Further in, the
        // filter already blends towards the next texel, so a point there would not show a pure
        // colour. With the centre left out, the middle keeps the black of the clear.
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
        // The sector is filled from its centre. Measured from pixel centres, (37, 54) is about
        // 18.6 from (36, 36) and inside the radius of 20, while (52, 52) is about 23.3 away and
        // stays black although it lies in the right quadrant.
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
        // This has to be set before the texture is registered, because the device texture already
        // exists when RegisterTexture returns. The second pass leaves it off, and TearDown turns
        // it on again for later tests.
        plat::SetCompressedUploadAllowed(driver);
        TexturePtr t = RegisterTexture("dxt", MakeImage(PF_DXT1, 4, 4, block));
        ASSERT_NE(t->deviceTexture, nullptr);
        plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
            g_Render->SetBlendMode(1, 0.0f);
            b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(8, 8, 48, 48));
        });
        // A texel covers 12 pixels. Row 44 falls about on the border between the two top texel
        // rows and row 20 on that between the two bottom ones, so the filter mixes only equal
        // colours and both routes must give the same values.
        ExpectPixels(f, {{32, 44, {255, 0, 0}}, {32, 20, {0, 0, 255}}, {20, 44, {255, 0, 0}}},
                     driver ? "driver" : "cpu");
    }
}

TEST_F(GlImageTest, OddWidthRowsArriveByTheirPitch)
{
    // 3 x 3 grey levels, different in every texel; drawn 9 pixels a texel so that texel
    // centres fall on pixel centres.
    std::vector<uint8_t> grey;
    // A row is 3 bytes long, not a multiple of four. If rows were read 4 bytes apart, the second
    // would begin with 130 instead of 120, and the different levels make such a shift visible.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            grey.push_back(uint8_t(40 + 80 * row + 10 * col));
    TexturePtr t = RegisterTexture("odd", MakeImage(PF_L8, 3, 3, grey));
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        g_Render->SetBlendMode(0, 0.0f);
        b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(8, 8, 27, 27));
    });
    std::vector<PixelCheck> checks;
    // The first texel spans 8 to 17, so its centre is 12.5, the centre of pixel 12; the others
    // follow 9 pixels apart. Image row 0 is at the top, which is why the rows count down from 30.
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
    // Both points are 3.5 pixels from an edge, where a texel is 32 pixels high and its centre 16
    // from the edge. With wrapping, about 39 percent of the opposite colour would mix in; the
    // clamp keeps them pure, so a flipped image swaps the two results exactly.
    ExpectPixels(f, {{32, 60, {255, 0, 0}}, {32, 3, {0, 0, 255}}});
}

TEST_F(GlImageTest, TexelsOneToOneOnPixelsComeOutAsTheyAreAndScaledOnesStillBlend)
{
    // Four columns of sharply different colours, the same in every row.
    const uint8_t columns[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<uint8_t> bytes;
    for (int row = 0; row < 4; ++row)
        for (const auto& c : columns)
            bytes.insert(bytes.end(), {c[2], c[1], c[0], 255});
    TexturePtr t = RegisterTexture("columns", MakeImage(PF_R8G8B8A8, 4, 4, bytes));
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        // Four texels on four pixels: every pixel centre meets a texel centre, so the filter must
        // return the texel unchanged, and the checks allow no tolerance.
        b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(8, 8, 4, 4));
        b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(32, 8, 16, 16));
    });
    std::vector<PixelCheck> checks;
    for (int x = 0; x < 4; ++x)
        checks.push_back({8 + x, 9, {columns[x][0], columns[x][1], columns[x][2]}, 0});
    // Four pixels per texel: the pixel after the first texel's middle mixes it with the next.
    checks.push_back({34, 16, {255, 0, 0}, 60});
    ExpectPixels(f, checks, "one to one");
    // Pixel 36 is 1.125 texels in, between the red centre at 0.5 and the green one at 1.5, which
    // gives about 96 red and 159 green. Nearest sampling would give pure green, with red at 0.
    const Rgb between = At(f, 36, 16);
    EXPECT_GT(between.r, 0);
    EXPECT_GT(between.g, 0);
}

} // namespace
} // namespace kiln_test
