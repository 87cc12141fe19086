// The renderer's state cache against the recording device: what reaches the device, once.
#include <cmath>

#include "recording_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Starts each test with a running device. Several tests compare the recorded calls without
// clearing them first, so they rely on the recording being empty once the device has started.
class RenderStateTest : public RecordingRenderTest
{
  protected:
    void SetUp() override
    {
        RecordingRenderTest::SetUp();
        StartDevice();
    }

    // Reads the viewport back from the device, not from the renderer's cached copy, so a test sees
    // what really arrived.
    plat::D3DVIEWPORT8 DeviceViewport()
    {
        plat::D3DVIEWPORT8 v{};
        Device()->GetViewport(&v);
        return v;
    }
};

TEST_F(RenderStateTest, RestoreStateSendsTheEngineDefaultsInOrder)
{
    // The whole list is compared, so a missing, extra or reordered call fails the test. Anyone who
    // adds a default state has to add it here at the place where it is sent.
    g_Render->RestoreState();
    std::vector<std::string> expected = {
        "SetRenderState(CULLMODE, 1)",
        "SetRenderState(ZFUNC, 2)",
        "SetTextureStageState(0, ALPHAOP, 4)",
        "SetTextureStageState(0, TEXTURETRANSFORMFLAGS, 2)",
        "SetTextureStageState(1, TEXTURETRANSFORMFLAGS, 2)",
        "SetTextureStageState(2, TEXTURETRANSFORMFLAGS, 2)",
        "SetTextureStageState(3, TEXTURETRANSFORMFLAGS, 2)",
        "SetRenderState(LIGHTING, 0)",
    };
    EXPECT_EQ(calls.lines, expected); // no depth buffer on a 32-bit desktop: ZENABLE untouched
    EXPECT_TRUE(logs.Contains("Set software defaults - ok", "  cRender"));
    EXPECT_TRUE(logs.Contains("Set hardware defaults - ok", "  cRender"));
}

TEST_F(RenderStateTest, ViewportRestoresTheFullAreaOnceThenDoesNothing)
{
    g_Render->SetViewport(128, 0, 768, 768);
    plat::D3DVIEWPORT8 v = DeviceViewport();
    EXPECT_EQ(v.X, 128u);
    EXPECT_EQ(v.Width, 768u);
    EXPECT_EQ(v.MaxZ, 1.0f);
    calls.Clear();
    // Four zeros ask for the full back buffer area, which goes to the device as 0, 0, 1024, 768
    // with a depth range of 0 to 1.
    g_Render->SetViewport(0, 0, 0, 0);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"SetViewport(0, 0, 1024, 768, 0, 1)"});
    // The cache keeps the zeros as they were asked for, not the area they turned into. That is how
    // the next call with four zeros is recognised as a repeat.
    EXPECT_EQ(g_Render->viewport.width, 0);
    calls.Clear();
    g_Render->SetViewport(0, 0, 0, 0);
    EXPECT_TRUE(calls.lines.empty());
}

TEST_F(RenderStateTest, BlendFactorsAreSentOnce)
{
    g_Render->SetBlend(5, 6);
    // The repeat adds nothing to the list below: each of the three states is compared with its
    // cached value before it is sent.
    g_Render->SetBlend(5, 6);
    EXPECT_EQ(calls.lines,
              (std::vector<std::string>{"SetRenderState(ALPHABLENDENABLE, 1)", "SetRenderState(SRCBLEND, 5)",
                                        "SetRenderState(DESTBLEND, 6)"}));
    calls.Clear();
    // A source factor of 0 means blending off. The destination factor given with it is not sent,
    // and the cached factors 5 and 6 stay valid.
    g_Render->SetBlend(0, 6);
    g_Render->SetBlend(0, 6);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"SetRenderState(ALPHABLENDENABLE, 0)"});
    // Switching back on sends only the enable: the factors are still cached.
    calls.Clear();
    g_Render->SetBlend(5, 6);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"SetRenderState(ALPHABLENDENABLE, 1)"});
}

TEST_F(RenderStateTest, AlphaTestReferenceIsScaledAndTruncated)
{
    // The reference goes to the device as a byte: 0.5 * 255 = 127.5 is cut to 127, not rounded to
    // 128.
    g_Render->SetAlphaTest(5, 0.5f);
    EXPECT_EQ(calls.lines,
              (std::vector<std::string>{"SetRenderState(ALPHATESTENABLE, 1)", "SetRenderState(ALPHAFUNC, 5)",
                                        "SetRenderState(ALPHAREF, 127)"}));
    calls.Clear();
    g_Render->SetAlphaTest(5, 0.5f);
    EXPECT_TRUE(calls.lines.empty());
    // Function 0 turns the test off, whatever reference comes with it. The list was just checked
    // to be empty, so it needs no clearing before these two calls.
    g_Render->SetAlphaTest(0, 0.5f);
    g_Render->SetAlphaTest(0, 0.5f);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"SetRenderState(ALPHATESTENABLE, 0)"});
}

