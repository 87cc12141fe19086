#pragma once
// The drawing helpers scene objects and labels share.
#include <cstdint>

#include "engine/core/geometry.h"

namespace kiln
{
class RenderBatch;
class cTexture;
} // namespace kiln

// Pixel-snapped drawing: unscaled sprites land on whole pixels.
void DrawSpriteSnapped(const kiln::Rect& rect, const kiln::Rect& uv, kiln::RenderBatch* batch,
                       kiln::cTexture* texture, uint32_t color);
void DrawFrameSnapped(const kiln::Rect& rect, const kiln::vec2& border, kiln::RenderBatch* batch,
                      kiln::cTexture* texture, const kiln::Rect& uv, const kiln::vec2& uvBorder,
                      uint32_t color);

// The colour with its alpha replaced by a (0..1).
uint32_t ColorWithAlpha(uint32_t color, float alpha);

// Draws what the batch holds and empties it.
void FlushBatch(kiln::RenderBatch* batch);
// The renderer's blend mode (0 none, 1 alpha, 2 additive) with an alpha test above the
// reference when it is not 0; nothing without a renderer.
void SetSceneBlend(int kind, float alphaReference);

// Clamped texture addressing, on the device texture too when it is already made, so edge
// texels are not blended with the opposite edge.
void ClampTextureAddressing(kiln::cTexture& texture);
