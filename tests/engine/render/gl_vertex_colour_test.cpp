// Draws of white vertices read the texture alone; a draw in the same states whose vertices
// are tinted, even at one corner, must still be multiplied by its colour.
#include "gl_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

class GlVertexColourTest : public GlRenderTest
{
  protected:
    TexturePtr Orange()
    {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 4; ++i)
            bytes.insert(bytes.end(), {50, 100, 200, 255});
        return RegisterTexture("orange", MakeImage(PF_R8G8B8A8, 2, 2, bytes));
    }
};

TEST_F(GlVertexColourTest, TintedDrawsAfterWhiteOnesKeepTheirTint)
{
    TexturePtr orange = Orange();
    struct Draw {
        uint32_t color, firstCorner;
        Rgb expected;
    };
    const Draw draws[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, {200, 100, 50}},
        {0xFF808080u, 0xFF808080u, {100, 50, 25}},
        {0xFFFFFFFFu, 0xFFFFFFFFu, {200, 100, 50}},
        {0x80FFFFFFu, 0x80FFFFFFu, {100, 50, 25}}, // half covered, over black
    };
    plat::FrameImage f = DrawFrame(0xFF000000u, [&](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        for (int i = 0; i < 4; ++i) {
            b.Clear();
            b.AddQuad(orange.get(), kWholeTexture, draws[i].color, Rect(float(i * 16), 0, 16, 32));
            b.Flush();
        }
        // White but for one black corner: the colour runs across the quad.
        b.Clear();
        BatchVertex* v = b.AddQuad(orange.get(), kWholeTexture, 0xFFFFFFFFu, Rect(0, 32, 64, 32));
        v[0].color = 0xFF000000u;
        b.Flush();
        b.Clear();
    });
    std::vector<PixelCheck> checks;
    for (int i = 0; i < 4; ++i)
        checks.push_back({i * 16 + 8, 16, draws[i].expected});
    ExpectPixels(f, checks);
    int whiteCorner = 0;
    int darkCorner = 255;
    for (int y : {33, 62})
        for (int x : {1, 62}) {
            const int red = At(f, x, y).r;
            whiteCorner = std::max(whiteCorner, red);
            darkCorner = std::min(darkCorner, red);
        }
    EXPECT_GE(whiteCorner, 190);
    EXPECT_LE(darkCorner, 20);
}

} // namespace
} // namespace kiln_test
