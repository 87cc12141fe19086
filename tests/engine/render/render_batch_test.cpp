// The 2D batch: vertex layouts, grouping by texture, a full batch, text runs with colour
// markup, and the 2D frame set-up and composite states on the recording device.
#include <cmath>

#include "engine/render/glyph_source.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "recording_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Every glyph 8 wide with a bearing of 1 and an advance of 10; "_" is 6 wide.
class TestFont : public GlyphSource
{
  public:
    TestFont()
    {
        // With this glyph, a letter drawn at pen x covers x + 1 to x + 9, and its u runs from 0.1
        // to 0.1 + 0.3. The four texture values all differ, so a mixed-up field shows in a
        // comparison.
        glyph_ = Glyph{8.0f, 0.1f, 0.2f, 0.3f, 0.4f, 1.0f, 10.0f};
        caret_ = Glyph{6.0f, 0.5f, 0.5f, 0.25f, 0.25f, 3.0f, 7.0f};
    }
    // Only the underscore returns the second glyph, so a test can tell from the width or the u
    // value which lookup the batch made.
    const Glyph& GetGlyph(uint32_t c) const override { return c == '_' ? caret_ : glyph_; }
    cTexture* GetGlyphTexture() const override { return texture; }
    float GetLineHeight() const override { return 16.0f; }
    float GetSpacing() const override { return 2.0f; }

    // Stays null unless a test sets it, so text from this font lands in a command without a
    // texture and joins other untextured vertices before it.
    cTexture* texture = nullptr;

  private:
    Glyph glyph_, caret_;
};

class RenderBatchTest : public RecordingRenderTest
{
  protected:
    void SetUp() override
    {
        // The base set-up runs first, then the device is started, because the flush and 2D tests
        // need a device to record their calls.
        RecordingRenderTest::SetUp();
        StartDevice();
    }

    RenderBatch batch;
    // Until a test assigns a deviceTexture, these two only serve as distinct grouping keys: the
    // batch compares them, and a flush would bind no texture for them.
    cTexture a{"a"}, b{"b"};
    TestFont font;
};

// Copies only x and y so that a run of corners can be compared in one expectation. The pointer
// must have at least n written vertices behind it.
std::vector<std::pair<float, float>> Positions(const BatchVertex* v, int n)
{
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(v[i].x, v[i].y);
    return out;
}

TEST_F(RenderBatchTest, QuadWritesSixVerticesInItsOrder)
{
    // The rectangle is x, y, width, height, so its right edge is 10 + 30 = 40 and its bottom edge
    // 20 + 40 = 60. The two triangles share the top right and bottom left corners.
    BatchVertex* v = batch.AddQuad(&a, Rect(0, 0, 1, 1), 0x11223344u, Rect(10, 20, 30, 40));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Positions(v, 6), (std::vector<std::pair<float, float>>{
                                   {10, 20}, {40, 20}, {10, 60}, {10, 60}, {40, 20}, {40, 60}}));
    // The same corner order as the positions: vertex 1 is the top right corner and gets (1, 0),
    // vertex 2 the bottom left and gets (0, 1).
    const float uv[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].u, uv[i][0]);
        EXPECT_EQ(v[i].v, uv[i][1]);
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].color, 0x11223344u);
    }
}

TEST_F(RenderBatchTest, ConsecutiveQuadsOfATextureShareACommand)
{
    batch.AddQuad(&a, Rect(), 0, Rect());
    // The texture equals that of the last command, so this quad extends it from 6 to 12 vertices
    // instead of opening a second one.
    batch.AddQuad(&a, Rect(), 0, Rect());
    ASSERT_EQ(batch.CommandCount(), 1);
    EXPECT_EQ(batch.Command(0).count, 12);
    batch.Clear();
    batch.AddQuad(&a, Rect(), 0, Rect());
    batch.AddQuad(&b, Rect(), 0, Rect());
    // Only the last command can be extended. Joining this quad to the first command, although the
    // texture matches, would draw it before the quad of b, so it opens a third command that starts
    // at vertex 6 + 6 = 12.
    batch.AddQuad(&a, Rect(), 0, Rect());
    ASSERT_EQ(batch.CommandCount(), 3);
    EXPECT_EQ(batch.Command(2).first, 12);
    // A line is untextured and opens a command of its own.
    batch.Clear();
    batch.AddQuad(&a, Rect(), 0, Rect());
    batch.AddLine(vec2(0, 0), vec2(1, 0), Rect(), 1, 0);
    batch.AddQuad(&a, Rect(), 0, Rect());
    ASSERT_EQ(batch.CommandCount(), 3);
    EXPECT_EQ(batch.Command(1).texture, nullptr);
}

