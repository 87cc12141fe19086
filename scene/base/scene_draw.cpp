/*
 * Thin helpers between scene objects and the renderer. The sprite and frame helpers floor their
 * geometry and queue it in a batch, which FlushBatch later draws and empties. A null batch or a
 * missing renderer turns the call into a no-op.
 */
#include "scene/base/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"

using kiln::Rect;

namespace
{

// Position and size are floored separately, so the far edge can move by more than one pixel: x
// 10.6 with w 5.6 ends at 15, not 16.2.
Rect Floored(const Rect& r)
{
    return {std::floor(r.x), std::floor(r.y), std::floor(r.w), std::floor(r.h)};
}

} // namespace

void DrawSpriteSnapped(const Rect& rect, const Rect& uv, kiln::RenderBatch* batch, kiln::cTexture* texture,
                       uint32_t color)
{
    if (batch)
        batch->AddQuad(texture, uv, color, Floored(rect));
}

void DrawFrameSnapped(const Rect& rect, const kiln::vec2& border, kiln::RenderBatch* batch,
                      kiln::cTexture* texture, const Rect& uv, const kiln::vec2& uvBorder, uint32_t color)
{
    if (batch)
        batch->AddFrame(texture, uv, Floored(rect), uvBorder, {std::floor(border.x), std::floor(border.y)},
                        true, color);
}

uint32_t ColorWithAlpha(uint32_t color, float alpha)
{
    // Clamping keeps the conversion to unsigned in range; adding 0.5 rounds, so alpha 0.5 gives
    // 128.
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return (color & 0x00FFFFFFu) | (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24);
}

void FlushBatch(kiln::RenderBatch* batch)
{
    if (!batch)
        return;
    batch->Flush();
    batch->Clear();
}

void SetSceneBlend(int kind, float alphaReference)
{
    if (kiln::g_Render)
        kiln::g_Render->SetBlendMode(kind, alphaReference);
}

void ClampTextureAddressing(kiln::cTexture& texture)
{
    constexpr int32_t kClamp = 3;
    texture.addressMode = kClamp;
    if (texture.deviceTexture)
        texture.deviceTexture->address = kClamp;
}
