#pragma once
// What both back ends share: the device's state as Direct3D keeps it (render and stage
// states, transforms, viewport, material, bound textures, vertex format), the lost / not
// reset cycle, managed textures with their system-memory copy (which is why they survive a
// reset) and depth surfaces. A back end draws, clears, presents and uploads through the
// hooks at the end.
#include <cstdarg>
#include <set>
#include <vector>

#include "platform/gfx/call_log.h"
#include "platform/gfx/d3d8.h"

namespace plat::gfx
{

class DeviceBase;

class SurfaceBase : public IDirect3DSurface8
{
  public:
    SurfaceBase(DeviceBase* device, const D3DSURFACE_DESC& desc, bool blocksReset);
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;

    void Orphan() { device_ = nullptr; }
    bool BlocksReset() const { return blocksReset_; }

  private:
    ~SurfaceBase() override;

    DeviceBase* device_;
    D3DSURFACE_DESC desc_;
    bool blocksReset_;
    ULONG refs_ = 1;
};

struct TextureLevel {
    UINT width = 0, height = 0;
    int pitch = 0; // bytes from one row (of blocks, for compressed formats) to the next
    UINT rows = 0; // rows of pixels, or of 4 x 4 blocks
    std::vector<uint8_t> bytes;
    bool locked = false;
    bool readOnly = false;
};

class TextureBase : public IDirect3DTexture8
{
  public:
    TextureBase(DeviceBase* device, int id, UINT width, UINT height, UINT levels, D3DFORMAT format,
                D3DPOOL pool);
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override;
    DWORD GetLevelCount() override { return DWORD(levels_.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    void Orphan() { device_ = nullptr; }
    D3DFORMAT Format() const { return format_; }
    D3DPOOL Pool() const { return pool_; }
    UINT Width() const { return levels_.empty() ? 0 : levels_[0].width; }
    UINT Height() const { return levels_.empty() ? 0 : levels_[0].height; }
    const std::vector<TextureLevel>& Levels() const { return levels_; }
    int Id() const { return id_; }

    // The back end's own name for the texture and the sampler settings it last gave it.
    uintptr_t handle = 0;
    DWORD appliedSampler[5] = {~0u, ~0u, ~0u, ~0u, ~0u};

  private:
    ~TextureBase() override;

    DeviceBase* device_;
    D3DFORMAT format_;
    D3DPOOL pool_;
    std::vector<TextureLevel> levels_;
    ULONG refs_ = 1;
    int id_;
};

class DeviceBase : public IDirect3DDevice8
{
  public:
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override;

    HRESULT TestCooperativeLevel() override;
    HRESULT GetDeviceCaps(D3DCAPS8* caps) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow, const void* dirtyRegion) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) override;
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, IDirect3DSurface8** surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE kind, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE kind, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL8* material) override;
    HRESULT GetMaterial(D3DMATERIAL8* material) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
    HRESULT GetTexture(DWORD stage, IDirect3DTexture8** texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) override;
    HRESULT SetVertexShader(DWORD fvf) override;
    HRESULT GetVertexShader(DWORD* fvf) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                            UINT stride) override;

    // Called by textures and surfaces.
    HRESULT UploadLevel(TextureBase* texture, UINT level);
    void ForgetTexture(TextureBase* texture);
    void ForgetSurface(SurfaceBase* surface);
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Bytes a vertex of the format takes, 0 for a format the back ends cannot draw.
    static UINT VertexSize(DWORD fvf);
    static UINT VertexCount(D3DPRIMITIVETYPE type, UINT primitiveCount);

  protected:
    enum class Cooperation { Ok, Lost, NotReset };

    DeviceBase(CallLog* log, const D3DCAPS8& caps);
    ~DeviceBase() override;

    // Takes the creation parameters once the back end knows its back buffer.
    void Initialise(D3DPRESENT_PARAMETERS* params);
    void SetDefaultStates();
    // Drops the back end's own objects while the device still holds its textures.
    void ReleaseEverything();

    // A windowed back buffer of size 0 takes the window's client size.
    virtual void ClientSize(UINT* width, UINT* height) = 0;
    virtual HRESULT BackendCreateTexture(TextureBase*) { return D3D_OK; }
    virtual HRESULT BackendUpload(TextureBase*, UINT) { return D3D_OK; }
    virtual void BackendDestroyTexture(TextureBase*) {}
    virtual void BackendBeginScene() {}
    virtual void BackendClear(DWORD, D3DCOLOR, float) {}
    virtual HRESULT BackendDraw(D3DPRIMITIVETYPE, UINT, const void*, UINT) { return D3D_OK; }
    virtual HRESULT BackendPresent() { return D3D_OK; }
    virtual HRESULT BackendReset() { return D3D_OK; }

    DWORD renderStates_[kRenderStateCount] = {};
    DWORD stageStates_[kMaxTextureStages][kStageStateCount] = {};
    TextureBase* textures_[kMaxTextureStages] = {};
    D3DMATRIX view_{}, projection_{}, world_{};
    D3DMATRIX textureMatrices_[kMaxTextureStages] = {};
    D3DVIEWPORT8 viewport_{};
    D3DMATERIAL8 material_{};
    DWORD fvf_ = 0;
    D3DPRESENT_PARAMETERS params_{};
    D3DCAPS8 caps_{};
    UINT backBufferWidth_ = 0, backBufferHeight_ = 0;
    bool inScene_ = false;
    Cooperation cooperation_ = Cooperation::Ok;
    int lostChecks_ = 0;
    // Raised on every state change, so a back end can tell when to look again.
    uint64_t stateSerial_ = 1;
    uint64_t transformSerial_ = 1;

  private:
    D3DMATRIX* TransformSlot(D3DTRANSFORMSTATETYPE kind);
    void CheckInjectedLoss();
    bool Drawable() const { return cooperation_ == Cooperation::Ok; }

    void ResolveBackBuffer();

    CallLog* log_;
    ULONG refs_ = 1;
    int nextTextureId_ = 1;
    std::set<TextureBase*> liveTextures_;
    std::set<SurfaceBase*> liveSurfaces_;
};

const char* RenderStateName(D3DRENDERSTATETYPE state);
const char* StageStateName(D3DTEXTURESTAGESTATETYPE state);
const char* FormatName(D3DFORMAT format);
D3DMATRIX IdentityMatrix();

// Size of one level of a texture in the format: pitch and number of rows (of blocks for
// the compressed formats).
void LevelLayout(D3DFORMAT format, UINT width, UINT height, int* pitch, UINT* rows);

} // namespace plat::gfx