TEST_F(RenderBatchTest, FrameWritesCornersEdgesAndTheCentreOnlyWhenAsked)
{
    const Rect rect(0, 0, 100, 50), uv(0, 0, 1, 1);
    // Four corners and four edges make 8 quads, 8 * 6 = 48 vertices. The two vec2 values are the
    // corner's share of the texture and its size in units, here a quarter of the texture on 10 by
    // 10.
    BatchVertex* open = batch.AddFrame(&a, uv, rect, vec2(0.25f, 0.25f), vec2(10, 10), false, 0xFFFFFFFFu);
    ASSERT_EQ(batch.Command(0).count, 48);
    // Last triangle 10 12 15: (0, 40), (10, 10), (10, 40).
    EXPECT_EQ(Positions(open + 45, 3), (std::vector<std::pair<float, float>>{{0, 40}, {10, 10}, {10, 40}}));
    // Vertex 46 is the inner point (10, 10) of the top left corner, so its texture coordinate is
    // the corner share itself, 0.25.
    EXPECT_EQ(open[46].u, 0.25f);
    EXPECT_EQ(open[46].v, 0.25f);
    batch.Clear();
    // The filled centre is a ninth quad written after the other eight, which gives 54 vertices and
    // leaves the earlier order as it was.
    BatchVertex* full = batch.AddFrame(&a, uv, rect, vec2(0.25f, 0.25f), vec2(10, 10), true, 0xFFFFFFFFu);
    ASSERT_EQ(batch.Command(0).count, 54);
    // Last triangle 15 13 14: (10, 40), (90, 10), (90, 40).
    EXPECT_EQ(Positions(full + 51, 3), (std::vector<std::pair<float, float>>{{10, 40}, {90, 10}, {90, 40}}));
    // Vertex 53 is the inner point (90, 40) of the bottom right corner, where the coordinate is 1
    // - 0.25 = 0.75.
    EXPECT_EQ(full[53].u, 0.75f);
    EXPECT_EQ(full[53].v, 0.75f);
}

TEST_F(RenderBatchTest, ReserveRefusesTheLastVerticesOfAFullBatch)
{
    ASSERT_NE(batch.Reserve(&a, 65530), nullptr);
    // 65530 + 6 = 65536 is one more than the batch holds. The refusal returns null and must leave
    // the open command's count alone, or a flush would draw vertices that nobody wrote.
    EXPECT_EQ(batch.Reserve(&a, 6), nullptr);
    EXPECT_EQ(batch.Command(0).count, 65530);
    EXPECT_NE(batch.Reserve(&a, 5), nullptr); // 65,535 in use at most
    // Adding a quad passes the refusal on as null, so a caller that writes through the returned
    // pointer has to check it first.
    EXPECT_EQ(batch.AddQuad(&b, Rect(), 0, Rect()), nullptr);
}