TEST_F(RenderStateTest, SameDeviceTextureTwiceSendsNothingEvenWithANewFilter)
{
    DeviceTexture description;
    description.width = description.height = 8;
    description.format = PixelFormat::FromId(PF_R8G8B8A8);
    // Filter 1 goes out as device filter 2 for shrinking and enlarging, with 0 for mipmaps, since
    // this texture has a single level.
    description.filter = 1;
    DeviceTexture* t = g_Render->CreateTexture(&description);
    ASSERT_NE(t, nullptr);
    calls.Clear();
    g_Render->SetTexture(t);
    EXPECT_EQ(calls.lines,
              (std::vector<std::string>{"SetTexture(0, #1)", "SetTextureStageState(0, MINFILTER, 2)",
                                        "SetTextureStageState(0, MAGFILTER, 2)",
                                        "SetTextureStageState(0, MIPFILTER, 0)"}));
    calls.Clear();
    // The texture is compared with the bound one before its filter is looked at, so changing the
    // filter of a bound texture has no effect through this call alone.
    t->filter = 3;
    g_Render->SetTexture(t);
    EXPECT_TRUE(calls.lines.empty());
    g_Render->SetTexture(nullptr);
    g_Render->SetTexture(nullptr);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"SetTexture(0, null)"});
    // The texture returned by CreateTexture belongs to the caller. It is unbound above before it
    // is deleted.
    delete t;
}

TEST_F(RenderStateTest, AddressModeGoesToAllThreeAxes)
{
    DeviceTexture description;
    description.width = description.height = 4;
    description.format = PixelFormat::FromId(PF_L8);
    // Only the address mode is set; the filter stays 0 and sends nothing, so the bind is followed
    // by just the three address calls.
    description.address = 3;
    DeviceTexture* t = g_Render->CreateTexture(&description);
    calls.Clear();
    g_Render->SetTexture(t);
    EXPECT_EQ(calls.lines,
              (std::vector<std::string>{"SetTexture(0, #1)", "SetTextureStageState(0, ADDRESSU, 3)",
                                        "SetTextureStageState(0, ADDRESSV, 3)",
                                        "SetTextureStageState(0, ADDRESSW, 3)"}));
    delete t;
}

