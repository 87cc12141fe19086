/*
 * Implements a Direct3D 8 device whose state lives in plain members and whose drawing goes through
 * virtual back-end hooks. A call is typically logged, checked and stored, and the serial numbers
 * rise so that a back end can notice changed state. Textures keep each level's bytes in system
 * memory; unlocking a writable level sends it through UploadLevel to the back end. Textures and
 * surfaces hold a plain pointer to the device and report their own destruction, while the device
 * orphans whichever outlive it. Loss is tracked in cooperation_: clears, draws and presents stop
 * reaching the back end until Reset succeeds.
 */
#include "platform/gfx/device_base.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gfx/gfx_internal.h"

namespace plat
{

// Returns 0 for block-compressed formats, which have no whole number of bytes per pixel, and for
// formats it does not list. Callers that multiply by the result need to rule those out first, as
// LevelLayout does by testing IsBlockCompressed.
UINT FormatBytesPerPixel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_L8:
    case D3DFMT_A8:
        return 1;
    case D3DFMT_A8L8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE:
        return 2;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_D24S8:
    case D3DFMT_D32:
        return 4;
    default:
        return 0;
    }
}

bool IsBlockCompressed(D3DFORMAT format)
{
    return format == D3DFMT_DXT1 || format == D3DFMT_DXT3 || format == D3DFMT_DXT5;
}

} // namespace plat

namespace plat::gfx
{

namespace
{

// The list of formats CreateTexture accepts. It is narrower than FormatBytesPerPixel: D3DFMT_A8
// has a known size, yet is refused here. A format added here also needs a size there, or a block
// size in LevelLayout, otherwise its levels get a pitch of 0.
bool IsTextureFormat(D3DFORMAT f)
{
    switch (f) {
    case D3DFMT_L8:
    case D3DFMT_A8L8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_DXT1:
    case D3DFMT_DXT3:
    case D3DFMT_DXT5:
        return true;
    default:
        return false;
    }
}

bool IsDepthFormat(D3DFORMAT f)
{
    return f == D3DFMT_D16 || f == D3DFMT_D16_LOCKABLE || f == D3DFMT_D24S8 || f == D3DFMT_D32;
}

// Counts the levels down to 1 x 1, halving both sides and holding the shorter one at 1. For 64 x
// 16 the longer side needs six halvings, so the result is 7; for 5 x 3 the levels are 5 x 3, 2 x 1
// and 1 x 1, so it is 3.
UINT FullChainLength(UINT w, UINT h)
{
    UINT n = 1;
    while (w > 1 || h > 1) {
        // Without the clamp the shorter side would drop to 0, and later levels would have no area.
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
        ++n;
    }
    return n;
}

const char* TransformName(D3DTRANSFORMSTATETYPE kind)
{
    switch (kind) {
    case D3DTS_VIEW:
        return "VIEW";
    case D3DTS_PROJECTION:
        return "PROJECTION";
    case D3DTS_WORLD:
        return "WORLD";
    default:
        break;
    }
    static const char* const names[] = {"TEXTURE0", "TEXTURE1", "TEXTURE2", "TEXTURE3",
                                        "TEXTURE4", "TEXTURE5", "TEXTURE6", "TEXTURE7"};
    // The array order has to follow the eight consecutive texture transform values, since the
    // offset from D3DTS_TEXTURE0 is the index.
    if (kind >= D3DTS_TEXTURE0 && kind <= D3DTS_TEXTURE7)
        return names[kind - D3DTS_TEXTURE0];
    return "?";
}

const char* PrimitiveName(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return "POINTLIST";
    case D3DPT_LINELIST:
        return "LINELIST";
    case D3DPT_LINESTRIP:
        return "LINESTRIP";
    case D3DPT_TRIANGLELIST:
        return "TRIANGLELIST";
    case D3DPT_TRIANGLESTRIP:
        return "TRIANGLESTRIP";
    case D3DPT_TRIANGLEFAN:
        return "TRIANGLEFAN";
    }
    return "?";
}

const char* PoolName(D3DPOOL pool)
{
    switch (pool) {
    case D3DPOOL_DEFAULT:
        return "DEFAULT";
    case D3DPOOL_MANAGED:
        return "MANAGED";
    case D3DPOOL_SYSTEMMEM:
        return "SYSTEMMEM";
    }
    return "?";
}

} // namespace