TEST_F(RenderBatchTest, AllCommandsInUseFlushesAndGoesOn)
{
    g_Render->SetVertexFormat(kBatchVertexFormat);
    // The flush inside AddQuad draws straight away, so the vertex format must be set and the scene
    // open before the batch can fill up.
    ASSERT_TRUE(cRender::Begin());
    // Alternating two textures stops neighbouring quads from merging, so 500 quads need 500
    // commands. They use only 3000 vertices, which means the command limit is reached long before
    // the vertex limit.
    cTexture textures[2] = {cTexture("even"), cTexture("odd")};
    for (int i = 0; i < 500; ++i)
        batch.AddQuad(&textures[i % 2], Rect(), 0, Rect(float(i), 0, 1, 1));
    ASSERT_EQ(batch.CommandCount(), 500);
    EXPECT_EQ(g_Render->frame.drawCalls, 0);
    // This quad needs a 501st command. Its texture differs from that of quad 499, so it cannot
    // extend the last one and the batch has to draw what it holds first.
    BatchVertex* next = batch.AddQuad(&textures[0], Rect(), 0, Rect(500, 0, 1, 1));
    ASSERT_NE(next, nullptr);
    // The 500 commands were drawn, and the new quad starts the batch again.
    EXPECT_EQ(g_Render->frame.drawCalls, 500);
    EXPECT_EQ(batch.CommandCount(), 1);
    // Storage is reused from its start after the automatic flush, so vertex pointers handed out
    // earlier now refer to other quads and must not be kept across an add.
    EXPECT_EQ(next, batch.Vertices());
    EXPECT_EQ(next[0].x, 500.0f);
    // The one quad left after the restart still needs an explicit flush; it brings the totals to
    // 501 draws and 3006 vertices.
    batch.Flush();
    EXPECT_EQ(g_Render->frame.drawCalls, 501);
    EXPECT_EQ(g_Render->frame.vertices, 501 * 6);
    cRender::End();
}

TEST_F(RenderBatchTest, TextStartsOnWholeUnitsAndAdvancesByTheGlyphs)
{
    // The pen position is cut to whole units before the first glyph: 10.7 becomes 10 and 5.2
    // becomes 5. Rounding to nearest would give 11 for x and move the run.
    batch.AddText(&font, "ab", vec2(10.7f, 5.2f), 0xFF00FF00u);
    ASSERT_EQ(batch.Command(0).count, 12);
    const BatchVertex* v = batch.Vertices();
    EXPECT_EQ(v[0].x, 11.0f); // 10 + bearing 1
    EXPECT_EQ(v[0].y, 5.0f);
    EXPECT_EQ(v[5].y, 21.0f); // line height 16
    EXPECT_EQ(v[6].x, 23.0f); // pen 10 + 1, then 10 - 1 + 2 further, then the bearing again
    // The right edge's u is the glyph's left edge plus its width in the texture, 0.1 + 0.3 = 0.4.
    EXPECT_FLOAT_EQ(v[1].u, 0.4f);
    EXPECT_EQ(v[0].color, 0xFF00FF00u);
    batch.Clear();
    // A null font is accepted and adds nothing, not even an empty command.
    batch.AddText(nullptr, "ab", vec2(0, 0), 0);
    EXPECT_EQ(batch.CommandCount(), 0);
    // Code points above U+FFFF are skipped.
    batch.AddText(&font,
                  "a\xF0\x9F\x98\x80"
                  "b",
                  vec2(0, 0), 0);
    // Only a and b give quads, 2 * 6 = 12. The literal is written in two pieces because b is a
    // hexadecimal digit and would otherwise be read as part of the escape before it.
    EXPECT_EQ(batch.Command(0).count, 12);
}

TEST_F(RenderBatchTest, TextStopsAtTheFirstGlyphThatDoesNotFit)
{
    // Leaves room for 9 vertices. The first glyph takes 6, the second finds only 3 and is not
    // written in part. The null font texture lets the text extend this reserved command, so one
    // count covers both.
    batch.Reserve(font.texture, 65535 - 9);
    batch.AddText(&font, "abc", vec2(0, 0), 0);
    EXPECT_EQ(batch.Command(0).count, 65535 - 9 + 6);
}

