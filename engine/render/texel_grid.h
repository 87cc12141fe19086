#pragma once
// Whether a run of batch triangles puts its texels one to one on the target's pixels: every
// pixel centre then falls on a texel centre, where linear filtering reads only that texel,
// so point sampling draws the same pixels without the neighbours' reads.
#include "engine/render/render.h"
#include "engine/render/render_batch.h"

namespace kiln
{

// `width` × `height`: the texture's texels. Degenerate triangles draw nothing and pass.
bool OnTexelGrid(const BatchVertex* vertices, int count, const ScreenMapping& mapping, int width, int height);

} // namespace kiln
