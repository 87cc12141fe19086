// The device layer below the renderer: creation with its fallback, the back-buffer and depth
// formats, and the frame cycle through loss, reset and a failed reset.
#include "platform/window/window.h"
#include "recording_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Adds the main loop's frame and a look into the message queue to the recording fixture. A changed
// config counts once it is handed to plat::UseRecordingGraphics, so tests that alter it make that
// call before loading Direct3D.
class DeviceCycleTest : public RecordingRenderTest
{
  protected:
    // One frame as the main loop runs it; true when it was drawn.
    bool Frame()
    {
        // When Begin returns false no scene is open, so End and SwapBuffers must be skipped. A
        // loss discovered by SwapBuffers does not alter the result: that frame still counts as
        // drawn.
        bool begun = cRender::Begin();
        if (begun) {
            cRender::End();
            cRender::SwapBuffers();
        }
        return begun;
    }

    // Takes messages off the queue until it meets g_RecreateMessage, dropping the others on the
    // way. An answer of true therefore uses the message up, and false leaves the queue empty.
    bool RecreateMessagePosted()
    {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, true))
            if (msg.message == g_RecreateMessage)
                return true;
        return false;
    }
};

TEST_F(DeviceCycleTest, ThirtyTwoBitDesktopGetsAlphaBackBufferWithoutDepth)
{
    StartDevice();
    const plat::D3DPRESENT_PARAMETERS& p = GetPresentParameters();
    EXPECT_EQ(p.BackBufferFormat, plat::D3DFMT_A8R8G8B8);
    EXPECT_FALSE(p.EnableAutoDepthStencil);
    EXPECT_TRUE(p.Windowed);
    EXPECT_EQ(p.BackBufferWidth, 0u); // the client size
    EXPECT_EQ(p.SwapEffect, plat::D3DSWAPEFFECT_COPY);
    // The extra surface goes with the automatic depth buffer; without the one there is no other.
    EXPECT_EQ(GetExtraDepthSurface(), nullptr);
    EXPECT_EQ(g_Render->deviceRecord->device, Device());
}

TEST_F(DeviceCycleTest, SixteenBitDesktopGetsR5G6B5WithD16AndExtraDepthSurface)
{
    // The client size is set so that it can be recognised in the recorded call: the extra depth
    // surface has to be 800 by 600, in the same D16 format as the automatic buffer.
    config.displayFormat = plat::D3DFMT_R5G6B5;
    config.clientWidth = 800;
    config.clientHeight = 600;
    plat::UseRecordingGraphics(&calls, config);
    ASSERT_TRUE(LoadDirect3D());
    ASSERT_TRUE(CreateDirect3DDevice());
    const plat::D3DPRESENT_PARAMETERS& p = GetPresentParameters();
    EXPECT_EQ(p.BackBufferFormat, plat::D3DFMT_R5G6B5);
    EXPECT_TRUE(p.EnableAutoDepthStencil);
    EXPECT_EQ(p.AutoDepthStencilFormat, plat::D3DFMT_D16);
    EXPECT_TRUE(calls.Contains("CreateDepthStencilSurface(800, 600, D16)"));
    ASSERT_NE(GetExtraDepthSurface(), nullptr);
    EXPECT_EQ(g_Render->deviceRecord->depthSurface, GetExtraDepthSurface());
    EXPECT_FALSE(logs.Contains("Device does not support stencilbuffer"));

    // Only with the automatic depth buffer does the renderer switch depth testing off.
    calls.Clear();
    g_Render->RestoreState();
    EXPECT_TRUE(calls.Contains("SetRenderState(ZENABLE, 0)"));
}

TEST_F(DeviceCycleTest, DepthChecksOnlyWarnAndKeepTheDepthBuffer)
{
    struct Case {
        bool usable, matches;
        const char* warning;
    };
    const Case cases[] = {
        {false, true, "Device does not support stencilbuffer, disabling stencil buffer."},
        {true, false,
         "Depth-stencil format is not compatible with display format, disabling stencil buffer."},
    };
    // The 16-bit display format is needed in both rounds, since the 32-bit desktop asks for no
    // depth buffer. FillPresentParameters is enough to run the checks; no device is created, so
    // DX8Destroy can end each round directly.
    for (const Case& c : cases) {
        config.displayFormat = plat::D3DFMT_R5G6B5;
        config.depthFormatUsable = c.usable;
        config.depthFormatMatches = c.matches;
        plat::UseRecordingGraphics(&calls, config);
        logs.Clear();
        ASSERT_TRUE(LoadDirect3D());
        ASSERT_TRUE(FillPresentParameters());
        EXPECT_TRUE(logs.Contains(c.warning, "DX8")) << c.warning;
        // Despite the wording of the warning, the depth buffer stays requested.
        EXPECT_TRUE(GetPresentParameters().EnableAutoDepthStencil);
        DX8Destroy();
    }
}

