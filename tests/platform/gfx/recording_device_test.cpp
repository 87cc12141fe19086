// The device behaviour both back ends share, seen through the recording back end: texture
// levels and their pitch, uploads, resets and objects that outlive their device.
#include <gtest/gtest.h>

#include "platform/gfx/call_log.h"
#include "platform/gfx/d3d8.h"
#include "platform/gfx/gfx_control.h"

namespace
{

using namespace plat;

// Each test gets its own device on the recording back end. The fault switches and the choice of
// back end are set through free functions and are not members of the fixture, so SetUp and
// TearDown both put them into a known state; otherwise one test's injected failure could reach the
// next.
class RecordingDeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ClearGraphicsFaults();
        UseRecordingGraphics(&log);
        library = LoadGraphicsLibrary("d3d8.dll");
        ASSERT_NE(library, nullptr);
        d3d = GetDirect3DCreate8(library, "Direct3DCreate8")(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        params.Windowed = 1;
        params.BackBufferFormat = D3DFMT_A8R8G8B8;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                                    &device),
                  D3D_OK);
        // Zeroed after the device exists, so the exact counts in the tests, such as one upload or
        // one draw, hold only what the test itself did.
        ResetGraphicsStats();
        log.Clear();
    }
    void TearDown() override
    {
        // Null when a test has already released the device itself, or when SetUp stopped at a
        // failed assertion, since TearDown still runs then.
        if (device)
            device->Release();
        d3d->Release();
        FreeGraphicsLibrary(library);
        // Switched back before the fixture is destroyed, as the recording back end was given a
        // pointer to its log.
        UseOpenGLGraphics();
        ClearGraphicsFaults();
    }

    // The caller owns the returned reference and must release it. EXPECT is used because ASSERT
    // returns without a value and so cannot stand in a function that returns one.
    IDirect3DTexture8* Texture(UINT w, UINT h, UINT levels, D3DFORMAT format)
    {
        IDirect3DTexture8* t = nullptr;
        EXPECT_EQ(device->CreateTexture(w, h, levels, 0, format, D3DPOOL_MANAGED, &t), D3D_OK);
        return t;
    }

    CallLog log;
    HMODULE library = nullptr;
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
};

TEST_F(RecordingDeviceTest, LevelsHaveFullChainsAndRowsOnFourByteBoundaries)
{
    // Pitch is the row size rounded up to four bytes: five A8L8 texels take 10 bytes and become
    // 12, three R5G6B5 texels take 6 and become 8. Block formats count blocks of four texels
    // instead, so a DXT1 row 5 wide needs two blocks of 8 bytes, which is 16.
    struct Case {
        UINT w, h;
        D3DFORMAT format;
        int pitch;
    };
    const Case cases[] = {
        {3, 2, D3DFMT_L8, 4},        {5, 1, D3DFMT_A8L8, 12}, {3, 3, D3DFMT_R5G6B5, 8},
        {7, 2, D3DFMT_A8R8G8B8, 28}, {5, 5, D3DFMT_DXT1, 16}, {4, 4, D3DFMT_DXT5, 16},
    };
    for (const Case& c : cases) {
        IDirect3DTexture8* t = Texture(c.w, c.h, 1, c.format);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), D3D_OK);
        EXPECT_EQ(locked.Pitch, c.pitch) << c.w << "x" << c.h << " " << c.format;
        t->UnlockRect(0);
        t->Release();
    }
    // Zero levels asks for the full chain. The width runs 64, 32, 16, 8, 4, 2, 1, which gives
    // seven levels; the height reaches 1 at level 4 and stays there.
    IDirect3DTexture8* chain = Texture(64, 16, 0, D3DFMT_A8R8G8B8);
    EXPECT_EQ(chain->GetLevelCount(), 7u);
    D3DSURFACE_DESC last{};
    chain->GetLevelDesc(6, &last);
    EXPECT_EQ(last.Width, 1u);
    EXPECT_EQ(last.Height, 1u);
    chain->Release();
}

