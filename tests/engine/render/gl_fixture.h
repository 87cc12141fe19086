#pragma once
// A renderer on the real OpenGL device in a hidden window, made as the shell makes it, and
// frames drawn through it and read back for pixel checks. A frame whose pixels differ from
// what a test expects is written as PNG below the test output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/winmain.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "image_files.h"
#include "platform/gfx/gfx_control.h"
#include "platform/gfx/png_writer.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace kiln_test
{

struct Rgb {
    int r, g, b;
};

// A pixel to check: column x and row y counted upward from the bottom (as the batch's
// coordinates run), the colour expected and how far each channel may be off.
struct PixelCheck {
    int x, y;
    Rgb expected;
    int tolerance = 2;
};

class GlRenderTest : public ::testing::Test
{
  protected:
    static constexpr int kWidth = 64, kHeight = 64;

    void SetUp() override
    {
        PrepareGlRender("KilnRenderTest");
        OpenWindowAndDevice();
        plat::SetFrameCapture(true);
    }

    void TearDown() override
    {
        kiln::Textures().clear();
        CloseWindowAndDevice();
        kiln::DestroyRender();
        plat::SetFrameCapture(false);
        plat::SetCompressedUploadAllowed(true);
        plat::ClearGraphicsFaults();
    }

    void OpenWindowAndDevice()
    {
        OpenGlWindowAndDevice("KilnRenderTest", "render test", kWidth, kHeight);
        if (HasFatalFailure())
            return;
        kiln::RecreateDeviceTextures();
    }

    void CloseWindowAndDevice() { CloseGlWindowAndDevice(); }

    // One frame: cleared to the colour, set up for 2D in window pixels, drawn, presented.
    // An empty frame (width 0) when the device skipped it.
    plat::FrameImage DrawFrame(uint32_t clearColor, const std::function<void(kiln::RenderBatch&)>& draw)
    {
        if (!BeginGlFrame2D(clearColor, kWidth, kHeight))
            return {};
        batch.Clear();
        draw(batch);
        batch.Flush();
        return EndGlFrame();
    }

    static Rgb At(const plat::FrameImage& frame, int x, int y)
    {
        const uint8_t* p = frame.Pixel(x, frame.height - 1 - y);
        return Rgb{p[0], p[1], p[2]};
    }

    // Checks every point; on any difference the frame goes to PNG for a person to open.
    void ExpectPixels(const plat::FrameImage& frame, const std::vector<PixelCheck>& checks,
                      const std::string& label = "")
    {
        ASSERT_EQ(frame.width, kWidth);
        bool ok = true;
        for (const PixelCheck& c : checks) {
            Rgb got = At(frame, c.x, c.y);
            bool same = std::abs(got.r - c.expected.r) <= c.tolerance &&
                        std::abs(got.g - c.expected.g) <= c.tolerance &&
                        std::abs(got.b - c.expected.b) <= c.tolerance;
            EXPECT_TRUE(same) << label << " pixel (" << c.x << ", " << c.y << ") is " << got.r << "," << got.g
                              << "," << got.b << " instead of " << c.expected.r << "," << c.expected.g << ","
                              << c.expected.b;
            ok = ok && same;
        }
        if (!ok || std::getenv("KILN_SAVE_FRAMES"))
            SaveFrame(frame, label);
    }

    void SaveFrame(const plat::FrameImage& frame, const std::string& label)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        if (!label.empty())
            name += "." + label;
        std::string path = OutputFolder() + "/" + name + ".png";
        EXPECT_TRUE(plat::WritePng(path, frame)) << path;
        std::printf("frame written to %s\n", path.c_str());
    }

    kiln::RenderBatch batch;
    LogCapture logs;
};

inline const kiln::Rect kWholeTexture(0.0f, 0.0f, 1.0f, 1.0f);

} // namespace kiln_test
