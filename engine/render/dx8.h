#pragma once
// The Direct3D 8 layer below the renderer: the library, the Direct3D object and the device
// of the main window, made with a fallback over three vertex-processing modes, and the
// device-lost and forced-reset flags that the window procedure sets.
#include "platform/gfx/d3d8.h"

namespace kiln
{

// Set by the window procedure on resize and display change and by cRender::SwapBuffers on
// loss; cleared by cRender::Begin once the device cooperates.
extern int g_DeviceLost;
// Set by the window procedure on a restored size: the next check resets the device even
// when it cooperates.
extern int g_ForceReset;

bool LoadDirect3D();
void DX8Destroy();
bool CreateDirect3DDevice();
bool FillPresentParameters();
bool d3dRecreateDepthStencil();
void ReleaseDevice();

plat::IDirect3D8* GetDirect3D();
plat::IDirect3DDevice8* GetDirect3DDevice();
const plat::D3DPRESENT_PARAMETERS& GetPresentParameters();
plat::IDirect3DSurface8* GetExtraDepthSurface();

// cRender::Begin waits 100 ms per frame while the device is lost; tests hand in their own
// wait (null restores the real sleep).
using DeviceSleep = void (*)(unsigned milliseconds);
void SetDeviceSleep(DeviceSleep sleep);

} // namespace kiln