TEST_F(DeviceCycleTest, HardwareFailingAndMixedSucceedingLogsTwoAttempts)
{
    // Only the first creation fails. Attempt #0 asks for hardware vertex processing and attempt #1
    // for mixed, and the success there ends the series.
    plat::FailDeviceCreations(1);
    ASSERT_TRUE(LoadDirect3D());
    ASSERT_TRUE(CreateDirect3DDevice());
    EXPECT_TRUE(logs.Contains("Attempt #0 to create Direct3D device", "  DX8"));
    EXPECT_TRUE(logs.Contains("Attempt #1 to create Direct3D device", "  DX8"));
    EXPECT_FALSE(logs.Contains("Attempt #2"));
    EXPECT_EQ(calls.Matching("CreateDevice("),
              (std::vector<std::string>{"CreateDevice(HARDWARE_VERTEXPROCESSING)",
                                        "CreateDevice(MIXED_VERTEXPROCESSING)"}));
}

TEST_F(DeviceCycleTest, NoDeviceAfterThreeAttempts)
{
    plat::FailDeviceCreations(3);
    ASSERT_TRUE(LoadDirect3D());
    EXPECT_FALSE(CreateDirect3DDevice());
    // Three failures use up all the attempts; a fourth would show in this count.
    EXPECT_EQ(logs.Count("to create Direct3D device"), 3u);
    EXPECT_TRUE(logs.Contains("Was not able to create Direct3D8 device", "DX8"));
    EXPECT_EQ(GetDirect3DDevice(), nullptr);
    // Begin has to cope with a missing device by refusing the frame.
    EXPECT_FALSE(cRender::Begin());
}

TEST_F(DeviceCycleTest, LibraryFaultsLogTheirLines)
{
    struct Case {
        plat::LibraryFault fault;
        std::vector<std::string> lines;
    };
    // A missing library ends the loading after one line. A missing entry point logs two, because
    // the absent function is followed by the report that no Direct3D object came back.
    const Case cases[] = {
        {plat::LibraryFault::NoLibrary, {"d3d8.dll not found"}},
        {plat::LibraryFault::NoEntryPoint,
         {"Function Direct3DCreate8 not found in d3d8.dll",
          "Direct3DCreate8 return NULL. IDirect3D8 driver not found"}},
        {plat::LibraryFault::NoDirect3D, {"Direct3DCreate8 return NULL. IDirect3D8 driver not found"}},
    };
    for (const Case& c : cases) {
        plat::SetGraphicsLibraryFault(c.fault);
        logs.Clear();
        EXPECT_FALSE(LoadDirect3D());
        std::vector<std::string> lines;
        for (const auto& l : logs.lines) {
            EXPECT_EQ(l.level, LOG_ERROR);
            lines.push_back(l.message);
        }
        // The whole list is compared, so an additional line or a different order fails too.
        EXPECT_EQ(lines, c.lines);
        EXPECT_FALSE(CreateDirect3DDevice());
        DX8Destroy();
    }
}

TEST_F(DeviceCycleTest, DestroyingTheLibraryWithALiveDeviceWarns)
{
    StartDevice();
    // The usual order is turned round: the library goes first while the device is still held. That
    // is only warned about, and ReleaseDevice afterwards still clears the pointer in the device
    // record.
    DX8Destroy();
    EXPECT_TRUE(logs.Contains("DX8Destroy(). Device not freed!", "DX8"));
    ReleaseDevice();
    EXPECT_EQ(g_Render->deviceRecord->device, nullptr);
}