TEST_F(RecordingDeviceTest, WrittenLevelsAreUploadedAndReadOnlyLocksAreNot)
{
    IDirect3DTexture8* t = Texture(4, 4, 1, D3DFMT_A8R8G8B8);
    D3DLOCKED_RECT locked{};
    t->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    t->UnlockRect(0);
    EXPECT_EQ(GetGraphicsStats().textureUploads, 0u);
    t->LockRect(0, &locked, nullptr, 0);
    // The refused second lock must leave the first one intact: the unlock below still succeeds and
    // uploads once.
    EXPECT_EQ(t->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL); // already locked
    EXPECT_EQ(t->UnlockRect(0), D3D_OK);
    EXPECT_EQ(GetGraphicsStats().textureUploads, 1u);
    EXPECT_TRUE(log.Contains("UploadTexture(#1, 0)"));

    // The upload happens in UnlockRect, so that is the call that returns the injected failure,
    // while the lock before it goes through.
    FailTextureUploads(1);
    t->LockRect(0, &locked, nullptr, 0);
    EXPECT_EQ(t->UnlockRect(0), D3DERR_OUTOFVIDEOMEMORY);
    t->Release();
}

TEST_F(RecordingDeviceTest, UnsupportedTexturesAreRefused)
{
    IDirect3DTexture8* t = nullptr;
    EXPECT_EQ(device->CreateTexture(0, 4, 1, 0, D3DFMT_L8, D3DPOOL_MANAGED, &t), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &t), D3DERR_INVALIDCALL);
    FailTextureCreations(1);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_L8, D3DPOOL_MANAGED, &t), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(t, nullptr);
}

TEST_F(RecordingDeviceTest, ResetIsRefusedWhileADepthSurfaceLivesAndRestoresDefaults)
{
    IDirect3DSurface8* depth = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(64, 64, D3DFMT_D16, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
    // A refused reset also changes the device's state: it reports DEVICENOTRESET until a later
    // Reset succeeds.
    EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    depth->Release();
    // Moved off its default first, so that reading 1 after the reset proves the state was
    // restored.
    device->SetRenderState(D3DRS_LIGHTING, 0);
    EXPECT_EQ(device->Reset(&params), D3D_OK);
    DWORD lighting = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, 1u);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(RecordingDeviceTest, TexturesAndSurfacesOutliveTheirDeviceHarmlessly)
{
    IDirect3DTexture8* t = Texture(4, 4, 1, D3DFMT_L8);
    // Bound to a stage on purpose: the texture's final Release returning 0 shows that the dead
    // device left no reference behind.
    device->SetTexture(0, t);
    IDirect3DSurface8* depth = nullptr;
    device->CreateDepthStencilSurface(4, 4, D3DFMT_D16, D3DMULTISAMPLE_NONE, &depth);
    device->Release();
    device = nullptr;
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(t->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(t->UnlockRect(0), D3D_OK);
    EXPECT_EQ(t->Release(), 0u);
    EXPECT_EQ(depth->Release(), 0u);
}

TEST_F(RecordingDeviceTest, DrawsNeedASceneAndAFormatTheyCanRead)
{
    // Eighteen floats are 72 bytes, one triangle of 24-byte vertices: 12 for the position, 4 for
    // the colour and 8 for one pair of texture coordinates. That is why a stride of 20 is refused
    // below.
    float v[18] = {};
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 24), D3DERR_INVALIDCALL); // no scene
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 24), D3DERR_INVALIDCALL); // no format
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 20), D3DERR_INVALIDCALL); // stride too small
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 24), D3D_OK);
    InjectDeviceLoss(0);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 24), D3D_OK); // dropped while lost
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    // Only the one accepted draw is counted; neither the refused ones nor the one dropped during
    // the loss adds to it, although the dropped one returned D3D_OK.
    EXPECT_EQ(GetGraphicsStats().drawCalls, 1u);
}

TEST(GraphicsLibraryTest, OnlyTheDirect3DLibraryAndItsEntryPointExist)
{
    UseRecordingGraphics(nullptr);
    EXPECT_EQ(LoadGraphicsLibrary("opengl32.dll"), nullptr);
    HMODULE library = LoadGraphicsLibrary("d3d8.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetDirect3DCreate8(library, "Direct3DCreate9"), nullptr);
    PFN_DIRECT3DCREATE8 create = GetDirect3DCreate8(library, "Direct3DCreate8");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create(120), nullptr); // another SDK version
    // Affects new loads although a library is already held. It is not tied to a fixture here, so
    // the test has to switch it off again itself.
    SetGraphicsLibraryRefused(true);
    EXPECT_EQ(LoadGraphicsLibrary("d3d8.dll"), nullptr);
    SetGraphicsLibraryRefused(false);
    FreeGraphicsLibrary(library);
    UseOpenGLGraphics();
}

} // namespace