// Like the other name helpers, this returns a static string and falls back to "?", so the result
// can go straight to a %s in the log even when the caller passed a value that will be rejected.
const char* RenderStateName(D3DRENDERSTATETYPE state)
{
    switch (state) {
    case D3DRS_ZENABLE:
        return "ZENABLE";
    case D3DRS_FILLMODE:
        return "FILLMODE";
    case D3DRS_SHADEMODE:
        return "SHADEMODE";
    case D3DRS_ZWRITEENABLE:
        return "ZWRITEENABLE";
    case D3DRS_ALPHATESTENABLE:
        return "ALPHATESTENABLE";
    case D3DRS_LASTPIXEL:
        return "LASTPIXEL";
    case D3DRS_SRCBLEND:
        return "SRCBLEND";
    case D3DRS_DESTBLEND:
        return "DESTBLEND";
    case D3DRS_CULLMODE:
        return "CULLMODE";
    case D3DRS_ZFUNC:
        return "ZFUNC";
    case D3DRS_ALPHAREF:
        return "ALPHAREF";
    case D3DRS_ALPHAFUNC:
        return "ALPHAFUNC";
    case D3DRS_DITHERENABLE:
        return "DITHERENABLE";
    case D3DRS_ALPHABLENDENABLE:
        return "ALPHABLENDENABLE";
    case D3DRS_FOGENABLE:
        return "FOGENABLE";
    case D3DRS_SPECULARENABLE:
        return "SPECULARENABLE";
    case D3DRS_TEXTUREFACTOR:
        return "TEXTUREFACTOR";
    case D3DRS_LIGHTING:
        return "LIGHTING";
    case D3DRS_AMBIENT:
        return "AMBIENT";
    case D3DRS_COLORVERTEX:
        return "COLORVERTEX";
    case D3DRS_BLENDOP:
        return "BLENDOP";
    }
    return "?";
}

const char* StageStateName(D3DTEXTURESTAGESTATETYPE state)
{
    switch (state) {
    case D3DTSS_COLOROP:
        return "COLOROP";
    case D3DTSS_COLORARG1:
        return "COLORARG1";
    case D3DTSS_COLORARG2:
        return "COLORARG2";
    case D3DTSS_ALPHAOP:
        return "ALPHAOP";
    case D3DTSS_ALPHAARG1:
        return "ALPHAARG1";
    case D3DTSS_ALPHAARG2:
        return "ALPHAARG2";
    case D3DTSS_TEXCOORDINDEX:
        return "TEXCOORDINDEX";
    case D3DTSS_ADDRESSU:
        return "ADDRESSU";
    case D3DTSS_ADDRESSV:
        return "ADDRESSV";
    case D3DTSS_BORDERCOLOR:
        return "BORDERCOLOR";
    case D3DTSS_MAGFILTER:
        return "MAGFILTER";
    case D3DTSS_MINFILTER:
        return "MINFILTER";
    case D3DTSS_MIPFILTER:
        return "MIPFILTER";
    case D3DTSS_MIPMAPLODBIAS:
        return "MIPMAPLODBIAS";
    case D3DTSS_MAXMIPLEVEL:
        return "MAXMIPLEVEL";
    case D3DTSS_MAXANISOTROPY:
        return "MAXANISOTROPY";
    case D3DTSS_TEXTURETRANSFORMFLAGS:
        return "TEXTURETRANSFORMFLAGS";
    case D3DTSS_ADDRESSW:
        return "ADDRESSW";
    }
    return "?";
}

const char* FormatName(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_UNKNOWN:
        return "UNKNOWN";
    case D3DFMT_R8G8B8:
        return "R8G8B8";
    case D3DFMT_A8R8G8B8:
        return "A8R8G8B8";
    case D3DFMT_X8R8G8B8:
        return "X8R8G8B8";
    case D3DFMT_R5G6B5:
        return "R5G6B5";
    case D3DFMT_X1R5G5B5:
        return "X1R5G5B5";
    case D3DFMT_A1R5G5B5:
        return "A1R5G5B5";
    case D3DFMT_A4R4G4B4:
        return "A4R4G4B4";
    case D3DFMT_A8:
        return "A8";
    case D3DFMT_L8:
        return "L8";
    case D3DFMT_A8L8:
        return "A8L8";
    case D3DFMT_D16_LOCKABLE:
        return "D16_LOCKABLE";
    case D3DFMT_D32:
        return "D32";
    case D3DFMT_D24S8:
        return "D24S8";
    case D3DFMT_D16:
        return "D16";
    case D3DFMT_DXT1:
        return "DXT1";
    case D3DFMT_DXT3:
        return "DXT3";
    case D3DFMT_DXT5:
        return "DXT5";
    }
    return "?";
}

