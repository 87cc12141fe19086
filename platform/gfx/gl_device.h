#pragma once
// The OpenGL 2.1 (compatibility profile, fixed function) device. It takes Direct3D's
// conventions (row vectors, depth 0..1, pixel centres on whole numbers, viewports from the
// top left) and converts them to OpenGL's at draw time.
#include <SDL.h>
#include <SDL_opengl.h>

#include <vector>

#include "platform/gfx/device_base.h"
#include "platform/gfx/present_pacer.h"

namespace plat::gfx
{

// The entry points beyond OpenGL 1.1, looked up through SDL.
struct GlFunctions {
    using UnitFn = void(APIENTRY*)(GLenum);
    using CompressedImageFn = void(APIENTRY*)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei,
                                              const void*);
    UnitFn ActiveTexture = nullptr;
    UnitFn ClientActiveTexture = nullptr;
    CompressedImageFn CompressedTexImage2D = nullptr;

    bool Load();
};

// What a context offers, read once when it is made.
struct GlContextInfo {
    int textureUnits = 1;
    int maxTextureSize = 2048;
    bool s3tc = false;
    bool bgraColours = false; // colour arrays may be given as B, G, R, A bytes
    bool depthBuffer = false;
};

class GlDevice final : public DeviceBase
{
  public:
    GlDevice(SDL_Window* window, SDL_GLContext context, const GlFunctions& gl, const GlContextInfo& info,
             const D3DCAPS8& caps, D3DPRESENT_PARAMETERS* params);
    ~GlDevice() override;

  protected:
    void ClientSize(UINT* width, UINT* height) override;
    HRESULT BackendCreateTexture(TextureBase* texture) override;
    HRESULT BackendUpload(TextureBase* texture, UINT level) override;
    void BackendDestroyTexture(TextureBase* texture) override;
    void BackendBeginScene() override;
    void BackendClear(DWORD flags, D3DCOLOR color, float z) override;
    HRESULT BackendDraw(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) override;
    HRESULT BackendPresent() override;
    HRESULT BackendReset() override;

  private:
    // The OpenGL state last sent, so that unchanged Direct3D state costs nothing.
    struct StageApplied {
        int enabled = -1;
        GLuint texture = 0;
        DWORD ops[6] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
        int texcoords = -1;
        D3DCOLOR factor = 0;
        bool factorValid = false;
    };
    // How the vertex arrays were last pointed: a draw from the same memory with the same
    // layout, a whole number of vertices further on, starts there instead of pointing the
    // arrays again.
    struct ArrayLayout {
        const uint8_t* base = nullptr;
        UINT stride = 0;
        DWORD fvf = 0;
        int texcoordSet[kMaxTextureStages] = {}; // -1: the stage reads no coordinates
        bool operator==(const ArrayLayout&) const = default;
    };
    struct Applied {
        bool valid = false;
        int activeUnit = -1, clientUnit = -1;
        ArrayLayout arrays;
        uint64_t stateSerial = 0, transformSerial = 0;
        int cull = -1, depthTest = -1, depthWrite = -1, lighting = -1, colorMaterial = -1;
        int alphaTest = -1, blend = -1;
        GLenum depthFunc = 0, alphaFunc = 0, blendSrc = 0, blendDst = 0, cullFace = 0;
        float alphaRef = -1.0f;
        StageApplied stages[kMaxTextureStages];
        int colorArray = -1, normalArray = -1;
        UINT drawableHeight = 0;
        bool whiteDiffuse = false; // the stages were set for a draw of white vertices only
    };

    void MakeCurrent();
    bool DrainErrors();
    void SetCapability(GLenum cap, bool on, int& cache);
    void ApplyRenderStates();
    void ApplyLighting();
    void ApplyStages(DWORD fvf);
    bool PassesThrough(int stage) const;
    void ApplyStage(int unit, bool enabled);
    void ApplyCombine(int unit, const DWORD* ts);
    void ApplySampler(int unit, TextureBase* texture);
    void ApplyTransforms();
    void ApplyViewport();
    void SelectUnit(int unit);
    void SelectClientUnit(int unit);
    ArrayLayout LayoutFor(const uint8_t* base, UINT stride) const;
    GLint ReusedArrayStart(const ArrayLayout& wanted) const;
    GLint BindArrays(const uint8_t* base, UINT stride, UINT vertexCount);
    void CaptureFrame();
    HRESULT UploadCompressed(TextureBase* texture, UINT level);
    void AllocateLevel(TextureBase* texture, UINT level);

    SDL_Window* window_;
    SDL_GLContext context_;
    GlFunctions gl_;
    GlContextInfo info_;
    GLuint white_ = 0;
    UINT drawableWidth_ = 1, drawableHeight_ = 1;
    int stageCount_ = 1;
    Applied applied_;
    std::vector<uint8_t> scratch_;
    PresentPacer pacer_;
};

} // namespace plat::gfx