TEST_F(RenderBatchTest, ColouredTextFollowsItsMarkup)
{
    // A code of eight hexadecimal digits is red, green, blue, alpha, while vertices hold alpha
    // first: FF0000FF becomes 0xFFFF0000. Exactly eight digits are taken, so a and b are drawn
    // although they are hexadecimal digits too.
    batch.AddColoredText(&font, "^FF0000FFab", vec2(0, 0), nullptr);
    ASSERT_EQ(batch.Command(0).count, 12);
    EXPECT_EQ(batch.Vertices()[0].color, 0xFFFF0000u);
    EXPECT_EQ(batch.Vertices()[6].color, 0xFFFF0000u);

    // An invalid code leaves the colour; its "^" is still not drawn.
    batch.Clear();
    uint32_t colour = 0xFF123456u;
    // Each drawn character fills 6 vertices, so 9 starts at 0, x at 6, y at 12 and z at 18. The
    // colour passed in is both the starting colour and the one that a doubled caret returns to.
    batch.AddColoredText(&font, "^9x^4y^^z", vec2(0, 0), &colour);
    ASSERT_EQ(batch.Command(0).count, 6 * 4); // 9, x, y, z
    const BatchVertex* v = batch.Vertices();
    EXPECT_EQ(v[0].color, 0xFF123456u);
    EXPECT_EQ(v[12].color, 0xFFFF0000u); // ^4: red
    EXPECT_EQ(v[18].color, 0xFF123456u); // ^^: back
    EXPECT_EQ(colour, 0xFF123456u);

    // The colour a run ends with carries over to the next line through the pointer.
    batch.Clear();
    colour = 0xFFFFFFFFu;
    batch.AddColoredText(&font, "^2one", vec2(0, 0), &colour);
    EXPECT_EQ(colour, 0xFF00FF00u);
    // This line has no markup of its own, so it can only be green if the first call wrote its
    // final colour back. Both lines share command 0, whose last vertex belongs to the second line.
    batch.AddColoredText(&font, "two", vec2(0, 20), &colour);
    EXPECT_EQ(batch.Vertices()[batch.Command(0).count - 1].color, 0xFF00FF00u);
}

TEST_F(RenderBatchTest, CaretIsTheUnderscoreGlyphWithoutBearing)
{
    // Unlike a text run, the caret keeps its fractional position and ignores the glyph's bearing
    // of 3: x runs from 4.5 to 4.5 + 6 = 10.5, and y from 3 to 3 + 16 = 19.
    batch.AddCaret(&font, vec2(4.5f, 3.0f), 0xFFFFFFFFu);
    ASSERT_EQ(batch.Command(0).count, 6);
    const BatchVertex* v = batch.Vertices();
    EXPECT_EQ(v[0].x, 4.5f);
    EXPECT_EQ(v[1].x, 10.5f);
    EXPECT_EQ(v[5].y, 19.0f);
    EXPECT_EQ(v[0].u, 0.5f);
}

TEST_F(RenderBatchTest, LineIsAQuadAroundItsAxis)
{
    // A width of 4 puts the long sides 2 units to either side of the axis. Texture u runs along
    // the line and v across it, starting with v = 1 on the side at y = 2.
    batch.AddLine(vec2(0, 0), vec2(10, 0), Rect(0, 0, 1, 1), 4.0f, 0xFF0000FFu);
    const BatchVertex* v = batch.Vertices();
    // The corners are compared with a small tolerance, which allows for rounding in the offsets
    // worked out from the line's direction.
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    EXPECT_TRUE(near(v[0].y, 2.0f) && near(v[1].y, -2.0f) && near(v[5].x, 10.0f) && near(v[5].y, -2.0f));
    EXPECT_EQ(v[0].v, 1.0f);
    EXPECT_EQ(v[1].v, 0.0f);
    EXPECT_EQ(v[2].u, 1.0f);
}

TEST_F(RenderBatchTest, ArcIsThirtyTwoTrianglesFromTheCentre)
{
    batch.AddArc(&a, Rect(0, 0, 1, 1), vec2(50, 50), 10.0f, 0.0f, float(M_PI), 0xFFFFFFFFu);
    // 32 triangles of 3 vertices make 96; the arc does not share vertices between neighbouring
    // triangles.
    ASSERT_EQ(batch.Command(0).count, 96);
    const BatchVertex* v = batch.Vertices();
    EXPECT_EQ(v[0].x, 50.0f);
    EXPECT_EQ(v[0].u, 0.5f);
    // The first rim point lies at angle 0, so it is 50 + 10 = 60 in x, and its u reaches the right
    // edge of the texture rectangle.
    EXPECT_FLOAT_EQ(v[1].x, 60.0f);
    EXPECT_FLOAT_EQ(v[1].y, 50.0f);
    EXPECT_FLOAT_EQ(v[1].u, 1.0f);
    // The last rim point lies at the end angle, half a turn on, at 50 - 10 = 40. The float value
    // of pi is not exact, so the comparison is a loose one.
    EXPECT_NEAR(v[95].x, 40.0f, 1e-4);
    EXPECT_NEAR(v[95].y, 50.0f, 1e-4);
}