// Value-initialising the matrix zeroes it, so just the diagonal has to be written.
D3DMATRIX IdentityMatrix()
{
    D3DMATRIX m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// Defines the memory layout that LockRect hands out and that BackendUpload finds in the level.
// TextureBase allocates pitch times rows bytes from it, so for compressed formats both numbers
// count blocks, not pixels.
void LevelLayout(D3DFORMAT format, UINT width, UINT height, int* pitch, UINT* rows)
{
    // Blocks cover 4 x 4 pixels and partial ones count whole. A 5 x 5 DXT1 level is (5 + 3) / 4 =
    // 2 blocks each way, giving a pitch of 16 and 2 rows. In the uncompressed branch below, 3
    // pixels of R5G6B5 take 6 bytes and are padded to a pitch of 8.
    if (IsBlockCompressed(format)) {
        UINT blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
        *pitch = int(std::max(1u, (width + 3) / 4) * blockBytes);
        *rows = std::max(1u, (height + 3) / 4);
        return;
    }
    // Rows start on four-byte boundaries, as display drivers lay them out; callers must
    // honour the pitch rather than assume rows follow each other without a gap.
    *pitch = int((width * FormatBytesPerPixel(format) + 3) & ~3u);
    *rows = height;
}

// ---------------------------------------------------------------------------------------
// Surfaces

SurfaceBase::SurfaceBase(DeviceBase* device, const D3DSURFACE_DESC& desc, bool blocksReset)
    : device_(device), desc_(desc), blocksReset_(blocksReset)
{
}

// An orphaned surface has a null device_ and skips the callback, because the device may already be
// gone by then.
SurfaceBase::~SurfaceBase()
{
    if (device_)
        device_->ForgetSurface(this);
}

ULONG SurfaceBase::Release()
{
    // The count is kept in a local because refs_ no longer exists once the object has deleted
    // itself.
    ULONG left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT SurfaceBase::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = desc_;
    return D3D_OK;
}

// ---------------------------------------------------------------------------------------
// Textures

TextureBase::TextureBase(DeviceBase* device, int id, UINT width, UINT height, UINT levels, D3DFORMAT format,
                         D3DPOOL pool)
    : device_(device), format_(format), pool_(pool), id_(id)
{
    // The level count is taken as given; CreateTexture has already clamped it to the full chain,
    // which also keeps the shifts below within the width of a UINT.
    levels_.resize(levels);
    for (UINT i = 0; i < levels; ++i) {
        TextureLevel& l = levels_[i];
        // Each side shrinks on its own and stops at 1: an 8 x 2 texture has levels of 8 x 2, 4 x
        // 1, 2 x 1 and 1 x 1.
        l.width = std::max(1u, width >> i);
        l.height = std::max(1u, height >> i);
        LevelLayout(format, l.width, l.height, &l.pitch, &l.rows);
        // The storage is sized once here and zero-filled. LockRect hands out a pointer into it, so
        // resizing it later would leave a caller with a dangling pointer.
        l.bytes.assign(size_t(l.pitch) * l.rows, 0);
    }
}

// Runs before the members are destroyed, so BackendDestroyTexture, reached through ForgetTexture,
// can still read handle and the level data.
TextureBase::~TextureBase()
{
    if (device_)
        device_->ForgetTexture(this);
}

ULONG TextureBase::Release()
{
    ULONG left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT TextureBase::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (!desc || level >= levels_.size())
        return D3DERR_INVALIDCALL;
    const TextureLevel& l = levels_[level];
    *desc = D3DSURFACE_DESC{format_, D3DRTYPE_SURFACE, 0, pool_, UINT(l.bytes.size()), D3DMULTISAMPLE_NONE,
                            l.width, l.height};
    return D3D_OK;
}

// Gives the caller a direct pointer to the system-memory copy, without involving the back end. A
// level can be locked once at a time, though different levels may be locked together. Partial
// locks are refused: rect has to be null.
HRESULT TextureBase::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (device_)
        device_->Log("LockRect(#%d, %u%s)", id_, level, (flags & D3DLOCK_READONLY) ? ", READONLY" : "");
    if (!locked || level >= levels_.size() || levels_[level].locked || rect)
        return D3DERR_INVALIDCALL;
    TextureLevel& l = levels_[level];
    l.locked = true;
    // Remembered for UnlockRect, which takes no flags of its own and uses this to decide whether
    // an upload is needed.
    l.readOnly = (flags & D3DLOCK_READONLY) != 0;
    locked->Pitch = l.pitch;
    locked->pBits = l.bytes.data();
    return D3D_OK;
}

