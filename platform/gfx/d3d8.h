/*
 * Declares the types and abstract classes that let rendering code run without the system's own
 * Direct3D headers. Control starts at LoadGraphicsLibrary, whose handle goes to
 * GetDirect3DCreate8. The function pointer it returns yields an IDirect3D8, and CreateDevice on
 * that yields the IDirect3DDevice8 that takes state, makes textures and draws. States travel as an
 * enum key with a plain DWORD value, so one pair of calls serves many settings. Results come back
 * as signed codes, with objects and records handed out through pointer arguments. Objects are
 * reference counted and are given up with Release.
 */
#pragma once
// The Direct3D 8 interface the renderer was written against, declared by this project: the
// result codes, formats, states and records it uses, the "Direct3D object" and the device.
// Two back ends implement it: OpenGL through the SDL window (the real one) and a recording
// device for tests (platform/gfx/recording_device.h).
#include <cstdint>

namespace plat
{

// Left incomplete here, so code using this header can pass a window along but cannot look inside
// it.
struct NativeWindow;
using HWND = NativeWindow*;
struct RECT;

using HRESULT = int32_t;
using DWORD = uint32_t;
using UINT = unsigned;
using ULONG = uint32_t;
using BOOL = int;
using D3DCOLOR = uint32_t;

// Success is 0, so a bare truth test on a result reads backwards. The sign decides: D3D_OK gives
// false here, while D3DERR_DEVICELOST has its top bit set, turns negative as an int32_t and gives
// true.
inline constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}
// The exact opposite of FAILED; a positive code counts as success too, which a comparison with
// D3D_OK would miss.
inline constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}

// The value a caller hands to the entry point as sdkVersion.
inline constexpr UINT D3D_SDK_VERSION = 220;
inline constexpr UINT D3DADAPTER_DEFAULT = 0;

// Result codes.
inline constexpr HRESULT D3D_OK = 0;
inline constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = HRESULT(0x88760818u);
inline constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = HRESULT(0x88760819u);
inline constexpr HRESULT D3DERR_DRIVERINTERNALERROR = HRESULT(0x88760827u);
inline constexpr HRESULT D3DERR_NOTFOUND = HRESULT(0x88760866u);
inline constexpr HRESULT D3DERR_MOREDATA = HRESULT(0x88760867u);
// In Direct3D's device-loss protocol this means the device cannot be restored yet, so the caller
// waits and asks TestCooperativeLevel again.
inline constexpr HRESULT D3DERR_DEVICELOST = HRESULT(0x88760868u);
// The next stage after a loss: the device can be restored now, and Reset is the call that does it.
inline constexpr HRESULT D3DERR_DEVICENOTRESET = HRESULT(0x88760869u);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = HRESULT(0x8876086Au);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = HRESULT(0x8876017Cu);
inline constexpr HRESULT D3DERR_INVALIDDEVICE = HRESULT(0x8876086Bu);
inline constexpr HRESULT D3DERR_INVALIDCALL = HRESULT(0x8876086Cu);
// Has 0x8007 in its upper half where the D3DERR codes have 0x8876, so a test for that Direct3D
// prefix does not catch it.
inline constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);

// Packs four characters with the first in the lowest byte: 'D', 'X', 'T', '1' gives 0x31545844.
// The casts through uint8_t keep a negative char from spreading sign bits over the other bytes. It
// must stay constexpr and above D3DFORMAT, whose DXT values are computed with it.
inline constexpr uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

// Uncompressed colour names list channels from the highest bit down, so an A8R8G8B8 pixel lies in
// little-endian memory as blue, green, red, alpha. The DXT values are character codes far above
// the rest, so a small table indexed by format would not hold them.
enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_A8 = 28,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_D16_LOCKABLE = 70,
    D3DFMT_D32 = 71,
    D3DFMT_D24S8 = 75,
    D3DFMT_D16 = 80,
    D3DFMT_DXT1 = MakeFourCC('D', 'X', 'T', '1'),
    D3DFMT_DXT3 = MakeFourCC('D', 'X', 'T', '3'),
    D3DFMT_DXT5 = MakeFourCC('D', 'X', 'T', '5'),
};

enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3 };

enum D3DRESOURCETYPE : uint32_t {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_VOLUME = 2,
    D3DRTYPE_TEXTURE = 3,
};

enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };

enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };

// With DISCARD, Direct3D leaves the back buffer's contents undefined after Present, so a frame
// cannot build on the previous one.
enum D3DSWAPEFFECT : uint32_t {
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
    D3DSWAPEFFECT_COPY_VSYNC = 4,
};

// Usage flags.
inline constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
inline constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;

// Behaviour flags of CreateDevice.
inline constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
// The three vertex-processing flags are alternatives: a device is created with one of them.
inline constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

inline constexpr UINT D3DPRESENT_RATE_DEFAULT = 0;
inline constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr UINT D3DPRESENT_INTERVAL_ONE = 1;
// Sets the top bit, so it needs an unsigned type; the value does not fit in a signed 32-bit
// integer.
inline constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Clear flags, lock flags.
inline constexpr DWORD D3DCLEAR_TARGET = 0x1;
inline constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
// Clear flags combine with OR: target, depth and stencil together are 7. Direct3D rejects a
// stencil clear when the depth format has no stencil bits, as with D3DFMT_D16.
inline constexpr DWORD D3DCLEAR_STENCIL = 0x4;
inline constexpr DWORD D3DLOCK_READONLY = 0x10;

enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_LASTPIXEL = 16,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_COLORVERTEX = 141,
    D3DRS_BLENDOP = 171,
};
// Larger than the highest state above, 171, so an array of this size can be indexed directly by
// state value, with unused gaps.
inline constexpr int kRenderStateCount = 256;

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_BORDERCOLOR = 15,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
    // Direct3D takes this value as the bits of a float inside the DWORD: a bias of -0.5 is passed
    // as 0xBF000000. An ordinary numeric conversion would lose it.
    D3DTSS_MIPMAPLODBIAS = 19,
    D3DTSS_MAXMIPLEVEL = 20,
    D3DTSS_MAXANISOTROPY = 21,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    D3DTSS_ADDRESSW = 25,
};
// Covers the highest stage state above, 25, so the enum value can serve as an array index.
inline constexpr int kStageStateCount = 32;
inline constexpr int kMaxTextureStages = 8;

enum D3DTEXTUREOP : uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDTEXTUREALPHAPM = 15,
    D3DTOP_BLENDCURRENTALPHA = 16,
    D3DTOP_DOTPRODUCT3 = 24,
};

// Texture-stage arguments and their modifiers.
inline constexpr DWORD D3DTA_SELECTMASK = 0x0F;
inline constexpr DWORD D3DTA_DIFFUSE = 0;
inline constexpr DWORD D3DTA_CURRENT = 1;
inline constexpr DWORD D3DTA_TEXTURE = 2;
// Reads the constant colour set through D3DRS_TEXTUREFACTOR.
inline constexpr DWORD D3DTA_TFACTOR = 3;
inline constexpr DWORD D3DTA_SPECULAR = 4;
inline constexpr DWORD D3DTA_TEMP = 5;
// Modifiers sit above the four selector bits and are ORed on: an inverted texture argument is
// 0x12, and masking with D3DTA_SELECTMASK gives back 2. Comparing the unmasked value with
// D3DTA_TEXTURE would fail.
inline constexpr DWORD D3DTA_COMPLEMENT = 0x10;
inline constexpr DWORD D3DTA_ALPHAREPLICATE = 0x20;

enum D3DTEXTUREFILTERTYPE : uint32_t {
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
    D3DTEXF_ANISOTROPIC = 3,
};

enum D3DTEXTUREADDRESS : uint32_t {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
};