TEST_F(RenderBatchTest, FlushBindsEachCommandsTextureOrNone)
{
    // The lambda is called on the spot to give a pointer to a filled-in description; the
    // description is static so that the pointer is still valid after the lambda returns.
    a.deviceTexture = g_Render->CreateTexture([] {
        static DeviceTexture d;
        d.width = d.height = 2;
        d.format = PixelFormat::FromId(PF_L8);
        return &d;
    }());
    g_Render->SetVertexFormat(kBatchVertexFormat);
    ASSERT_TRUE(cRender::Begin());
    batch.AddQuad(&a, Rect(), 0, Rect());
    batch.AddQuad(&b, Rect(), 0, Rect()); // no device texture
    // Dropping the calls made so far, texture creation among them, leaves only those of the flush
    // to compare.
    calls.Clear();
    batch.Flush();
    // The second command must bind null explicitly, otherwise the quad of b would be drawn with
    // the texture of a still bound.
    EXPECT_EQ(calls.Matching("SetTexture"),
              (std::vector<std::string>{"SetTexture(0, #1)", "SetTexture(0, null)"}));
    EXPECT_EQ(calls.Count("DrawPrimitiveUP(TRIANGLELIST, 2, 24)"), 2u);
    EXPECT_EQ(batch.CommandCount(), 2); // a flush does not empty the batch
    cRender::End();
}

TEST_F(RenderBatchTest, TexelsOneToOneOnPixelsArePointSampledForTheirDrawOnly)
{
    static DeviceTexture d;
    d.width = d.height = 16;
    d.format = PixelFormat::FromId(PF_R8G8B8A8);
    d.filter = 1;
    a.deviceTexture = g_Render->CreateTexture(&d);
    // The back buffer and the 2D space are both 1024 by 768, so one unit is one pixel and a 16 by
    // 16 quad shows a 16 by 16 texture texel for pixel.
    g_Render->fullArea = IntRect{0, 0, 1024, 768};
    ASSERT_TRUE(g_Render->Begin2D(1024, 768, true));
    ASSERT_TRUE(cRender::Begin());
    const Rect whole(0.0f, 0.0f, 1.0f, 1.0f);
    batch.AddQuad(&a, whole, 0xFFFFFFFFu, Rect(100, 200, 16, 16));
    calls.Clear();
    batch.Flush();
    // Point for the draw, then the texture's own linear filter again.
    const std::vector<std::string> filters = calls.Matching("SetTextureStageState(0, M");
    ASSERT_GE(filters.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(filters.end() - 6, filters.end()),
              (std::vector<std::string>{
                  "SetTextureStageState(0, MINFILTER, 1)", "SetTextureStageState(0, MAGFILTER, 1)",
                  "SetTextureStageState(0, MIPFILTER, 0)", "SetTextureStageState(0, MINFILTER, 2)",
                  "SetTextureStageState(0, MAGFILTER, 2)", "SetTextureStageState(0, MIPFILTER, 0)"}));
    batch.Clear();
    // 32 units for 16 texels stretches each texel over two pixels, where point and linear sampling
    // differ, so the linear filter has to stay.
    batch.AddQuad(&a, whole, 0xFFFFFFFFu, Rect(100, 200, 32, 16));
    calls.Clear();
    batch.Flush();
    EXPECT_EQ(calls.Count("SetTextureStageState(0, MINFILTER, 1)"), 0u);
    // One command with a quad off the grid between two on it: three draws in that order,
    // only the outer two point sampled.
    batch.Clear();
    batch.AddQuad(&a, whole, 0xFFFFFFFFu, Rect(100, 200, 16, 16));
    batch.AddQuad(&a, whole, 0xFFFFFFFFu, Rect(100, 200, 32, 16));
    // The quads share a texture and so one command, but the flush has to split it. The stretched
    // quad overlaps the first one, so drawing the point sampled quads together would change the
    // picture.
    batch.AddQuad(&a, whole, 0xFFFFFFFFu, Rect(300, 200, 16, 16));
    ASSERT_EQ(batch.CommandCount(), 1);
    calls.Clear();
    batch.Flush();
    EXPECT_EQ(calls.Count("DrawPrimitiveUP(TRIANGLELIST, 2, 24)"), 3u);
    EXPECT_EQ(calls.Count("SetTextureStageState(0, MINFILTER, 1)"), 2u);
    cRender::End();
}

