// The GUI's links to the application object and the renderer.
#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui_draw.h"

namespace kiln
{

cGUI* GetApplicationGui()
{
    return g_Game ? g_Game->gui : nullptr;
}

void BeginControlBatch() {}

void EndControlBatch() {}

void BeginGuiPass(float, float, bool) {}

void EndGuiPass() {}

void DrawCursorQuad(cTexture*, float, float, float, float) {}

} // namespace kiln
