/*
 * Gives its turn in the drawing order to the grid overlay.
 */
#include "scene/decor/render_area.h"

#include "scene/base/base_widget.h"

void cRenderArea::Draw()
{
    owner->GetLevelServices().DrawGridOverlay();
}