TEST_F(DeviceCycleTest, LostDeviceSkipsFramesThenResetsAndDrawsAfterOneMoreSkippedFrame)
{
    StartDevice();
    ASSERT_TRUE(Frame());
    // The argument is the number of later frames that still find the device lost before it reports
    // 'not reset'. With 1, the frames go: drawn, lost, reset, drawn.
    plat::InjectDeviceLoss(1);
    ASSERT_TRUE(Frame()); // this frame's present finds the loss
    EXPECT_TRUE(logs.Contains("SwapBuffers. Device lost", "cRender"));
    EXPECT_EQ(g_DeviceLost, 1);
    calls.Clear();

    EXPECT_FALSE(Frame()); // still lost
    EXPECT_TRUE(logs.Contains("Begin. TestCooperativeLevel return 'device lost'", "DX8"));
    EXPECT_EQ(sleeps, 100);
    EXPECT_EQ(calls.Count("BeginScene"), 0u);

    EXPECT_FALSE(Frame()); // not reset: the reset itself
    EXPECT_TRUE(logs.Contains("Begin. TestCooperativeLevel return 'device not reset'", "DX8"));
    EXPECT_EQ(calls.Count("Reset("), 1u);
    // The renderer's states are back on the device after the reset.
    EXPECT_EQ(RenderState(plat::D3DRS_CULLMODE), plat::D3DCULL_NONE);
    EXPECT_EQ(RenderState(plat::D3DRS_LIGHTING), 0u);
    // A successful reset does not clear the flag. That is left to the next Begin, which finds the
    // device cooperating.
    EXPECT_EQ(g_DeviceLost, 1);

    EXPECT_TRUE(Frame()); // cooperating again: drawn
    EXPECT_EQ(g_DeviceLost, 0);
    // Three frames began with g_DeviceLost at 1, and the waiting adds up to 300, or 100 for each
    // on average. The frame that is drawn again is one of them.
    EXPECT_EQ(sleeps, 300);
    EXPECT_EQ(calls.Count("BeginScene"), 1u);
    EXPECT_FALSE(RecreateMessagePosted());
}

TEST_F(DeviceCycleTest, ForcedResetResetsACooperatingDevice)
{
    StartDevice();
    // The device itself is in order here; the two flags together make Begin reset it. The frame
    // that resets is not drawn, and clearing g_ForceReset keeps the next one from resetting again.
    g_DeviceLost = 1;
    g_ForceReset = 1;
    EXPECT_FALSE(Frame());
    EXPECT_EQ(calls.Count("Reset("), 1u);
    EXPECT_EQ(g_ForceReset, 0);
    EXPECT_TRUE(Frame());
    EXPECT_EQ(calls.Count("Reset("), 1u);
}

TEST_F(DeviceCycleTest, ResetChoosesTheBackBufferFormatFromTheDisplayAgain)
{
    StartDevice();
    config.displayFormat = plat::D3DFMT_R5G6B5;
    plat::UseRecordingGraphics(&calls, config);
    // The device from StartDevice outlives this call and is the one that Frame resets below. Only
    // the object that is asked for the display format is exchanged.
    DX8Destroy(); // the Direct3D object now reports the 16-bit desktop
    ASSERT_TRUE(LoadDirect3D());
    g_DeviceLost = 1;
    g_ForceReset = 1;
    Frame();
    EXPECT_EQ(GetPresentParameters().BackBufferFormat, plat::D3DFMT_R5G6B5);
    // A device newly created on a 16-bit desktop would get a depth buffer; a reset renews the
    // back-buffer format only.
    EXPECT_FALSE(GetPresentParameters().EnableAutoDepthStencil); // depth settings stay
}

TEST_F(DeviceCycleTest, FailedResetPostsTheRecreateMessage)
{
    // The message number must be known before the reset fails, because RecreateMessagePosted
    // compares the queue with the same variable.
    g_RecreateMessage = plat::RegisterWindowMessage("WM_KILN_DX8RECREATEDEVICE");
    StartDevice();
    // With 0 no frame is spent on a lost device: the first frame's present finds the loss, and the
    // second goes straight to the reset, which is made to fail once.
    plat::InjectDeviceLoss(0);
    plat::InjectResetFailure(1);
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(calls.Count("Reset("), 1u);
    EXPECT_TRUE(RecreateMessagePosted());
    // The device counts as lost until something acts on the message, and the failed reset is not
    // repeated within the same frame.
    EXPECT_EQ(g_DeviceLost, 1);
}

TEST_F(DeviceCycleTest, FailedBeginSceneIsLoggedWithItsCode)
{
    StartDevice();
    ASSERT_TRUE(cRender::Begin());
    EXPECT_FALSE(cRender::Begin()); // a scene is already open
    EXPECT_TRUE(logs.Contains("Begin. BeginScene failed. Return code: 0x8876086C", "DX8"));
    // The first End closes the scene opened by the one successful Begin. The second finds no open
    // scene, and its failure is logged under "cRender", whereas Begin logs under "DX8".
    cRender::End();
    cRender::End();
    EXPECT_TRUE(logs.Contains("End. EndScene failed. Return code: 0x8876086C", "cRender"));
}

} // namespace
} // namespace kiln_test