// Ends the lock and, for a writable one, passes the whole level to the back end. The returned
// error may therefore come from the upload and not from the unlock.
HRESULT TextureBase::UnlockRect(UINT level)
{
    if (device_)
        device_->Log("UnlockRect(#%d, %u)", id_, level);
    if (level >= levels_.size() || !levels_[level].locked)
        return D3DERR_INVALIDCALL;
    TextureLevel& l = levels_[level];
    // Cleared before the upload, so a failed upload still leaves the level unlocked with its bytes
    // intact, and the caller can lock and unlock it again to retry.
    l.locked = false;
    // An orphaned texture has no device to upload to, so its unlock succeeds and changes system
    // memory alone.
    if (l.readOnly || !device_)
        return D3D_OK;
    return device_->UploadLevel(this, level);
}

// ---------------------------------------------------------------------------------------
// Device

DeviceBase::DeviceBase(CallLog* log, const D3DCAPS8& caps) : caps_(caps), log_(log) {}

DeviceBase::~DeviceBase()
{
    // The back end's destructor has already released its own objects.
    ReleaseEverything();
}

// Meant to be called from a back end's destructor while its overrides are still in force. The base
// destructor calls it again, when virtual calls reach the empty defaults; by then the stages are
// null and the sets empty, so the second pass finds nothing to do.
void DeviceBase::ReleaseEverything()
{
    // The stage references go first. Releasing one may destroy the texture, which erases itself
    // from liveTextures_ through ForgetTexture; doing that inside the next loop would invalidate
    // its iterator.
    for (auto& t : textures_) {
        if (t)
            t->Release();
        t = nullptr;
    }
    // What remains is still referenced by the application. The back end's half is destroyed now,
    // and orphaning keeps the later Release from calling into a dead device.
    for (TextureBase* t : liveTextures_) {
        BackendDestroyTexture(t);
        t->Orphan();
    }
    liveTextures_.clear();
    for (SurfaceBase* s : liveSurfaces_)
        s->Orphan();
    liveSurfaces_.clear();
}

void DeviceBase::Log(const char* format, ...)
{
    if (!log_)
        return;
    // vsnprintf cuts longer messages to 511 characters plus the terminator, so a long call is
    // logged incomplete but does not overrun the buffer.
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log_->Add(buffer);
}

// Needs a non-null params. The order matters: ResolveBackBuffer reads params_, and
// SetDefaultStates takes the viewport size from the resolved back buffer.
void DeviceBase::Initialise(D3DPRESENT_PARAMETERS* params)
{
    params_ = *params;
    ResolveBackBuffer();
    SetDefaultStates();
}

// Fills in just the dimension that is 0, and just for windowed devices. A request of 800 x 0 in a
// 640 x 480 client area becomes 800 x 480. A client area of size 0, as a minimised window can
// have, counts as 1, so the back buffer keeps an area.
void DeviceBase::ResolveBackBuffer()
{
    backBufferWidth_ = params_.BackBufferWidth;
    backBufferHeight_ = params_.BackBufferHeight;
    if (params_.Windowed && (backBufferWidth_ == 0 || backBufferHeight_ == 0)) {
        UINT w = 0, h = 0;
        ClientSize(&w, &h);
        if (backBufferWidth_ == 0)
            backBufferWidth_ = std::max(1u, w);
        if (backBufferHeight_ == 0)
            backBufferHeight_ = std::max(1u, h);
    }
}