// PROJECTED is a flag added to a count: COUNT3 with PROJECTED is 259, and the last of the three
// coordinates then divides the others. Code reading the count has to strip the flag first.
enum D3DTEXTURETRANSFORMFLAGS : uint32_t {
    D3DTTFF_DISABLE = 0,
    D3DTTFF_COUNT1 = 1,
    D3DTTFF_COUNT2 = 2,
    D3DTTFF_COUNT3 = 3,
    D3DTTFF_COUNT4 = 4,
    D3DTTFF_PROJECTED = 256,
};

enum D3DBLEND : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
    D3DBLEND_BOTHSRCALPHA = 12,
    D3DBLEND_BOTHINVSRCALPHA = 13,
};

enum D3DBLENDOP : uint32_t { D3DBLENDOP_ADD = 1 };

enum D3DCMPFUNC : uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

// Names the winding that is thrown away, not the one that is kept.
enum D3DCULL : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };

enum D3DZBUFFERTYPE : uint32_t { D3DZB_FALSE = 0, D3DZB_TRUE = 1 };

// Texture matrices are consecutive, so stage n uses 16 + n: stage 5 is 21, and the eight values
// match kMaxTextureStages. WORLD lies far outside that run, so an array sized for the others
// cannot be indexed with it.
enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE7 = 23,
    D3DTS_WORLD = 256,
};

// Draw calls count primitives, so the vertex count depends on the type: n triangles take 3n
// vertices as a list but n + 2 as a strip or fan. Two triangles therefore read 6 or 4 vertices.
enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Flexible vertex format bits.
inline constexpr DWORD D3DFVF_XYZ = 0x002;
inline constexpr DWORD D3DFVF_NORMAL = 0x010;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x040;
inline constexpr DWORD D3DFVF_SPECULAR = 0x080;
inline constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xF00;
// Shifts the masked count down to a number: 0x142, which is XYZ, DIFFUSE and TEX1, gives 0x100
// after the mask and 1 after the shift.
inline constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
inline constexpr DWORD D3DFVF_TEX1 = 0x100;
// The position bits form a code rather than separate flags, so mask first and compare the result
// with D3DFVF_XYZ.
inline constexpr DWORD D3DFVF_POSITION_MASK = 0x00E;
// Size code of texture-coordinate set `index`: 0 two floats, 1 three, 2 four, 3 one.
inline constexpr DWORD D3DFVF_TEXCOORDSIZE1(int index)
{
    // Each set owns two bits from bit 16 up: index 0 gives 0x30000 and index 1 gives 0xC0000.
    // Indices run from 0 to 7; 8 would shift by 32, which is undefined for a 32-bit value.
    return 3u << (index * 2 + 16);
}
inline constexpr DWORD D3DFVF_TEXCOORDSIZE2(int)
{
    // Two floats is code 0, so the index makes no difference and a format that names no size gets
    // two floats per set.
    return 0;
}
inline constexpr DWORD D3DFVF_TEXCOORDSIZE3(int index)
{
    return 1u << (index * 2 + 16);
}
inline constexpr DWORD D3DFVF_TEXCOORDSIZE4(int index)
{
    return 2u << (index * 2 + 16);
}

// Direct3D multiplies row vectors from the left, so a translation sits in m[3][0] to m[3][2].
struct D3DMATRIX {
    float m[4][4];
};

struct D3DCOLORVALUE {
    float r, g, b, a;
};

struct D3DMATERIAL8 {
    D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
    float Power;
};

struct D3DVIEWPORT8 {
    DWORD X, Y, Width, Height;
    float MinZ, MaxZ;
};

struct D3DDISPLAYMODE {
    UINT Width, Height, RefreshRate;
    D3DFORMAT Format;
};

// Used both to create a device and to Reset it. Both calls take a non-const pointer, so an
// implementation may write to the record.
struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    UINT Width, Height;
};

