// What a window's look sets on the device while the window draws, seen on the recording
// device: the zoom about the centre of the GUI's virtual screen, the alpha through the
// texture factor, and both put back to identity and opaque white afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "engine/gui/window_function.h"
#include "engine/render/recording_fixture.h"
#include "framework/screens/window_look.h"
#include "platform/gfx/d3d8.h"

namespace
{

using namespace kiln;
using namespace plat;

struct DeviceLook {
    D3DMATRIX world{};
    DWORD factor = 0;
    DWORD colorArg2 = 0, alphaArg2 = 0;
};

class WindowLookRenderTest : public kiln_test::RecordingRenderTest
{
  protected:
    void SetUp() override
    {
        RecordingRenderTest::SetUp();
        StartDevice();
        // Not 1024 x 768, so the centre cannot come from a default.
        window = gui.CreateWindow("look", std::make_unique<cWindowFunction>());
    }
    DeviceLook Read() const
    {
        DeviceLook d;
        Device()->GetTransform(D3DTS_WORLD, &d.world);
        d.factor = RenderState(D3DRS_TEXTUREFACTOR);
        Device()->GetTextureStageState(0, D3DTSS_COLORARG2, &d.colorArg2);
        Device()->GetTextureStageState(0, D3DTSS_ALPHAARG2, &d.alphaArg2);
        return d;
    }
    // Where the world transform takes a point (row vectors, as the device applies it).
    static vec2 Apply(const D3DMATRIX& m, float x, float y)
    {
        return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]};
    }
    static void ExpectIdentity(const D3DMATRIX& m)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_FLOAT_EQ(m.m[r][c], r == c ? 1.0f : 0.0f) << r << "," << c;
    }

    cGUI gui{800.0f, 600.0f};
    cWindow* window = nullptr;
};

TEST_F(WindowLookRenderTest, AZoomScalesAboutTheGuiCentreAndFadesThenPutsBothBack)
{
    DeviceLook during;
    int draws = 0;
    DrawWithLook({1.05f, 0.5f}, window, [&] {
        during = Read();
        ++draws;
    });
    EXPECT_EQ(draws, 1);
    // The centre stays where it is; the corners move out by 5 %.
    const vec2 centre = Apply(during.world, 400.0f, 300.0f);
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
    const vec2 corner = Apply(during.world, 0.0f, 0.0f);
    EXPECT_NEAR(corner.x, -20.0f, 1e-3f);
    EXPECT_NEAR(corner.y, -15.0f, 1e-3f);
    const vec2 far = Apply(during.world, 800.0f, 600.0f);
    EXPECT_NEAR(far.x, 820.0f, 1e-3f);
    EXPECT_NEAR(far.y, 615.0f, 1e-3f);
    EXPECT_FLOAT_EQ(during.world.m[2][2], 1.0f);
    // White with half alpha: the alpha comes from the factor, the colour from the texture.
    EXPECT_EQ(during.factor >> 24, 127u);
    EXPECT_EQ(during.factor & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(during.alphaArg2, D3DTA_TFACTOR);
    EXPECT_EQ(during.colorArg2, D3DTA_CURRENT);

    const DeviceLook after = Read();
    ExpectIdentity(after.world);
    EXPECT_EQ(after.alphaArg2, D3DTA_CURRENT);
    EXPECT_EQ(after.colorArg2, D3DTA_CURRENT);
}

TEST_F(WindowLookRenderTest, AFadeAloneLeavesTheTransformAndAPlainLookTouchesNothing)
{
    DeviceLook during;
    DrawWithLook({1.0f, 0.25f}, window, [&] { during = Read(); });
    EXPECT_EQ(calls.Count("SetTransform"), 0u);
    EXPECT_EQ(during.alphaArg2, D3DTA_TFACTOR);
    EXPECT_EQ(Read().alphaArg2, D3DTA_CURRENT);

    calls.Clear();
    int draws = 0;
    DrawWithLook({}, window, [&] { ++draws; });
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(calls.lines, std::vector<std::string>{});
}

} // namespace
