#pragma once
// The renderer over the Direct3D 8 device. It caches every state the engine changes, so a
// state reaches the device only when it differs from the cached value; it draws triangle
// lists from memory and counts draw calls, vertices and triangles per frame.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/fs/image.h"
#include "platform/gfx/d3d8.h"

namespace kiln
{

class cTexture;

// What the device layer hands the renderer after every creation, reset or release.
struct DeviceRecord {
    plat::IDirect3DDevice8* device = nullptr;
    plat::D3DPRESENT_PARAMETERS presentParameters{};
    plat::IDirect3DSurface8* depthSurface = nullptr;
    uint32_t clearColor = 0; // packed ARGB
};

struct IntRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct VertexFormat {
    bool position = false;
    bool normal = false;
    bool diffuse = false;
    int textureDimensions = 0; // 0..4

    int VertexSize() const;
    bool operator==(const VertexFormat&) const = default;
};

// {position, diffuse colour, 2 texture dimensions}: the 2D batch's vertices, and the format
// drawing code sets back when it is done.
inline constexpr VertexFormat kBatchVertexFormat{true, false, true, 2};

// A texture on the device, made by cRender::CreateTexture and owned by the cTexture that
// asked for it; it releases its Direct3D texture when it goes.
struct DeviceTexture {
    int32_t width = 0, height = 0, depth = 0;
    PixelFormat format;
    int32_t filter = 0;  // 0..3, see cRender::SetTexture
    int32_t address = 1; // Direct3D address mode: 1 wrap, 3 clamp
    plat::IDirect3DTexture8* texture = nullptr;

    DeviceTexture() = default;
    DeviceTexture(const DeviceTexture& description); // copies all but the Direct3D texture
    DeviceTexture& operator=(const DeviceTexture&) = delete;
    ~DeviceTexture();
};

struct TextureStageOps {
    int32_t colorOp, colorArg1, colorArg2;
    int32_t alphaOp, alphaArg1, alphaArg2;
};

struct StageCache {
    plat::IDirect3DTexture8* texture = nullptr;
    int32_t filter = 0;
    int32_t address = 1;
    TextureStageOps ops{};
};

// screen = unit * scale + offset on each axis; texel = texture coordinates through the
// first stage's texture transform.
struct ScreenMapping {
    float scaleX = 0.0f, scaleY = 0.0f, offsetX = 0.0f, offsetY = 0.0f;
    Matrix4 texture;
};

struct FrameCounters {
    int32_t vertices = 0, triangles = 0, drawCalls = 0;
};

// Transform kinds of cRender::SetTransform; any other value is the texture transform of the
// current stage.
enum TransformKind : int {
    TRANSFORM_PROJECTION = 0,
    TRANSFORM_VIEW = 1,
    TRANSFORM_WORLD = 2,
    TRANSFORM_TEXTURE = 3
};

class cRender
{
  public:
    cRender();
    ~cRender();
    cRender(const cRender&) = delete;
    cRender& operator=(const cRender&) = delete;

    // The frame cycle the main loop runs (the device layer, dx8.cpp).
    static bool Begin();
    static void End();
    static void SwapBuffers();

    void RestoreState();
    void SetSoftwareDefaults();
    void SetViewport(int x, int y, int width, int height);
    void SetClearColor(float r, float g, float b, float a);
    // Clears the render target only (no depth or stencil) to the clear colour.
    void ClearTarget();
    void SetMaterialColor(float r, float g, float b, float a);
    void SetTransform(int kind, const Matrix4& matrix);
    void SetAlphaTest(int function, float reference);
    void SetBlend(int source, int destination);
    void SetTexture(const DeviceTexture* texture);
    void SetTextureFactor(float r, float g, float b, float a);
    void SetTextureStageOps(const TextureStageOps& ops);
    void SetVertexFormat(const VertexFormat& format);
    DeviceTexture* CreateTexture(const DeviceTexture* description);
    void DrawPrimitives(int triangles, int vertices, const void* data);

    // The 2D frame set-up and the composite states of the render batch (render_2d.cpp).
    void DrawVertices(cTexture* texture, int triangles, int vertices, const void* data);
    bool Begin2D(float virtualWidth, float virtualHeight, bool letterbox);
    static void SetOrthoProjection(Matrix4& result, float left, float right, float bottom, float top,
                                   float zNear, float zFar);
    void SetBlendMode(int kind, float alphaReference);
    void SetColorModulation(uint32_t color);
    // Whether opaque texels under opaque vertex colours come out as they are, so such a draw
    // needs no blending: source alpha over inverse source alpha, the first stage's alpha from
    // the texture (alone or times the vertex colour), no second stage.
    bool OpaqueNeedsNoBlend() const;
    // Texel-exact draws: the mapping of the 2D units to the target's pixels (Direct3D screen
    // coordinates, pixel centres on whole numbers) when it is axis-aligned and flat, and
    // point sampling for the first stage while such a draw goes out.
    bool UnitsToScreen(ScreenMapping& mapping) const;
    void SetPointSampling(bool on);

    // The full area goes back to zero while no window exists.
    void ClearFullArea() { fullArea = IntRect(); }
    plat::IDirect3DDevice8* Device() const { return deviceRecord->device; }

    DeviceRecord* deviceRecord;
    IntRect fullArea;
    IntRect viewport;
    Matrix4 projection, view, world;
    Matrix4 textureTransform; // of the first stage
    VertexFormat vertexFormat;
    bool alphaTestOn = false;
    int alphaFunction = 0;
    float alphaReference = 0.0f;
    bool blendOn = false;
    int blendSource = 0, blendDestination = 0;
    int currentStage = 0;
    StageCache stages[4];
    FrameCounters frame;
    FrameCounters lastFrame;

  private:
    void SendFilter(plat::DWORD stage, int32_t filter);
};

// The renderer singleton.
extern cRender* g_Render;

void CreateRender();
// Frees the renderer (the application object's teardown).
void DestroyRender();

} // namespace kiln