// Pitch is the distance in bytes between rows and can exceed the width times the pixel size, so
// step by Pitch. For DXT formats a row is a row of 4x4 blocks: a DXT1 level 64 pixels wide has 16
// blocks of 8 bytes, 128 in all. The pointer is good until UnlockRect.
struct D3DLOCKED_RECT {
    int Pitch;
    void* pBits;
};

// The capabilities the engine may look at; the rest of the record is not modelled.
struct D3DCAPS8 {
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD DevCaps;
    DWORD TextureOpCaps;
    DWORD MaxTextureWidth, MaxTextureHeight;
    DWORD MaxTextureBlendStages;
    // How many textures can be bound at once, which may be less than the number of blend stages.
    DWORD MaxSimultaneousTextures;
    DWORD MaxPrimitiveCount;
    DWORD MaxVertexIndex;
};

// Reference counting as the Direct3D objects do it: the last Release deletes.
class IUnknownLike
{
  public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    // Protected, so deleting through an IUnknownLike pointer does not compile. The derived
    // interfaces get public implicit destructors, so with those the compiler does not enforce
    // using Release.
    virtual ~IUnknownLike() = default;
};

class IDirect3DSurface8 : public IUnknownLike
{
  public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
};

class IDirect3DTexture8 : public IUnknownLike
{
  public:
    virtual DWORD GetLevelCount() = 0;
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

class IDirect3DDevice8 : public IUnknownLike
{
  public:
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;
    // Direct3D requires resources in D3DPOOL_DEFAULT to be released before this call; those in
    // D3DPOOL_MANAGED survive it.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow,
                            const void* dirtyRegion) = 0;
    // In Direct3D a levels value of 0 asks for the full mipmap chain: 64x64 gives 7 levels, down
    // to 1x1.
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool, IDirect3DTexture8** texture) = 0;
    virtual HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multiSample,
                                              IDirect3DSurface8** surface) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // By Direct3D convention a count of 0 with null rects clears the whole viewport.
    virtual HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE kind, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE kind, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL8* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL8* material) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) = 0;
    // By Direct3D convention the texture handed out carries a new reference, which the caller must
    // Release.
    virtual HRESULT GetTexture(DWORD stage, IDirect3DTexture8** texture) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) = 0;
    // Direct3D 8 selects a fixed-function vertex format by passing its FVF code here.
    virtual HRESULT SetVertexShader(DWORD fvf) = 0;
    virtual HRESULT GetVertexShader(DWORD* fvf) = 0;
    // Takes vertices straight from the caller's memory, with no vertex buffer. The stride must
    // suit the format last given to SetVertexShader: 0x142 is 12 bytes of position, 4 of colour
    // and 8 of texture coordinates, 24 in all.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                    UINT stride) = 0;
};

class IDirect3D8 : public IUnknownLike
{
  public:
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    // The answer is a result code, so test it with SUCCEEDED; a supported format returns D3D_OK,
    // which is 0 and reads as false.
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) = 0;
    virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) = 0;
};

// The run-time library the Direct3D object comes from. "d3d8.dll" names the graphics layer;
// its one entry point is "Direct3DCreate8".
struct GraphicsLibrary;
using HMODULE = GraphicsLibrary*;
using PFN_DIRECT3DCREATE8 = IDirect3D8* (*)(UINT sdkVersion);

HMODULE LoadGraphicsLibrary(const char* fileName);
PFN_DIRECT3DCREATE8 GetDirect3DCreate8(HMODULE library, const char* procName);
void FreeGraphicsLibrary(HMODULE library);

// Bytes per pixel of an uncompressed format, 0 for a compressed or unknown one.
UINT FormatBytesPerPixel(D3DFORMAT format);
// Separates the two cases for which FormatBytesPerPixel returns 0, so check this before treating a
// 0 there as an unknown format.
bool IsBlockCompressed(D3DFORMAT format);

} // namespace plat
