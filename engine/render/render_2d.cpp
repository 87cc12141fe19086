// The 2D frame set-up of the renderer and the composite states the batch's users set around
// a flush.
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace kiln
{

using namespace plat;

// A null wrapper unbinds the texture, so the triangles go out untextured. Binding comes first
// because DrawPrimitives takes no texture of its own.
void cRender::DrawVertices(cTexture* texture, int triangles, int vertices, const void* data)
{
    SetTexture(texture ? texture->deviceTexture : nullptr);
    DrawPrimitives(triangles, vertices, data);
}

// Points are row vectors, so the translation sits in row 3. With l = 0 and r = 640, x = 0 maps to
// -1 and x = 640 to 1. Each pair of bounds must differ, or the divisions have a zero divisor.
void cRender::SetOrthoProjection(Matrix4& m, float l, float r, float b, float t, float n, float f)
{
    m = Matrix4();
    m(0, 0) = 2.0f / (r - l);
    m(1, 1) = 2.0f / (t - b);
    m(2, 2) = -2.0f / (f - n);
    m(3, 0) = -(r + l) / (r - l);
    m(3, 1) = -(t + b) / (t - b);
    m(3, 2) = -(f + n) / (f - n);
    m(3, 3) = 1.0f;
}

bool cRender::Begin2D(float virtualWidth, float virtualHeight, bool letterbox)
{
    if (letterbox) {
        const int w = fullArea.width, h = fullArea.height;
        // A 1280x720 target gives f = 960 and bars of 160 pixels on either side. A target that is
        // 4:3 or narrower keeps its full area. Without letterbox the viewport stays as the caller
        // left it.
        const int f = int(float(h) * 1.3333334f);
        if (f < w)
            SetViewport((w - f) / 2, 0, f, h); // a centred 4:3 area
        else
            SetViewport(fullArea.x, fullArea.y, w, h);
    }
    Matrix4 m;
    // The symmetric depth range puts z = 0, the depth the batch writes, at depth 0, the near end
    // of Direct3D's 0 to 1 range.
    SetOrthoProjection(m, 0.0f, virtualWidth, 0.0f, virtualHeight, -128.0f, 128.0f);
    SetTransform(TRANSFORM_PROJECTION, m);
    // Half a unit left and up puts texel centres on pixel centres.
    m.SetTranslation(-0.5f, 0.5f, 0.0f);
    SetTransform(TRANSFORM_VIEW, m);
    m.SetTranslation(0.0f, 0.0f, 0.0f);
    SetTransform(TRANSFORM_WORLD, m);
    // Images are stored top row first while the batch's v points up: v becomes 1 - v.
    m(1, 1) = -1.0f;
    m(3, 1) = 1.0f;
    // This goes to whichever stage is current, so the first stage has to be selected when the
    // frame is set up.
    SetTransform(TRANSFORM_TEXTURE, m);
    SetVertexFormat(kBatchVertexFormat);
    return true;
}

// Blending and alpha test are chosen independently: kind 1 is source alpha over the target, 2
// adds, and any other value passes the zero pair that stands for no blending.
void cRender::SetBlendMode(int kind, float alphaReference)
{
    if (kind == 1)
        SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    else if (kind == 2)
        SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    else
        SetBlend(0, 0);
    // The comparison is strict, so a pixel whose alpha equals the reference is dropped.
    if (alphaReference != 0.0f)
        SetAlphaTest(D3DCMP_GREATER, alphaReference);
    else
        SetAlphaTest(0, 0.0f);
}

bool cRender::OpaqueNeedsNoBlend() const
{
    // Only this pair reduces to source * 1 + target * 0 at full alpha. RenderBatch::Flush also
    // relies on the exact match, since it puts this same pair back after switching blending off.
    if (!blendOn || blendSource != D3DBLEND_SRCALPHA || blendDestination != D3DBLEND_INVSRCALPHA)
        return false;
    const TextureStageOps& first = stages[0].ops;
    // In the first stage the current colour is the vertex colour, so both second arguments are
    // accepted. The texture factor is not, because its alpha may be below one.
    const bool fromTexture =
        first.alphaArg1 == int32_t(D3DTA_TEXTURE) &&
        (first.alphaOp == D3DTOP_SELECTARG1 ||
         (first.alphaOp == D3DTOP_MODULATE &&
          (first.alphaArg2 == int32_t(D3DTA_CURRENT) || first.alphaArg2 == int32_t(D3DTA_DIFFUSE))));
    // Zero is the cache's starting value, a second stage that has not been set.
    const int32_t second = stages[1].ops.colorOp;
    return fromTexture && (second == 0 || second == D3DTOP_DISABLE);
}

// The mapping is written only on success. The tests are exact, so the slightest rotation or skew
// makes the caller do without it.
bool cRender::UnitsToScreen(ScreenMapping& mapping) const
{
    Matrix4 worldView, m;
    Matrix4::Product(worldView, world, view);
    Matrix4::Product(m, worldView, projection);
    // Flat and axis-aligned: x and y each come from their own unit only, w stays 1.
    if (m(1, 0) != 0.0f || m(0, 1) != 0.0f || m(0, 3) != 0.0f || m(1, 3) != 0.0f || m(3, 3) != 1.0f)
        return false;
    // A viewport with no size counts as unset, and the full area stands in for it.
    const IntRect area = viewport.width > 0 && viewport.height > 0 ? viewport : fullArea;
    const float w = float(area.width), h = float(area.height);
    // Clip space runs from -1 to 1 with y up, pixels from the area's top left with y down, hence
    // the negated y scale. For 640 units on 640 pixels, scaleX is 1 and the view's half unit makes
    // offsetX -0.5.
    mapping.scaleX = m(0, 0) * w / 2.0f;
    mapping.offsetX = float(area.x) + (m(3, 0) + 1.0f) * w / 2.0f;
    mapping.scaleY = -m(1, 1) * h / 2.0f;
    mapping.offsetY = float(area.y) + (1.0f - m(3, 1)) * h / 2.0f;
    mapping.texture = textureTransform;
    return true;
}

void cRender::SetColorModulation(uint32_t color)
{
    const int32_t modulate = D3DTOP_MODULATE, texture = D3DTA_TEXTURE, current = D3DTA_CURRENT,
                  factor = D3DTA_TFACTOR;
    // White needs no factor, so texture and vertex colour are multiplied as they are.
    if (color == 0xFFFFFFFFu) {
        SetTextureStageOps(TextureStageOps{modulate, texture, current, modulate, texture, current});
        return;
    }
    const uint32_t a = color >> 24, r = (color >> 16) & 255, g = (color >> 8) & 255, b = color & 255;
    SetTextureFactor(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f);
    // A stage multiplies just two arguments, so the factor takes the vertex colour's place
    // wherever it is used. FFFF0000 tints the colour but keeps vertex alpha, 80FFFFFF replaces
    // alpha alone, and 80FF0000 replaces both.
    if (a == 255)
        SetTextureStageOps(TextureStageOps{modulate, texture, factor, modulate, texture, current});
    else if (r < 255 || g < 255 || b < 255)
        SetTextureStageOps(TextureStageOps{modulate, texture, factor, modulate, texture, factor});
    else
        SetTextureStageOps(TextureStageOps{modulate, texture, current, modulate, texture, factor});
}

} // namespace kiln
