#pragma once
// A renderer on the real OpenGL device in a hidden window, made as the shell makes it, for
// test fixtures that draw frames and read them back.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/winmain.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "platform/gfx/gfx_control.h"
#include "platform/window/window.h"

namespace kiln_test
{

inline plat::LRESULT GlTestWindowProc(plat::HWND w, unsigned m, plat::WPARAM wp, plat::LPARAM lp)
{
    return plat::DefWindowProc(w, m, wp, lp);
}

// The OpenGL device chosen, the window class registered and the renderer made.
inline void PrepareGlRender(const char* windowClass)
{
    plat::ClearGraphicsFaults();
    plat::UseOpenGLGraphics();
    plat::RegisterClass(windowClass, &GlTestWindowProc);
    kiln::g_Fullscreen = 0;
    kiln::g_DeviceLost = kiln::g_ForceReset = 0;
    kiln::CreateRender();
}

// The window of that size and its device, the renderer's area and states set for it.
inline void OpenGlWindowAndDevice(const char* windowClass, const char* title, int width, int height)
{
    kiln::g_hWnd = plat::CreateWindowEx(0, windowClass, title, plat::WS_CAPTION, 0, 0, width, height);
    ASSERT_NE(kiln::g_hWnd, nullptr);
    ASSERT_TRUE(kiln::LoadDirect3D());
    ASSERT_TRUE(kiln::CreateDirect3DDevice());
    kiln::g_Render->fullArea = kiln::IntRect{0, 0, width, height};
    kiln::g_Render->RestoreState();
}

inline void CloseGlWindowAndDevice()
{
    kiln::ReleaseDeviceTextures();
    kiln::ReleaseDevice();
    kiln::DX8Destroy();
    if (kiln::g_hWnd)
        plat::DestroyWindow(kiln::g_hWnd);
    kiln::g_hWnd = nullptr;
}

// A frame begun, cleared to the colour and set up for 2D in window pixels; false when the
// device skips it.
inline bool BeginGlFrame2D(uint32_t clearColor, int width, int height)
{
    if (!kiln::cRender::Begin())
        return false;
    kiln::cRender& r = *kiln::g_Render;
    r.deviceRecord->clearColor = clearColor;
    r.ClearTarget();
    r.Begin2D(float(width), float(height), false);
    return true;
}

// The frame ended, presented and read back.
inline plat::FrameImage EndGlFrame()
{
    plat::FrameImage frame;
    kiln::cRender::End();
    kiln::cRender::SwapBuffers();
    plat::GetPresentedFrame(&frame);
    return frame;
}

} // namespace kiln_test