TEST_F(RenderStateTest, TextureFormatsMapToDeviceFormats)
{
    struct Case {
        int format;
        int filter;
        const char* created; // null: no device texture
    };
    // The third number of the expected call is the level count. Filters 0 and 1 ask for one level;
    // 2 and 3 ask for 0, which in Direct3D means the full chain of mipmaps. Both kinds of opaque
    // 24-bit colour end up in the same 32-bit device format.
    const Case cases[] = {
        {PF_L8, 0, "CreateTexture(16, 8, 1, L8, MANAGED)"},
        {PF_L8A8, 0, "CreateTexture(16, 8, 1, A8L8, MANAGED)"},
        {PF_R5G6B5, 1, "CreateTexture(16, 8, 1, R5G6B5, MANAGED)"},
        {PF_R8G8B8, 0, "CreateTexture(16, 8, 1, X8R8G8B8, MANAGED)"},
        {PF_R8G8B8X8, 0, "CreateTexture(16, 8, 1, X8R8G8B8, MANAGED)"},
        {PF_R8G8B8A8, 2, "CreateTexture(16, 8, 0, A8R8G8B8, MANAGED)"},
        {PF_DXT1, 3, "CreateTexture(16, 8, 0, DXT1, MANAGED)"},
        {PF_DXT3, 0, "CreateTexture(16, 8, 1, DXT3, MANAGED)"},
        {PF_DXT5, 0, "CreateTexture(16, 8, 1, DXT5, MANAGED)"},
        {PF_R4G4B4A4, 0, nullptr},
        {PF_PVRTC4_RGBA, 0, nullptr},
        {PF_UNKNOWN, 0, nullptr},
    };
    for (const Case& c : cases) {
        calls.Clear();
        DeviceTexture description;
        description.width = 16;
        description.height = 8;
        description.format = PixelFormat::FromId(c.format);
        description.filter = c.filter;
        DeviceTexture* t = g_Render->CreateTexture(&description);
        // A format without a device counterpart is turned down before the device is asked, so the
        // result is null and no call is recorded.
        if (!c.created) {
            EXPECT_EQ(t, nullptr) << c.format;
            EXPECT_TRUE(calls.lines.empty()) << c.format;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.format;
        EXPECT_EQ(calls.lines, std::vector<std::string>{c.created});
        EXPECT_EQ(t->width, 16);
        EXPECT_EQ(t->filter, c.filter);
        // The texture keeps the engine's own format id, even where the device format differs, as
        // it does for three-byte colour.
        EXPECT_EQ(t->format.id, c.format);
        delete t;
    }
    // A null description is allowed and gives a null texture.
    EXPECT_EQ(g_Render->CreateTexture(nullptr), nullptr);
}

TEST_F(RenderStateTest, StageOpsGoAsAGroupOfSixOnlyWhenOneDiffers)
{
    // These are the values the cache already holds for stage 0 after start-up, which is why
    // setting them sends nothing.
    TextureStageOps defaults{4, 2, 1, 4, 2, 1};
    g_Render->SetTextureStageOps(defaults);
    EXPECT_TRUE(calls.lines.empty());
    // Only the second colour argument differs, yet the six states go out together, the unchanged
    // ones included.
    g_Render->SetTextureStageOps(TextureStageOps{4, 2, 3, 4, 2, 1});
    EXPECT_EQ(calls.lines,
              (std::vector<std::string>{
                  "SetTextureStageState(0, COLOROP, 4)", "SetTextureStageState(0, COLORARG1, 2)",
                  "SetTextureStageState(0, COLORARG2, 3)", "SetTextureStageState(0, ALPHAOP, 4)",
                  "SetTextureStageState(0, ALPHAARG1, 2)", "SetTextureStageState(0, ALPHAARG2, 1)"}));
}

TEST_F(RenderStateTest, VertexFormatsSelectTheirFlexibleFormat)
{
    struct Case {
        VertexFormat format;
        const char* sent; // null: nothing sent
        int size;
    };
    // The last number is the count of texture coordinate components. In the first row position
    // takes 12 bytes, colour 4 and two coordinates 8, which makes 24. Counts other than two add
    // size bits in the upper half of the code, such as 0x30000 for one.
    const Case cases[] = {
        {{true, false, true, 2}, "SetVertexShader(0x142)", 24},
        {{true, true, false, 1}, "SetVertexShader(0x30112)", 28},
        {{true, false, false, 3}, "SetVertexShader(0x10102)", 24},
        {{false, false, true, 4}, "SetVertexShader(0x20140)", 20},
        {{false, false, false, 0}, nullptr, 0},
    };
    for (const Case& c : cases) {
        calls.Clear();
        // Setting the batch format first gives each case the same starting point, whatever the
        // case before it left in the cache.
        g_Render->SetVertexFormat(kBatchVertexFormat);
        g_Render->SetVertexFormat(c.format);
        EXPECT_EQ(c.format.VertexSize(), c.size);
        if (c.sent)
            EXPECT_EQ(calls.lines.back(), c.sent);
        else
            EXPECT_EQ(calls.Count("SetVertexShader"), 1u); // only the batch format's
    }
    calls.Clear();
    // The last case was the empty format. It sent nothing but did replace the cached format, so
    // the batch format has to be sent again here, once.
    g_Render->SetVertexFormat(kBatchVertexFormat);
    g_Render->SetVertexFormat(kBatchVertexFormat);
    EXPECT_EQ(calls.Count("SetVertexShader"), 1u);
}

TEST_F(RenderStateTest, EmptyDrawWarnsAndLeavesTheCounters)
{
    g_Render->SetVertexFormat(kBatchVertexFormat);
    // A batch vertex is 6 floats, or 24 bytes, so this array holds 18 vertices, more than the
    // draws below read.
    float vertices[18 * 6] = {};
    ASSERT_TRUE(cRender::Begin());
    // The arguments are triangle count, vertex count and data. Zero triangles is turned down
    // before the device call and before the counters, even though the vertex count is 6.
    g_Render->DrawPrimitives(0, 6, vertices);
    EXPECT_TRUE(logs.Contains("Trying to draw empty primitive.", "cRender"));
    EXPECT_EQ(g_Render->frame.drawCalls, 0);
    EXPECT_EQ(calls.Count("DrawPrimitiveUP"), 0u);

    g_Render->DrawPrimitives(2, 6, vertices);
    g_Render->DrawPrimitives(1, 3, vertices);
    EXPECT_EQ(calls.Matching("DrawPrimitiveUP").front(), "DrawPrimitiveUP(TRIANGLELIST, 2, 24)");
    EXPECT_EQ(g_Render->frame.drawCalls, 2);
    // The totals come from the two real draws: 6 + 3 vertices and 2 + 1 triangles.
    EXPECT_EQ(g_Render->frame.vertices, 9);
    EXPECT_EQ(g_Render->frame.triangles, 3);
    cRender::End();
}

TEST_F(RenderStateTest, FailedDrawIsLoggedAndStillCounted)
{
    g_Render->SetVertexFormat(kBatchVertexFormat);
    float vertices[18] = {};
    g_Render->DrawPrimitives(1, 3, vertices); // outside a scene the device refuses
    EXPECT_TRUE(logs.Contains("DrawPrimitives. DIP return code: 0x8876086C", "cRender"));
    // The counter goes up whatever the device returns, so it counts attempted draws, not
    // successful ones.
    EXPECT_EQ(g_Render->frame.drawCalls, 1);
}

TEST_F(RenderStateTest, ProjectionDepthRangeIsMappedToZeroOne)
{
    // An orthographic projection over depth -128..128, as the 2D set-up builds it.
    Matrix4 ortho;
    ortho(0, 0) = 2.0f / 1024.0f;
    ortho(1, 1) = 2.0f / 768.0f;
    // -2 / 256 takes depth -128 to 1 and depth 128 to -1, a range of -1 to 1, while Direct3D
    // expects 0 to 1.
    ortho(2, 2) = -2.0f / 256.0f;
    ortho(3, 0) = -1.0f;
    ortho(3, 1) = -1.0f;
    ortho(3, 3) = 1.0f;
    g_Render->SetTransform(TRANSFORM_PROJECTION, ortho);
    plat::D3DMATRIX sent{};
    Device()->GetTransform(plat::D3DTS_PROJECTION, &sent);
    // The bottom right element is 1, so no division by w is needed. The sent scale is -1/256 and
    // the offset 0.5: -128 gives 0.5 + 0.5 = 1, and 128 gives -0.5 + 0.5 = 0.
    auto depth = [&](float z) { return z * sent.m[2][2] + sent.m[3][2]; };
    EXPECT_FLOAT_EQ(depth(-128.0f), 1.0f);
    EXPECT_FLOAT_EQ(depth(128.0f), 0.0f);
    EXPECT_EQ(g_Render->projection(2, 2), ortho(2, 2)); // the cache keeps the given matrix
}

TEST_F(RenderStateTest, TextureTransformTakesTheCompactForm)
{
    Matrix4 flip;
    // The translation is stored in the fourth row, but for two-component coordinates Direct3D
    // takes it from the third. It has to move there, or the shift by 1 would be lost and v would
    // become -v instead of 1 - v.
    flip.SetTranslation(0.0f, 1.0f, 0.0f);
    flip(1, 1) = -1.0f;
    g_Render->SetTransform(TRANSFORM_TEXTURE, flip);
    plat::D3DMATRIX sent{};
    Device()->GetTransform(plat::D3DTS_TEXTURE0, &sent);
    const float expected[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(sent.m[r][c], expected[r][c]) << r << "," << c;
}

TEST_F(RenderStateTest, MaterialCarriesEmissiveColourAndDiffuseAlpha)
{
    // The colour goes to the emissive part, which shows without any light. Diffuse carries only
    // the alpha, because fixed-function lighting takes a vertex's alpha from there.
    g_Render->SetMaterialColor(0.25f, 0.5f, 0.75f, 0.5f);
    plat::D3DMATERIAL8 m{};
    Device()->GetMaterial(&m);
    EXPECT_EQ(m.Emissive.g, 0.5f);
    EXPECT_EQ(m.Emissive.a, 0.5f);
    EXPECT_EQ(m.Diffuse.r, 0.0f);
    EXPECT_EQ(m.Diffuse.a, 0.5f);
    EXPECT_EQ(m.Ambient.a, 0.0f);
}

TEST_F(RenderStateTest, ClearUsesThePackedClearColour)
{
    g_Render->SetClearColor(0.0f, 0.25f, 0.25f, 1.0f);
    // The packed colour has alpha on top, and each channel is cut to a byte: 0.25 * 255 = 63.75
    // becomes 63, or 0x3F.
    EXPECT_EQ(g_Render->deviceRecord->clearColor, 0xFF003F3Fu);
    g_Render->ClearTarget();
    // Flag 1 clears the colour target only; depth is left out.
    EXPECT_EQ(calls.lines, std::vector<std::string>{"Clear(0, 0x00000001, 0xFF003F3F, 1)"});
}

TEST_F(RenderStateTest, WithoutADeviceStateCallsDoNothing)
{
    // Releasing the device records calls of its own, so the list is cleared before the state calls
    // are made.
    ReleaseDevice();
    calls.Clear();
    g_Render->SetBlend(5, 6);
    g_Render->SetAlphaTest(5, 0.5f);
    g_Render->SetViewport(1, 2, 3, 4);
    g_Render->SetVertexFormat(kBatchVertexFormat);
    g_Render->SetTextureFactor(1, 1, 1, 1);
    g_Render->ClearTarget();
    // The cache must stay unchanged too. If it took the value without sending it, the same request
    // made later with a device would look like a repeat and be dropped.
    EXPECT_FALSE(g_Render->blendOn);
    EXPECT_FALSE(g_Render->alphaTestOn);
    EXPECT_TRUE(calls.lines.empty());
}

} // namespace
} // namespace kiln_test
