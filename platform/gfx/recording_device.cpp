/*
 * Answers the Direct3D 8 start-up calls from a block of settings and writes them to a text log, so
 * that a renderer can run without drawing. CreateRecordingDirect3D hands out the factory; its
 * queries report what the settings allow, and CreateDevice then builds a device that inherits its
 * state handling from DeviceBase. Factory and device share one log pointer but hold their own
 * copies of the settings.
 */
#include <memory>

#include "platform/gfx/backends.h"
#include "platform/gfx/device_base.h"
#include "platform/gfx/gfx_internal.h"

namespace plat::gfx
{

namespace
{

// Used for both the factory's answer and the device's own base, so the two agree. Fields not set
// here stay zero.
D3DCAPS8 RecordingCaps()
{
    D3DCAPS8 caps{};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.MaxTextureWidth = caps.MaxTextureHeight = 4096;
    caps.MaxTextureBlendStages = caps.MaxSimultaneousTextures = kMaxTextureStages;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFF;
    return caps;
}

// Keeps the state and the log, draws nothing.
class RecordingDevice final : public DeviceBase
{
  public:
    RecordingDevice(CallLog* log, const RecordingConfig& config, D3DPRESENT_PARAMETERS* params)
        : DeviceBase(log, RecordingCaps()), config_(config)
    {
        // Runs in the body, when config_ is already set, so ClientSize can answer if it is called
        // from there.
        Initialise(params);
    }
    // Done here and not left to the base destructor: by then calls to the virtual methods would no
    // longer reach this class.
    ~RecordingDevice() override { ReleaseEverything(); }

  protected:
    void ClientSize(UINT* width, UINT* height) override
    {
        *width = config_.clientWidth;
        *height = config_.clientHeight;
    }
    HRESULT BackendUpload(TextureBase* texture, UINT level) override
    {
        // Only the texture's id and the level are recorded; the pixels are not read.
        Log("UploadTexture(#%d, %u)", texture->Id(), level);
        return D3D_OK;
    }

  private:
    RecordingConfig config_;
};

class RecordingDirect3D final : public IDirect3D8
{
  public:
    RecordingDirect3D() : log_(RecordingLog()), config_(RecordingSettings()) {}

    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        Add("Release(Direct3D)");
        // The count is copied because the member is gone after the delete.
        ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT GetAdapterDisplayMode(UINT, D3DDISPLAYMODE* mode) override
    {
        // Logged before the checks, so refused calls show up in the log too.
        Add("GetAdapterDisplayMode()");
        if (!mode || !config_.displayModeAvailable)
            return D3DERR_NOTAVAILABLE;
        *mode = D3DDISPLAYMODE{config_.displayWidth, config_.displayHeight, 60, config_.displayFormat};
        return D3D_OK;
    }

    HRESULT CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT adapterFormat, DWORD usage, D3DRESOURCETYPE,
                              D3DFORMAT checkFormat) override
    {
        Add(std::string("CheckDeviceFormat(") + FormatName(adapterFormat) + ", " + FormatName(checkFormat) +
            ")");
        // Only a depth-stencil request can be refused; other usages are accepted whatever the
        // format.
        if ((usage & D3DUSAGE_DEPTHSTENCIL) && !config_.depthFormatUsable)
            return D3DERR_NOTAVAILABLE;
        return D3D_OK;
    }

    HRESULT CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                   D3DFORMAT depthFormat) override
    {
        Add(std::string("CheckDepthStencilMatch(") + FormatName(adapterFormat) + ", " +
            FormatName(renderTargetFormat) + ", " + FormatName(depthFormat) + ")");
        return config_.depthFormatMatches ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS8* caps) override
    {
        Add("GetDeviceCaps()");
        if (!caps || !config_.capsAvailable)
            return D3DERR_NOTAVAILABLE;
        *caps = RecordingCaps();
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND, DWORD behaviorFlags, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override
    {
        Add(std::string("CreateDevice(") + BehaviourName(behaviorFlags) + ")");
        if (!device || !params)
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        // Asked after the pointer checks, so an invalid call does not reach it. The output is
        // already null when creation is refused.
        if (ConsumeDeviceCreationFailure())
            return D3DERR_NOTAVAILABLE;
        *device = new RecordingDevice(log_, config_, params);
        return D3D_OK;
    }

  private:
    // Private: the object goes away through Release when its count reaches zero.
    ~RecordingDirect3D() override = default;
    void Add(std::string line)
    {
        if (log_)
            log_->Add(std::move(line));
    }

    CallLog* log_;
    RecordingConfig config_;
    // Starts at one for the creator, so a single Release without AddRef deletes the object.
    ULONG refs_ = 1;
};

} // namespace

IDirect3D8* CreateRecordingDirect3D()
{
    return new RecordingDirect3D();
}

const char* BehaviourName(DWORD flags)
{
    // The first match wins: flags holding both the hardware and the mixed bit give the hardware
    // name.
    if (flags & D3DCREATE_HARDWARE_VERTEXPROCESSING)
        return "HARDWARE_VERTEXPROCESSING";
    if (flags & D3DCREATE_MIXED_VERTEXPROCESSING)
        return "MIXED_VERTEXPROCESSING";
    if (flags & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        return "SOFTWARE_VERTEXPROCESSING";
    return "?";
}

} // namespace plat::gfx
