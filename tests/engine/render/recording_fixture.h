#pragma once
// A renderer over the recording device, made the way the shell makes it: library, window
// state, device, then the renderer's default states.
#include <gtest/gtest.h>

#include "engine/app/winmain.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "platform/gfx/call_log.h"
#include "platform/gfx/gfx_control.h"
#include "support/log_capture.h"

namespace kiln_test
{

class RecordingRenderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plat::ClearGraphicsFaults();
        plat::UseRecordingGraphics(&calls, config);
        kiln::SetDeviceSleep(&RecordSleep);
        sleeps = 0;
        kiln::g_Fullscreen = 0;
        kiln::g_DeviceLost = 0;
        kiln::g_ForceReset = 0;
        kiln::CreateRender();
    }

    void TearDown() override
    {
        kiln::ReleaseDevice();
        kiln::DX8Destroy();
        kiln::DestroyRender();
        plat::UseOpenGLGraphics();
        plat::ClearGraphicsFaults();
        kiln::SetDeviceSleep(nullptr);
    }

    // Library, device and default states; the call log starts empty afterwards.
    void StartDevice()
    {
        ASSERT_TRUE(kiln::LoadDirect3D());
        ASSERT_TRUE(kiln::CreateDirect3DDevice());
        kiln::g_Render->fullArea = kiln::IntRect{0, 0, 1024, 768};
        kiln::g_Render->RestoreState();
        calls.Clear();
        logs.Clear();
    }

    plat::IDirect3DDevice8* Device() const { return kiln::GetDirect3DDevice(); }

    plat::DWORD RenderState(plat::D3DRENDERSTATETYPE state) const
    {
        plat::DWORD value = 0;
        Device()->GetRenderState(state, &value);
        return value;
    }

    static void RecordSleep(unsigned ms) { sleeps += int(ms); }

    plat::RecordingConfig config;
    plat::CallLog calls;
    LogCapture logs;
    static inline int sleeps = 0;
};

} // namespace kiln_test
