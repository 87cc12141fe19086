/*
 * Loads d3d8.dll, makes the Direct3D object and the device, and runs the start, end and
 * presentation of a frame. The order is LoadDirect3D, CreateDirect3DDevice, the frames,
 * ReleaseDevice, DX8Destroy. The statics here own the interfaces, and UpdateDeviceRecord copies
 * the device and its depth surface to the renderer. A loss seen in SwapBuffers sets g_DeviceLost,
 * and Begin then waits, tests and resets over the following frames until the device cooperates.
 */
#include "engine/render/dx8.h"

#include "engine/app/winmain.h"
#include "engine/log/log.h"
#include "engine/render/render.h"
#include "platform/os/os.h"
#include "platform/window/window.h"

namespace kiln
{

using namespace plat;

int g_DeviceLost = 0;
int g_ForceReset = 0;

namespace
{

HMODULE g_library = nullptr;
IDirect3D8* g_d3d = nullptr;
IDirect3DDevice8* g_device = nullptr;
D3DPRESENT_PARAMETERS g_presentParameters{};
D3DCAPS8 g_caps{};
IDirect3DSurface8* g_depthSurface = nullptr;
DeviceSleep g_sleep = nullptr;

// Only an X8R8G8B8 desktop gets a 32-bit back buffer; for any other format 16-bit 5-6-5 is used,
// and that choice also turns the depth buffer on in FillPresentParameters.
D3DFORMAT BackBufferFormatFor(D3DFORMAT displayFormat)
{
    return displayFormat == D3DFMT_X8R8G8B8 ? D3DFMT_A8R8G8B8 : D3DFMT_R5G6B5;
}

// The pointers are copied without AddRef, so the record must be refreshed whenever a static
// changes. Without a renderer there is nothing to fill, and the copy waits for the next call.
void UpdateDeviceRecord()
{
    if (!g_Render)
        return;
    g_Render->deviceRecord->device = g_device;
    g_Render->deviceRecord->presentParameters = g_presentParameters;
    g_Render->deviceRecord->depthSurface = g_depthSurface;
}

void ReleaseDepthSurface()
{
    if (g_depthSurface)
        g_depthSurface->Release();
    g_depthSurface = nullptr;
    if (g_Render)
        g_Render->deviceRecord->depthSurface = nullptr;
}

void CheckDepthFormat(D3DFORMAT displayFormat)
{
    if (FAILED(g_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, displayFormat,
                                        D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16)))
        LogMessage("DX8", LOG_WARNING, "Device does not support stencilbuffer, disabling stencil buffer.");
    else if (FAILED(g_d3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, displayFormat,
                                                  D3DFMT_R5G6B5, D3DFMT_D16)))
        LogMessage("DX8", LOG_WARNING,
                   "Depth-stencil format is not compatible with display format, disabling stencil buffer.");
}

