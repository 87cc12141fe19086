#pragma once
// A hidden window on the real OpenGL device with textures of the built data set loaded and
// every sheet their side scripts name registered as a sprite, for frames drawn over green
// ground, read back and counted pixel by pixel. The test program defines KILN_BUILT_DATA and
// links the sheet recorder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app/winmain.h"
#include "engine/fs/path_record.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "framework/game/texture_info_ex.h"
#include "platform/gfx/gfx_control.h"
#include "platform/window/window.h"
#include "support/frame_png.h"
#include "support/gl_window.h"
#include "tools/contact_sheet/sheet_script.h"

namespace kiln_test
{

struct Box {
    int x0, y0, x1, y1; // y counted upward from the bottom
};

class ArtFrameTest : public ::testing::Test
{
  protected:
    static constexpr uint32_t kGround = 0xFF4F7A3Au;

    // The window and device of that size, and the script the sheets' side scripts run in.
    void OpenDevice(int width, int height)
    {
        width_ = width;
        height_ = height;
        PrepareGlRender("KilnFrameTest");
        OpenGlWindowAndDevice("KilnFrameTest", "frame", width, height);
        if (HasFatalFailure())
            return;
        plat::SetFrameCapture(true);
        ASSERT_TRUE(kiln::CreateScript());
        contact_sheet::RegisterSheetRecorder(kiln::g_LuaState, sheets);
    }

    // Textures of the built data set, by path below its folder, and the sheets they carry.
    void LoadArt(std::initializer_list<const char*> files)
    {
        const std::string data = KILN_BUILT_DATA;
        for (const char* file : files)
            ASSERT_EQ(kiln::LoadTexture(kiln::PathRecord(data + file), false), 0) << file;
        for (const contact_sheet::Sheet& s : sheets)
            AddSheet(s);
    }

    void TearDown() override
    {
        kiln::DestroyScript();
        kiln::Textures().clear();
        CloseGlWindowAndDevice();
        kiln::DestroyRender();
        plat::SetFrameCapture(false);
        plat::ClearGraphicsFaults();
    }

    // One frame over the ground colour, set up for 2D in window pixels; empty (width 0) when
    // the device skipped it.
    plat::FrameImage DrawFrame(const std::function<void()>& draw)
    {
        if (!BeginGlFrame2D(kGround, width_, height_))
            return {};
        draw();
        return EndGlFrame();
    }

    static const uint8_t* At(const plat::FrameImage& f, int x, int y) { return f.Pixel(x, f.height - 1 - y); }

    // The number of pixels of the box the test accepts.
    static int Count(const plat::FrameImage& f, const Box& b,
                     const std::function<bool(int, int, int)>& accept)
    {
        int n = 0;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                const uint8_t* p = At(f, x, y);
                n += accept(p[0], p[1], p[2]);
            }
        return n;
    }

    // The frame as a PNG in the test-output folder, for a reader to look at.
    static void Save(const plat::FrameImage& frame, const std::string& fileName)
    {
        const std::string path = WriteFramePng(frame, fileName);
        EXPECT_FALSE(path.empty()) << OutputFolder() << "/" << fileName;
        std::printf("frame written to %s\n", path.c_str());
    }

    std::vector<contact_sheet::Sheet> sheets;

  private:
    static void AddSheet(const contact_sheet::Sheet& s)
    {
        SpriteFrames frames;
        for (const contact_sheet::Area& a : s.frames) {
            frames.rects.push_back(kiln::Rect(float(a.u), float(a.v), float(a.cu), float(a.cv)));
            frames.hotspots.push_back(kiln::vec2(float(a.dx), float(a.dy)));
            frames.sizes.push_back(kiln::vec2(float(a.w), float(a.h)));
        }
        TextureInfoExPtr sheet = CreateTextureInfoEx(s.name);
        sheet->texture = kiln::GetTexture(s.texture).get();
        sheet->frameRate = float(s.fps);
        sheet->SetFrames(std::move(frames));
    }

    int width_ = 0;
    int height_ = 0;
};

} // namespace kiln_test
