// Textures on the OpenGL device: a masked file texture, and textures through a lost device,
// a reset and a full rebuild after a failed reset.
#include "gl_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

class GlTextureTest : public GlRenderTest
{
  protected:
    void SetUp() override
    {
        // The base opens the window and device first. The empty sleep then replaces the real one,
        // so that frames drawn while the device is lost do not hold up the test.
        GlRenderTest::SetUp();
        SetDeviceSleep([](unsigned) {});
    }
    void TearDown() override
    {
        // The device is closed while the empty sleep is still in place, and only then is the sleep
        // taken out.
        GlRenderTest::TearDown();
        SetDeviceSleep(nullptr);
    }

    // Draws one texture on each half of the window. While the device is lost or being reset the
    // result has width 0, and the tests below use that to follow the recovery frame by frame.
    plat::FrameImage TwoTextures(const TexturePtr& left, const TexturePtr& right)
    {
        return DrawFrame(0xFF000000u, [&](RenderBatch& b) {
            g_Render->SetBlendMode(1, 0.0f);
            b.AddQuad(left.get(), kWholeTexture, 0xFFFFFFFFu, Rect(0, 0, 32, 64));
            b.AddQuad(right.get(), kWholeTexture, 0xFFFFFFFFu, Rect(32, 0, 32, 64));
        });
    }
    void ExpectTwoTextures(const plat::FrameImage& f, const std::string& label)
    {
        ExpectPixels(f, {{16, 32, {255, 0, 0}}, {48, 32, {0, 0, 255}}}, label);
    }
    TexturePtr Solid(const std::string& name, uint8_t r, uint8_t b)
    {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 4; ++i)
            bytes.insert(bytes.end(), {b, 0, r, 255});
        return RegisterTexture(name, MakeImage(PF_R8G8B8A8, 2, 2, bytes));
    }
};

TEST_F(GlTextureTest, AlphaMaskBesideTheFileCutsTheTexture)
{
    std::string folder = MakeTempFolder();
    std::vector<uint8_t> red, mask;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The picture is red everywhere, so only the mask can let the green background
            // through. Its right half is 0 and must vanish.
            red.insert(red.end(), {255, 0, 0, 255});
            mask.push_back(x < 4 ? 255 : 0);
        }
    ASSERT_TRUE(WritePngFile(folder + "/tree.png", 8, 8, red));
    ASSERT_TRUE(WriteJpegFile(folder + "/tree.alpha", 8, 8, 1, mask));
    // The path has no extension: the picture and the mask beside it are both found from the one
    // base name.
    ASSERT_EQ(LoadTexture(PathRecord(folder + "/tree"), false), 0);
    TexturePtr t = Textures()["tree"];
    plat::FrameImage f = DrawFrame(0xFF00FF00u, [&](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        b.AddQuad(t.get(), kWholeTexture, 0xFFFFFFFFu, Rect(0, 0, 64, 64));
    });
    // A texel is 8 pixels wide, so 12 and 52 lie well away from the mask's step at 32 and from the
    // window's edges, where filtering blends. The tolerance of 4 leaves room for JPEG rounding.
    ExpectPixels(f, {{12, 32, {255, 0, 0}, 4}, {52, 32, {0, 255, 0}, 4}});
}

TEST_F(GlTextureTest, ANewTextureSendsItsPixelsToTheDriverOnce)
{
    plat::GraphicsStats before = plat::GetGraphicsStats();
    TexturePtr red = Solid("red", 255, 0), blue = Solid("blue", 0, 255);
    // Read before anything is drawn, so the uploads counted here belong to registration and not to
    // first use. The counters keep running, so only differences count: 2 textures of 2 x 2 texels
    // at 4 bytes make 32 bytes.
    plat::GraphicsStats after = plat::GetGraphicsStats();
    EXPECT_EQ(after.texturesCreated, before.texturesCreated + 2);
    EXPECT_EQ(after.textureUploads, before.textureUploads + 2);
    EXPECT_EQ(after.texturePixelBytes, before.texturePixelBytes + 2 * 2 * 2 * 4);
    ExpectTwoTextures(TwoTextures(red, blue), "drawn");
}

TEST_F(GlTextureTest, LostDeviceResetKeepsTexturesWithoutUploadingAgain)
{
    TexturePtr red = Solid("red", 255, 0), blue = Solid("blue", 0, 255);
    ExpectTwoTextures(TwoTextures(red, blue), "before");
    plat::GraphicsStats before = plat::GetGraphicsStats();

    // From here each TwoTextures call moves the recovery on by one step, so their number and order
    // matter. With 1, one frame passes as lost before the reset; the next test passes 0 and
    // reaches the reset at once.
    plat::InjectDeviceLoss(1);
    EXPECT_EQ(TwoTextures(red, blue).width, kWidth); // its present finds the loss
    EXPECT_EQ(g_DeviceLost, 1);
    EXPECT_EQ(TwoTextures(red, blue).width, 0); // lost
    EXPECT_EQ(TwoTextures(red, blue).width, 0); // reset
    ExpectTwoTextures(TwoTextures(red, blue), "after reset");

    plat::GraphicsStats after = plat::GetGraphicsStats();
    EXPECT_EQ(after.resets, before.resets + 1);
    // The counts were taken after the first upload, so equality means that the reset itself kept
    // the pixels.
    EXPECT_EQ(after.textureUploads, before.textureUploads);
    EXPECT_EQ(after.texturesCreated, before.texturesCreated);
}

TEST_F(GlTextureTest, FailedResetRebuildsWindowAndDeviceAndRecreatesEveryTexture)
{
    TexturePtr red = Solid("red", 255, 0), blue = Solid("blue", 0, 255);
    ExpectTwoTextures(TwoTextures(red, blue), "before");
    plat::GraphicsStats before = plat::GetGraphicsStats();

    // The message number must be known before the failed reset, which posts it.
    g_RecreateMessage = plat::RegisterWindowMessage("WM_KILN_DX8RECREATEDEVICE");
    plat::InjectDeviceLoss(0);
    plat::InjectResetFailure(1);
    // The result is not needed: this frame only has to present, so that the loss is noticed.
    TwoTextures(red, blue);
    EXPECT_EQ(TwoTextures(red, blue).width, 0); // the reset fails
    bool posted = false;
    plat::MSG msg;
    // Each message is removed as it is read, and the loop empties the queue even after a match.
    while (plat::PeekMessage(&msg, true))
        posted = posted || msg.message == g_RecreateMessage;
    ASSERT_TRUE(posted);

    // What the shell does with the message: window, library and device rebuilt.
    CloseWindowAndDevice();
    EXPECT_EQ(red->deviceTexture, nullptr);
    // The rebuild has only this kept copy to make the device texture from, so the test stops here
    // if it is gone.
    ASSERT_NE(red->keptImage, nullptr);
    OpenWindowAndDevice();
    ExpectTwoTextures(TwoTextures(red, blue), "after rebuild");
    plat::GraphicsStats after = plat::GetGraphicsStats();
    EXPECT_EQ(after.texturesCreated, before.texturesCreated + 2);
    EXPECT_EQ(after.textureUploads, before.textureUploads + 2);
}

} // namespace
} // namespace kiln_test