// The reset of cRender::Begin; always false, as the frame is skipped either way.
bool ResetDevice()
{
    // Cleared first, so one request causes one reset; left set, it would reset a cooperating
    // device again on the next frame.
    g_ForceReset = 0;
    LogMessage("DX8", LOG_NORMAL, "Begin. TestCooperativeLevel return 'device not reset'");
    // Reset fails while a surface made with CreateDepthStencilSurface is still held.
    ReleaseDepthSurface();
    D3DDISPLAYMODE mode{};
    // The desktop's colour depth may have changed since the device was made; if the mode can't be
    // read, the old format is kept.
    if (SUCCEEDED(g_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        g_presentParameters.BackBufferFormat = BackBufferFormatFor(mode.Format);
    if (FAILED(g_device->Reset(&g_presentParameters))) {
        // The window, the library and the device are rebuilt by the re-create message.
        PostMessage(g_hWnd, g_RecreateMessage, 0, 0);
        return false;
    }
    // A reset puts render states back to their defaults. The depth surface comes first because
    // making it refreshes the device record, from which RestoreState reads whether there is a
    // depth buffer.
    d3dRecreateDepthStencil();
    if (g_Render)
        g_Render->RestoreState();
    // The device-lost flag stays set: the next frame waits once more, finds the device
    // cooperating and draws.
    return false;
}

} // namespace

IDirect3D8* GetDirect3D()
{
    return g_d3d;
}
IDirect3DDevice8* GetDirect3DDevice()
{
    return g_device;
}
const D3DPRESENT_PARAMETERS& GetPresentParameters()
{
    return g_presentParameters;
}
IDirect3DSurface8* GetExtraDepthSurface()
{
    return g_depthSurface;
}
void SetDeviceSleep(DeviceSleep sleep)
{
    g_sleep = sleep;
}

bool LoadDirect3D()
{
    g_library = LoadGraphicsLibrary("d3d8.dll");
    if (!g_library) {
        LogMessage("DX8", LOG_ERROR, "d3d8.dll not found");
        return false;
    }
    PFN_DIRECT3DCREATE8 create = GetDirect3DCreate8(g_library, "Direct3DCreate8");
    if (!create)
        LogMessage("DX8", LOG_ERROR, "Function Direct3DCreate8 not found in d3d8.dll");
    else
        g_d3d = create(D3D_SDK_VERSION);
    if (!g_d3d)
        LogMessage("DX8", LOG_ERROR, "Direct3DCreate8 return NULL. IDirect3D8 driver not found");
    return g_d3d != nullptr;
}

// Expects ReleaseDevice to have run; a live device is only reported. The library goes last, since
// the code of the Direct3D object lives in it.
void DX8Destroy()
{
    if (g_device)
        LogMessage("DX8", LOG_WARNING, "DX8Destroy(). Device not freed!");
    if (g_d3d)
        g_d3d->Release();
    g_d3d = nullptr;
    FreeGraphicsLibrary(g_library);
    g_library = nullptr;
}

bool FillPresentParameters()
{
    if (!g_d3d)
        return false;
    g_presentParameters = D3DPRESENT_PARAMETERS{};
    D3DDISPLAYMODE mode{};
    if (FAILED(g_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        return false;
    D3DPRESENT_PARAMETERS& p = g_presentParameters;
    p.hDeviceWindow = g_hWnd;
    p.BackBufferCount = 1;
    p.Windowed = !g_Fullscreen;
    p.SwapEffect = D3DSWAPEFFECT_COPY;
    // In a window the size stays 0, and Direct3D takes it from the client area; full screen keeps
    // the desktop's own size.
    if (g_Fullscreen) {
        p.BackBufferWidth = mode.Width;
        p.BackBufferHeight = mode.Height;
    }
    p.BackBufferFormat = BackBufferFormatFor(mode.Format);
    if (p.BackBufferFormat == D3DFMT_R5G6B5) {
        // The depth buffer stays on with D16 whatever the checks say; they only warn.
        p.EnableAutoDepthStencil = 1;
        p.AutoDepthStencilFormat = D3DFMT_D16;
        CheckDepthFormat(mode.Format);
    }
    p.MultiSampleType = D3DMULTISAMPLE_NONE;
    p.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
    p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    p.Flags = 0;
    return true;
}

bool CreateDirect3DDevice()
{
    if (!FillPresentParameters())
        return false;
    if (!g_d3d) {
        LogMessage("DX8", LOG_ERROR, "Direct3D driver not found");
        return false;
    }
    static const DWORD modes[3] = {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING,
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    // A device that already exists is kept: the loop doesn't run and the function succeeds.
    for (int attempt = 0; attempt < 3 && !g_device; ++attempt) {
        LogMessage("  DX8", LOG_NORMAL, "Attempt #%i to create Direct3D device", attempt);
        if (FAILED(g_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, g_hWnd, modes[attempt],
                                       &g_presentParameters, &g_device)))
            g_device = nullptr;
    }
    if (!g_device) {
        LogMessage("DX8", LOG_ERROR, "Was not able to create Direct3D8 device");
        return false;
    }
    if (FAILED(g_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &g_caps)))
        LogMessage("DX8", LOG_WARNING, "Can't get Direct3D caps");
    d3dRecreateDepthStencil();
    return true;
}

// False only without a device. A surface that can't be made is logged and left null, and the
// result is still true.
bool d3dRecreateDepthStencil()
{
    if (!g_device)
        return false;
    ReleaseDepthSurface();
    if (!g_presentParameters.EnableAutoDepthStencil) {
        LogMessage("DX8", LOG_NORMAL, "Depth&stencil surface not used");
    } else {
        IDirect3DSurface8* surface = nullptr;
        D3DSURFACE_DESC desc{};
        if (FAILED(g_device->GetDepthStencilSurface(&surface)) || FAILED(surface->GetDesc(&desc)))
            LogMessage("DX8", LOG_WARNING, "d3dRecreateDepthStencil. Can't get backbuffer surface");
        if (surface)
            surface->Release();
        if (FAILED(g_device->CreateDepthStencilSurface(desc.Width, desc.Height, D3DFMT_D16,
                                                       D3DMULTISAMPLE_NONE, &g_depthSurface))) {
            g_depthSurface = nullptr;
            LogMessage("DX8", LOG_WARNING,
                       "d3dRecreateDepthStencil. Can't create 16bit depth&stencil surface");
        }
    }
    UpdateDeviceRecord();
    return true;
}

void ReleaseDevice()
{
    // The surface belongs to the device, so it goes first; the update at the end leaves the
    // renderer with null pointers instead of stale ones.
    ReleaseDepthSurface();
    if (g_device)
        g_device->Release();
    g_device = nullptr;
    UpdateDeviceRecord();
}

// False tells the caller to skip the frame. One call makes at most one step of recovery: if lost,
// wait and return; if not reset, reset and return; if cooperating, clear the flag and draw in this
// same frame.
bool cRender::Begin()
{
    if (!g_device)
        return false;
    if (g_DeviceLost) {
        if (g_sleep)
            g_sleep(100);
        else
            SleepMilliseconds(100);
        HRESULT hr = g_device->TestCooperativeLevel();
        if (hr == D3DERR_DEVICELOST) {
            LogMessage("DX8", LOG_NORMAL, "Begin. TestCooperativeLevel return 'device lost'");
            return false;
        }
        // A lost device can't be reset, so that case is handled above. g_ForceReset asks for a
        // reset even when the test succeeds, and counts only while g_DeviceLost is set.
        if (hr == D3DERR_DEVICENOTRESET || g_ForceReset)
            return ResetDevice();
        if (FAILED(hr)) {
            LogMessage("DX8", LOG_WARNING, "Begin. TestCooperativeLevel return code: 0x%08X", hr);
            return false;
        }
        g_DeviceLost = 0;
    }
    HRESULT hr = g_device->BeginScene();
    if (FAILED(hr)) {
        LogMessage("DX8", LOG_WARNING, "Begin. BeginScene failed. Return code: 0x%08X", hr);
        return false;
    }
    return true;
}

void cRender::End()
{
    if (!g_device)
        return;
    HRESULT hr = g_device->EndScene();
    if (FAILED(hr))
        LogMessage("cRender", LOG_WARNING, "End. EndScene failed. Return code: 0x%08X", hr);
}

void cRender::SwapBuffers()
{
    if (!g_device)
        return;
    HRESULT hr = g_device->Present(nullptr, nullptr, nullptr, nullptr);
    // Setting the flag leaves the waiting and the reset to the next Begin.
    if (hr == D3DERR_DEVICELOST) {
        LogMessage("cRender", LOG_NORMAL, "SwapBuffers. Device lost");
        g_DeviceLost = 1;
    } else if (FAILED(hr)) {
        LogMessage("cRender", LOG_WARNING, "SwapBuffers. Present failed. Return code: 0x%08X", hr);
    }
}

} // namespace kiln
