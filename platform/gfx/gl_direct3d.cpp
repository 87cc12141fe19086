#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include "platform/gfx/backends.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gl_device.h"
#include "platform/window/sdl_window.h"

namespace plat::gfx
{

namespace
{

D3DCAPS8 BaseCaps(int maxTextureSize, int stages)
{
    D3DCAPS8 caps{};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.MaxTextureWidth = caps.MaxTextureHeight = DWORD(maxTextureSize);
    caps.MaxTextureBlendStages = caps.MaxSimultaneousTextures = DWORD(stages);
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFF;
    return caps;
}

bool VersionAtLeast(int wantMajor, int wantMinor)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return false;
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

bool SoftwareRenderer()
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer)
        return true;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(renderer, name))
            return true;
    return false;
}

// Mesa's software rasterizer bins every frame into some megabytes of heap blocks and frees
// them once the frame is drawn; with glibc's default trim threshold the top of the heap then
// goes back to the kernel and the next frame faults every page of it in again, which was
// half of the drawing thread's time. Keeping up to this much free heap spares that.
constexpr int kSoftwareHeapKept = 64 << 20;
// Setting the trim threshold ends glibc's own raising of the size above which a block gets
// pages of its own; fixed at the most that raising reaches, large pictures and sounds are not
// mapped and unmapped afresh each time either.
constexpr int kOwnPagesAbove = 32 << 20;

void KeepHeapForSoftwareRasterizer()
{
    if (!SoftwareRenderer())
        return;
    mallopt(M_TRIM_THRESHOLD, kSoftwareHeapKept);
    mallopt(M_MMAP_THRESHOLD, kOwnPagesAbove);
}

GlContextInfo ReadContextInfo()
{
    GlContextInfo info;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &info.textureUnits);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
    info.s3tc = SDL_GL_ExtensionSupported("GL_EXT_texture_compression_s3tc");
    info.bgraColours = VersionAtLeast(3, 2) || SDL_GL_ExtensionSupported("GL_ARB_vertex_array_bgra") ||
                       SDL_GL_ExtensionSupported("GL_EXT_vertex_array_bgra");
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    info.depthBuffer = depthBits > 0;
    return info;
}

// The three vertex-processing modes become three ways of asking for a context: hardware
// wants an accelerated one, mixed takes any, software asks Mesa for its own rasterizer
// (honoured when the driver is loaded afresh).
SDL_GLContext MakeContext(SDL_Window* window, DWORD behaviour)
{
    if (behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return nullptr;
    bool usable = VersionAtLeast(2, 1);
    if (behaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING)
        usable = usable && !SoftwareRenderer();
    if (!usable) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return context;
}

class GlDirect3D final : public IDirect3D8
{
  public:
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override
    {
        SDL_DisplayMode m;
        if (!mode || SDL_GetDesktopDisplayMode(int(adapter), &m) != 0)
            return D3DERR_NOTAVAILABLE;
        D3DFORMAT format = SDL_BITSPERPIXEL(m.format) <= 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
        *mode = D3DDISPLAYMODE{UINT(m.w), UINT(m.h), UINT(m.refresh_rate), format};
        return D3D_OK;
    }

    HRESULT CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                              D3DFORMAT format) override
    {
        if (usage & D3DUSAGE_DEPTHSTENCIL)
            return format == D3DFMT_D16 || format == D3DFMT_D24S8 || format == D3DFMT_D32
                       ? D3D_OK
                       : D3DERR_NOTAVAILABLE;
        return D3D_OK;
    }

    HRESULT CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override
    {
        return D3D_OK;
    }

    HRESULT GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS8* caps) override
    {
        if (!caps)
            return D3DERR_INVALIDCALL;
        *caps = BaseCaps(4096, 2);
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND focusWindow, DWORD behaviour, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override
    {
        if (!device || !params)
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (ConsumeDeviceCreationFailure())
            return D3DERR_NOTAVAILABLE;
        SDL_Window* window = GetSdlWindow(params->hDeviceWindow ? params->hDeviceWindow : focusWindow);
        if (!window)
            return D3DERR_INVALIDCALL;
        SDL_GLContext context = MakeContext(window, behaviour);
        if (!context)
            return D3DERR_NOTAVAILABLE;
        GlFunctions gl;
        if (!gl.Load()) {
            SDL_GL_DeleteContext(context);
            return D3DERR_NOTAVAILABLE;
        }
        // Present waits for the vertical retrace, which paces the frames.
        SDL_GL_SetSwapInterval(1);
        KeepHeapForSoftwareRasterizer();
        GlContextInfo info = ReadContextInfo();
        D3DCAPS8 caps = BaseCaps(info.maxTextureSize, std::min(info.textureUnits, kMaxTextureStages));
        *device = new GlDevice(window, context, gl, info, caps, params);
        return D3D_OK;
    }

  private:
    ~GlDirect3D() override = default;
    ULONG refs_ = 1;
};

} // namespace

IDirect3D8* CreateOpenGLDirect3D()
{
    return new GlDirect3D();
}

} // namespace plat::gfx