// Puts the device into its starting state, both at creation and after a successful reset, so an
// application has to set its own states and bind its textures again after Reset. States not named
// below start at 0.
void DeviceBase::SetDefaultStates()
{
    std::fill(std::begin(renderStates_), std::end(renderStates_), 0u);
    DWORD* rs = renderStates_;
    // The depth test starts enabled only if the device was asked to make its own depth buffer, so
    // params_ has to be current before this runs.
    rs[D3DRS_ZENABLE] = params_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = 3;  // solid
    rs[D3DRS_SHADEMODE] = 2; // Gouraud
    rs[D3DRS_ZWRITEENABLE] = 1;
    rs[D3DRS_LASTPIXEL] = 1;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_LIGHTING] = 1;
    rs[D3DRS_COLORVERTEX] = 1;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    for (int s = 0; s < kMaxTextureStages; ++s) {
        DWORD* ts = stageStates_[s];
        std::fill(ts, ts + kStageStateCount, 0u);
        // Stage 0 alone starts active, modulating the texture with the current colour and taking
        // alpha from the texture; the other stages are disabled.
        ts[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage starts by reading the texture coordinate set with its own number.
        ts[D3DTSS_TEXCOORDINDEX] = DWORD(s);
        ts[D3DTSS_ADDRESSU] = ts[D3DTSS_ADDRESSV] = ts[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
        ts[D3DTSS_MAGFILTER] = ts[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        ts[D3DTSS_MAXANISOTROPY] = 1;
        ts[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        // Drops the stage's reference. If it was the last one, the texture is destroyed here and
        // the back end is told through ForgetTexture.
        if (textures_[s])
            textures_[s]->Release();
        textures_[s] = nullptr;
        textureMatrices_[s] = IdentityMatrix();
    }
    view_ = projection_ = world_ = IdentityMatrix();
    viewport_ = D3DVIEWPORT8{0, 0, backBufferWidth_, backBufferHeight_, 0.0f, 1.0f};
    material_ = D3DMATERIAL8{};
    fvf_ = 0;
    // Both serials rise because the writes above bypass the setters; without this a back end
    // comparing serials would keep using its old state.
    ++stateSerial_;
    ++transformSerial_;
}

ULONG DeviceBase::Release()
{
    Log("Release(device)");
    ULONG left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

// Polled from TestCooperativeLevel and Present, so a pending loss takes effect at one of those
// calls and not in the middle of a draw. It overrides the current state, including NotReset, and
// restarts the countdown.
void DeviceBase::CheckInjectedLoss()
{
    int checks = 0;
    if (ConsumeDeviceLoss(&checks)) {
        cooperation_ = Cooperation::Lost;
        lostChecks_ = checks;
    }
}

// Walks the device from Lost to NotReset, one step per call. With lostChecks_ at 2, two calls
// return D3DERR_DEVICELOST, and the third and later ones D3DERR_DEVICENOTRESET. Just a successful
// Reset leads back to Ok.
HRESULT DeviceBase::TestCooperativeLevel()
{
    Log("TestCooperativeLevel()");
    CheckInjectedLoss();
    switch (cooperation_) {
    case Cooperation::Ok:
        return D3D_OK;
    case Cooperation::Lost:
        if (lostChecks_ > 0) {
            --lostChecks_;
            return D3DERR_DEVICELOST;
        }
        cooperation_ = Cooperation::NotReset;
        return D3DERR_DEVICENOTRESET;
    case Cooperation::NotReset:
        return D3DERR_DEVICENOTRESET;
    }
    return D3DERR_DRIVERINTERNALERROR;
}

HRESULT DeviceBase::GetDeviceCaps(D3DCAPS8* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = caps_;
    return D3D_OK;
}

// Applies new parameters and restores the default states. Every failure after the null check
// leaves the device in NotReset, so drawing stays off until a later call succeeds. Textures stay
// in liveTextures_ with their bytes, though SetDefaultStates unbinds them from the stages.
HRESULT DeviceBase::Reset(D3DPRESENT_PARAMETERS* params)
{
    Log("Reset(%s)", params ? FormatName(params->BackBufferFormat) : "null");
    if (!params)
        return D3DERR_INVALIDCALL;
    // Resources outside the managed pool must be gone before a reset, as on the real device.
    for (SurfaceBase* s : liveSurfaces_)
        if (s->BlocksReset()) {
            cooperation_ = Cooperation::NotReset;
            return D3DERR_INVALIDCALL;
        }
    if (ConsumeResetFailure()) {
        cooperation_ = Cooperation::NotReset;
        return D3DERR_NOTAVAILABLE;
    }
    // Stored before BackendReset so the hook sees the new parameters and back buffer size. If the
    // hook fails, the new values stay, while render states and bindings keep their old contents.
    params_ = *params;
    ResolveBackBuffer();
    // A reset in the middle of a scene ends it, so the application has to call BeginScene again
    // before drawing.
    inScene_ = false;
    if (HRESULT hr = BackendReset(); FAILED(hr)) {
        cooperation_ = Cooperation::NotReset;
        return hr;
    }
    SetDefaultStates();
    cooperation_ = Cooperation::Ok;
    ++Stats().resets;
    return D3D_OK;
}

// The rectangles, window and dirty region are ignored. Lost and NotReset both give
// D3DERR_DEVICELOST here; TestCooperativeLevel is what tells them apart.
HRESULT DeviceBase::Present(const RECT*, const RECT*, HWND, const void*)
{
    Log("Present()");
    CheckInjectedLoss();
    if (cooperation_ != Cooperation::Ok)
        return D3DERR_DEVICELOST;
    ++Stats().presents;
    return BackendPresent();
}

// On every failure past the first check the caller's pointer is null. On success the caller owns
// the one reference, and liveTextures_ holds a plain pointer that does not keep the texture alive.
HRESULT DeviceBase::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool, IDirect3DTexture8** texture)
{
    Log("CreateTexture(%u, %u, %u, %s, %s)", width, height, levels, FormatName(format), PoolName(pool));
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (width == 0 || height == 0 || usage != 0 || !IsTextureFormat(format) ||
        width > caps_.MaxTextureWidth || height > caps_.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    if (ConsumeTextureCreationFailure())
        return D3DERR_OUTOFVIDEOMEMORY;
    UINT full = FullChainLength(width, height);
    // Zero levels asks for the full chain, and larger requests are cut to it. For 64 x 16, where
    // the chain has 7 levels, 0 and 10 both give 7, while 3 gives 3.
    UINT count = levels == 0 ? full : std::min(levels, full);
    auto* t = new TextureBase(this, nextTextureId_++, width, height, count, format, pool);
    // On failure the texture is not yet in liveTextures_, so BackendDestroyTexture will not run
    // for it; a hook that fails has to undo its own work.
    if (HRESULT hr = BackendCreateTexture(t); FAILED(hr)) {
        t->Orphan();
        t->Release();
        return hr;
    }
    liveTextures_.insert(t);
    ++Stats().texturesCreated;
    *texture = t;
    return D3D_OK;
}

HRESULT DeviceBase::UploadLevel(TextureBase* texture, UINT level)
{
    if (ConsumeTextureUploadFailure())
        return D3DERR_OUTOFVIDEOMEMORY;
    ++Stats().textureUploads;
    return BackendUpload(texture, level);
}

// The erase result guards the hook: the back end is told about textures that were registered, and
// about each one once.
void DeviceBase::ForgetTexture(TextureBase* texture)
{
    if (liveTextures_.erase(texture))
        BackendDestroyTexture(texture);
}

void DeviceBase::ForgetSurface(SurfaceBase* surface)
{
    liveSurfaces_.erase(surface);
}

HRESULT DeviceBase::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multiSample, IDirect3DSurface8** surface)
{
    Log("CreateDepthStencilSurface(%u, %u, %s)", width, height, FormatName(format));
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (width == 0 || height == 0 || !IsDepthFormat(format) || multiSample != D3DMULTISAMPLE_NONE)
        return D3DERR_INVALIDCALL;
    // The description is all there is to the surface; no pixel memory is allocated here and no
    // back-end hook is called.
    D3DSURFACE_DESC desc{format,
                         D3DRTYPE_SURFACE,
                         D3DUSAGE_DEPTHSTENCIL,
                         D3DPOOL_DEFAULT,
                         width * height * FormatBytesPerPixel(format),
                         multiSample,
                         width,
                         height};
    // The final true makes Reset fail for as long as this surface exists, so the application has
    // to release it first.
    auto* s = new SurfaceBase(this, desc, true);
    liveSurfaces_.insert(s);
    *surface = s;
    return D3D_OK;
}

// Builds a new surface object on each call, so two calls return different pointers, each with a
// reference the caller has to release. The size is that of the back buffer at the time of the
// call.
HRESULT DeviceBase::GetDepthStencilSurface(IDirect3DSurface8** surface)
{
    Log("GetDepthStencilSurface()");
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (!params_.EnableAutoDepthStencil)
        return D3DERR_NOTFOUND;
    D3DFORMAT f = params_.AutoDepthStencilFormat;
    D3DSURFACE_DESC desc{f,
                         D3DRTYPE_SURFACE,
                         D3DUSAGE_DEPTHSTENCIL,
                         D3DPOOL_DEFAULT,
                         backBufferWidth_ * backBufferHeight_ * FormatBytesPerPixel(f),
                         D3DMULTISAMPLE_NONE,
                         backBufferWidth_,
                         backBufferHeight_};
    // The false lets an application hold this surface across a reset, unlike one from
    // CreateDepthStencilSurface.
    auto* s = new SurfaceBase(this, desc, false);
    liveSurfaces_.insert(s);
    *surface = s;
    return D3D_OK;
}

HRESULT DeviceBase::BeginScene()
{
    Log("BeginScene()");
    if (inScene_)
        return D3DERR_INVALIDCALL;
    // Set even on a lost device, so that BeginScene and EndScene still pair up when the back end
    // is being skipped.
    inScene_ = true;
    if (Drawable())
        BackendBeginScene();
    return D3D_OK;
}

HRESULT DeviceBase::EndScene()
{
    Log("EndScene()");
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

HRESULT DeviceBase::Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z, DWORD)
{
    Log("Clear(%u, 0x%08X, 0x%08X, %g)", count, flags, color, double(z));
    if (count != 0 || rects)
        return D3DERR_INVALIDCALL; // only whole-viewport clears are modelled
    // A lost device swallows the clear and reports success, so callers learn of the loss from
    // Present or TestCooperativeLevel.
    if (Drawable())
        BackendClear(flags, color, z);
    return D3D_OK;
}

// Shared by SetTransform and GetTransform so both accept the same kinds. The pointer refers to the
// live member, and null means an unknown kind.
D3DMATRIX* DeviceBase::TransformSlot(D3DTRANSFORMSTATETYPE kind)
{
    switch (kind) {
    case D3DTS_VIEW:
        return &view_;
    case D3DTS_PROJECTION:
        return &projection_;
    case D3DTS_WORLD:
        return &world_;
    default:
        break;
    }
    if (kind >= D3DTS_TEXTURE0 && kind <= D3DTS_TEXTURE7)
        return &textureMatrices_[kind - D3DTS_TEXTURE0];
    return nullptr;
}

HRESULT DeviceBase::SetTransform(D3DTRANSFORMSTATETYPE kind, const D3DMATRIX* matrix)
{
    Log("SetTransform(%s)", TransformName(kind));
    D3DMATRIX* slot = TransformSlot(kind);
    if (!slot || !matrix)
        return D3DERR_INVALIDCALL;
    *slot = *matrix;
    ++transformSerial_;
    return D3D_OK;
}

HRESULT DeviceBase::GetTransform(D3DTRANSFORMSTATETYPE kind, D3DMATRIX* matrix)
{
    D3DMATRIX* slot = TransformSlot(kind);
    if (!slot || !matrix)
        return D3DERR_INVALIDCALL;
    *matrix = *slot;
    return D3D_OK;
}

HRESULT DeviceBase::SetViewport(const D3DVIEWPORT8* viewport)
{
    // Tested before logging, because the log line reads through the pointer.
    if (!viewport)
        return D3DERR_INVALIDCALL;
    Log("SetViewport(%u, %u, %u, %u, %g, %g)", viewport->X, viewport->Y, viewport->Width, viewport->Height,
        double(viewport->MinZ), double(viewport->MaxZ));
    if (viewport->Width == 0 || viewport->Height == 0)
        return D3DERR_INVALIDCALL;
    viewport_ = *viewport;
    ++transformSerial_;
    return D3D_OK;
}

HRESULT DeviceBase::GetViewport(D3DVIEWPORT8* viewport)
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = viewport_;
    return D3D_OK;
}

HRESULT DeviceBase::SetMaterial(const D3DMATERIAL8* material)
{
    if (!material)
        return D3DERR_INVALIDCALL;
    const D3DCOLORVALUE& e = material->Emissive;
    Log("SetMaterial(emissive %g %g %g %g, diffuse alpha %g)", double(e.r), double(e.g), double(e.b),
        double(e.a), double(material->Diffuse.a));
    material_ = *material;
    ++stateSerial_;
    return D3D_OK;
}

HRESULT DeviceBase::GetMaterial(D3DMATERIAL8* material)
{
    if (!material)
        return D3DERR_INVALIDCALL;
    *material = material_;
    return D3D_OK;
}

HRESULT DeviceBase::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    Log("SetRenderState(%s, %u)", RenderStateName(state), value);
    // Bounds the write into renderStates_. The call has been logged by now, so rejected states
    // show up in the log too.
    if (state >= DWORD(kRenderStateCount))
        return D3DERR_INVALIDCALL;
    renderStates_[state] = value;
    ++stateSerial_;
    return D3D_OK;
}

HRESULT DeviceBase::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    if (state >= DWORD(kRenderStateCount) || !value)
        return D3DERR_INVALIDCALL;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT DeviceBase::SetTexture(DWORD stage, IDirect3DTexture8* texture)
{
    // The cast is unchecked, so the texture has to be one that CreateTexture made.
    auto* t = static_cast<TextureBase*>(texture);
    if (t)
        Log("SetTexture(%u, #%d)", stage, t->Id());
    else
        Log("SetTexture(%u, null)", stage);
    if (stage >= DWORD(kMaxTextureStages))
        return D3DERR_INVALIDCALL;
    // The new reference is taken before the old one is dropped. If the same texture is bound again
    // and the stage holds its last reference, the count goes 1, 2, 1; the other order would delete
    // it and then store a dangling pointer.
    if (t)
        t->AddRef();
    if (textures_[stage])
        textures_[stage]->Release();
    textures_[stage] = t;
    ++stateSerial_;
    return D3D_OK;
}

// The caller receives its own reference and has to release it. An empty stage is not an error: it
// gives D3D_OK and a null pointer.
HRESULT DeviceBase::GetTexture(DWORD stage, IDirect3DTexture8** texture)
{
    if (stage >= DWORD(kMaxTextureStages) || !texture)
        return D3DERR_INVALIDCALL;
    *texture = textures_[stage];
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

HRESULT DeviceBase::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value)
{
    Log("SetTextureStageState(%u, %s, %u)", stage, StageStateName(state), value);
    if (stage >= DWORD(kMaxTextureStages) || state >= DWORD(kStageStateCount))
        return D3DERR_INVALIDCALL;
    stageStates_[stage][state] = value;
    ++stateSerial_;
    // This state governs how the texture matrix is used, so back ends watching the transform
    // serial have to notice it as well.
    if (state == D3DTSS_TEXTURETRANSFORMFLAGS)
        ++transformSerial_;
    return D3D_OK;
}

HRESULT DeviceBase::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value)
{
    if (stage >= DWORD(kMaxTextureStages) || state >= DWORD(kStageStateCount) || !value)
        return D3DERR_INVALIDCALL;
    *value = stageStates_[stage][state];
    return D3D_OK;
}