TEST_F(RenderBatchTest, Begin2DLetterboxesWideBackBuffers)
{
    struct Case {
        int w, h;
        plat::D3DVIEWPORT8 expected;
    };
    // At 1280 by 720 the height limits the 4:3 picture: 720 * 1024 / 768 = 960 wide, centred at
    // (1280 - 960) / 2 = 160. At 1024 by 768 nothing is cut off.
    const Case cases[] = {{1280, 720, {160, 0, 960, 720, 0, 1}}, {1024, 768, {0, 0, 1024, 768, 0, 1}}};
    for (const Case& c : cases) {
        g_Render->fullArea = IntRect{0, 0, c.w, c.h};
        EXPECT_TRUE(g_Render->Begin2D(1024, 768, true));
        plat::D3DVIEWPORT8 v{};
        Device()->GetViewport(&v);
        EXPECT_EQ(v.X, c.expected.X);
        EXPECT_EQ(v.Width, c.expected.Width);
        EXPECT_EQ(v.Height, c.expected.Height);
    }
    plat::D3DMATRIX view{}, texture{};
    Device()->GetTransform(plat::D3DTS_VIEW, &view);
    Device()->GetTransform(plat::D3DTS_TEXTURE0, &texture);
    // The view moves the picture by half a unit in x and y, which lines texels up with pixel
    // centres in Direct3D 8.
    EXPECT_EQ(view.m[3][0], -0.5f);
    EXPECT_EQ(view.m[3][1], 0.5f);
    EXPECT_EQ(texture.m[1][1], -1.0f);
    EXPECT_EQ(texture.m[2][1], 1.0f); // v becomes 1 - v
    EXPECT_EQ(g_Render->vertexFormat, kBatchVertexFormat);
}

TEST_F(RenderBatchTest, BlendModesAndColourModulation)
{
    // Mode 2 adds source to destination, both with factor one. The alpha reference is scaled to a
    // byte and cut: 0.05 * 255 = 12.75 becomes 12.
    g_Render->SetBlendMode(2, 0.05f);
    EXPECT_EQ(RenderState(plat::D3DRS_SRCBLEND), 2u);
    EXPECT_EQ(RenderState(plat::D3DRS_DESTBLEND), 2u);
    EXPECT_EQ(RenderState(plat::D3DRS_ALPHAREF), 12u);
    EXPECT_EQ(RenderState(plat::D3DRS_ALPHAFUNC), 5u);
    // Mode 0 with a zero reference switches off both blending and the alpha test, undoing the call
    // above.
    g_Render->SetBlendMode(0, 0.0f);
    EXPECT_EQ(RenderState(plat::D3DRS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(RenderState(plat::D3DRS_ALPHATESTENABLE), 0u);

    struct Case {
        uint32_t colour;
        int colourArg2, alphaArg2;
    };
    // Colour and alpha are decided separately: a part that is not full white or fully opaque takes
    // the texture factor (3), otherwise the current colour (1). 0x80FFFFFF has white colour but
    // half alpha, so only its alpha argument is 3.
    const Case cases[] = {{0xFF808080u, 3, 1}, {0x80808080u, 3, 3}, {0x80FFFFFFu, 1, 3}, {0xFFFFFFFFu, 1, 1}};
    for (const Case& c : cases) {
        g_Render->SetColorModulation(c.colour);
        const TextureStageOps& ops = g_Render->stages[0].ops;
        EXPECT_EQ(ops.colorArg2, c.colourArg2) << std::hex << c.colour;
        EXPECT_EQ(ops.alphaArg2, c.alphaArg2) << std::hex << c.colour;
        EXPECT_EQ(ops.colorOp, 4);
        EXPECT_EQ(ops.colorArg1, 2);
    }
    g_Render->SetColorModulation(0x80FF0000u);
    EXPECT_EQ(RenderState(plat::D3DRS_TEXTUREFACTOR), 0x80FF0000u);
}

} // namespace
} // namespace kiln_test
