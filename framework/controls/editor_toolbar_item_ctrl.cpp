/*
 * Draws one palette cell: the first frame of the background sprite, if there is one, and the
 * item's texture over it in a colour that shows its state.
 */
#include "framework/controls/editor_toolbar_item_ctrl.h"

#include "engine/gui/ctrl_links.h"
#include "engine/gui/gui_events.h"
#include "framework/controls/sprite_lookup.h"

using namespace kiln;

cEditorToolbarItemCtrl::cEditorToolbarItemCtrl(cEditorToolbarCtrl* toolbar)
    : cImageCtrl(std::string(), nullptr), owner(toolbar), background(LookUpSprite("editor_empty"))
{
}

cEditorToolbarItemCtrl::~cEditorToolbarItemCtrl() = default;

uint32_t cEditorToolbarItemCtrl::Tint() const
{
    // Tested first, so a cell both disabled and selected gets the disabled colour.
    if (TestFlags(CF_DISABLED))
        return 0xFFFFC0C0u;
    if (TestFlags(CF_SELECTED))
        return 0xFFC0C0FFu;
    return 0xFFFFFFFFu;
}

void cEditorToolbarItemCtrl::Render()
{
    if (background.HasFrame(0))
        DrawCtrlQuad(background.texture, background.rects[0], 0xFFFFFFFFu, rect);
    DrawCtrlQuad(texture.get(), uvRect, Tint(), rect);
}