// Accepts any value; an unsupported vertex format is caught by VertexSize when DrawPrimitiveUP
// runs.
HRESULT DeviceBase::SetVertexShader(DWORD fvf)
{
    Log("SetVertexShader(0x%X)", fvf);
    fvf_ = fvf;
    ++stateSerial_;
    return D3D_OK;
}

HRESULT DeviceBase::GetVertexShader(DWORD* fvf)
{
    if (!fvf)
        return D3DERR_INVALIDCALL;
    *fvf = fvf_;
    return D3D_OK;
}

// Adds up the parts of the vertex that the format names. Position, normal and one two-float
// coordinate set come to 12 + 12 + 8 = 32 bytes. Positions other than plain XYZ, such as
// pretransformed ones, give 0.
UINT DeviceBase::VertexSize(DWORD fvf)
{
    if ((fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ)
        return 0;
    UINT size = 12;
    if (fvf & D3DFVF_NORMAL)
        size += 12;
    if (fvf & D3DFVF_DIFFUSE)
        size += 4;
    if (fvf & D3DFVF_SPECULAR)
        size += 4;
    UINT sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (sets > 8)
        return 0;
    // Indexed by the two-bit size code each coordinate set has from bit 16 upwards. The codes do
    // not run in order of size: 0 means two floats and 3 means one.
    static const UINT floats[4] = {2, 3, 4, 1};
    for (UINT i = 0; i < sets; ++i)
        size += 4 * floats[(fvf >> (16 + 2 * i)) & 3];
    return size;
}

// Turns a primitive count into vertices: 10 triangles take 30 as a list but 12 as a strip or fan,
// where each one after the first adds a single vertex. An unknown type gives 0, which
// DrawPrimitiveUP rejects.
UINT DeviceBase::VertexCount(D3DPRIMITIVETYPE type, UINT n)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return n;
    case D3DPT_LINELIST:
        return n * 2;
    case D3DPT_LINESTRIP:
        return n + 1;
    case D3DPT_TRIANGLELIST:
        return n * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return n + 2;
    }
    return 0;
}

// The stride may exceed the size of the vertex format, leaving room for data the device skips, but
// may not be smaller.
HRESULT DeviceBase::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                    UINT stride)
{
    Log("DrawPrimitiveUP(%s, %u, %u)", PrimitiveName(type), primitiveCount, stride);
    UINT size = VertexSize(fvf_);
    if (!inScene_ || !vertices || primitiveCount == 0 || size == 0 || stride < size ||
        VertexCount(type, primitiveCount) == 0)
        return D3DERR_INVALIDCALL;
    // Checked after the arguments, so a wrong call fails on a lost device too, while a valid one
    // succeeds without drawing or being counted.
    if (!Drawable())
        return D3D_OK;
    ++Stats().drawCalls;
    return BackendDraw(type, primitiveCount, vertices, stride);
}

} // namespace plat::gfx
