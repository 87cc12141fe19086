// The GUI's links to the application object and the renderer.
#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui_draw.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"

namespace kiln
{

namespace
{

// Null while there is no game object or it has no batch; the callers below then skip their work.
RenderBatch* AppBatch()
{
    return g_Game ? g_Game->batch : nullptr;
}

} // namespace

cGUI* GetApplicationGui()
{
    return g_Game ? g_Game->gui : nullptr;
}

void BeginControlBatch()
{
    if (RenderBatch* batch = AppBatch())
        batch->Clear();
}

void EndControlBatch()
{
    if (RenderBatch* batch = AppBatch())
        batch->Flush();
}

// Pairs with EndGuiPass, which resets the blend mode, selects the batch's vertex format and sets
// the viewport to the renderer's full area.
void BeginGuiPass(float width, float height, bool letterbox)
{
    if (!g_Render)
        return;
    g_Render->Begin2D(width, height, letterbox);
    g_Render->SetBlendMode(1, 0.05f); // alpha blending; alpha must exceed 12 of 255
}

void EndGuiPass()
{
    if (!g_Render)
        return;
    g_Render->SetBlendMode(0, 0.0f);
    g_Render->SetVertexFormat(kBatchVertexFormat);
    const IntRect& area = g_Render->fullArea;
    g_Render->SetViewport(area.x, area.y, area.width, area.height);
}

// Clears and flushes the shared batch itself, so it belongs outside a BeginControlBatch and
// EndControlBatch pair, whose queued quads would otherwise be lost.
void DrawCursorQuad(cTexture* texture, float x, float y, float w, float h)
{
    RenderBatch* batch = AppBatch();
    if (!batch)
        return;
    batch->Clear();
    batch->AddQuad(texture, Rect(0.0f, 0.0f, 1.0f, 1.0f), 0xFFFFFFFFu, Rect(x, y, w, h));
    batch->Flush();
}

} // namespace kiln
