/*
 * Lays the list's items out in a grid of square cells and turns a press on one into a command for
 * the focused widget. Setting the rectangle fixes the cell size; Refresh then places the visible
 * items and finds the one under the pointer. That index is kept, so a press acts on the item found
 * by the last Refresh.
 */
#include "framework/controls/editor_toolbar_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/app/widget.h"
#include "engine/gui/gui_events.h"
#include "engine/render/texture.h"
#include "framework/controls/editor_command_target.h"
#include "framework/controls/editor_toolbar_item_ctrl.h"
#include "framework/controls/sprite_lookup.h"
#include "framework/game/middle.h"

using namespace kiln;

cEditorToolbarCtrl::~cEditorToolbarCtrl() = default;

void cEditorToolbarCtrl::SetRect(float x, float y, float w, float h, int)
{
    rect = {x, y, w, h};
    cellWidth = h;
    cellHeight = h;
    Refresh();
}

int cEditorToolbarCtrl::GetVisibleRows()
{
    // Written as a negation so that a NaN height gives 0 too.
    if (!(cellHeight > 0.0f))
        return 0;
    const double rows = std::floor(rect.h / cellHeight);
    const double columns = std::floor(rect.w / cellHeight);
    const double cells = rows * columns;
    // Capped before the cast, because a double beyond the int range cannot be converted. A 200 by
    // 50 control has 1 row of 4 cells.
    return cells > 0.0 ? static_cast<int>(std::min(cells, 1.0e9)) : 0;
}

void cEditorToolbarCtrl::Refresh()
{
    const int count = GetCount();
    // Added in 64 bits, since the top index plus a capped cell count could pass the int range.
    const long long last = std::min<long long>(static_cast<long long>(topIndex) + GetVisibleRows(), count);
    const int end = static_cast<int>(last);
    float x = rect.x;
    // The first row has the highest y, and later rows step down from it.
    float y = rect.y + rect.h - cellHeight;
    for (int i = std::max(topIndex, 0); i < end; ++i) {
        GetItem(i)->SetRect(x, y, cellWidth, cellHeight, 0);
        x += cellWidth;
        if (x + cellWidth > rect.x + rect.w) {
            x = rect.x;
            y -= cellHeight;
        }
    }
    // Comes after the placing because the hit tests need the new rectangles.
    FollowPointer(std::max(topIndex, 0), end);
}

void cEditorToolbarCtrl::FollowPointer(int first, int end)
{
    if (!g_Middle)
        return;
    const vec2 pointer = g_Middle->GetCursorPos();
    for (int i = first; i < end; ++i) {
        cCtrl* item = GetItem(i);
        if (item->HitTest(pointer.x, pointer.y)) {
            // Enter and leave are sent just when the item changes, and the old item is told first.
            if (i != pointerIndex) {
                if (cCtrl* previous = GetItem(pointerIndex))
                    previous->OnEvent(CE_MOUSE_LEAVE, 0, 0);
                item->OnEvent(CE_MOUSE_ENTER, 0, 0);
                pointerIndex = i;
            }
        } else if (i == pointerIndex) {
            item->OnEvent(CE_MOUSE_LEAVE, 0, 0);
            pointerIndex = -1;
        }
    }
}

int cEditorToolbarCtrl::OnEvent(int code, int p1, int p2)
{
    if (code == CE_MOUSE_PRESS) {
        auto* item = dynamic_cast<cEditorToolbarItemCtrl*>(GetItem(pointerIndex));
        // An index left over from before scrolling or resizing may lie past the visible cells;
        // such a press is ignored.
        if (item && pointerIndex < static_cast<long long>(topIndex) + GetVisibleRows()) {
            auto* target =
                g_Middle ? dynamic_cast<cEditorCommandTarget*>(g_Middle->GetFocusedWidget()) : nullptr;
            if (target)
                target->PostEditorCommand(item->kind, item->itemName, pointerIndex);
        }
        return 0;
    }
    return cListCtrl::OnEvent(code, p1, p2);
}

void cEditorToolbarCtrl::AddItem(const std::string& name, int kind, const std::string& itemName, int frame)
{
    const SpriteInfoEx sprite = LookUpSprite(name);
    cTexture* texture = nullptr;
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (sprite.texture) {
        texture = sprite.texture;
        // A frame the sprite lacks keeps the full rectangle, so the whole texture shows.
        if (sprite.HasFrame(frame))
            uv = sprite.rects[static_cast<size_t>(frame)];
    } else {
        const auto found = Textures().find(name);
        if (found == Textures().end() || !found->second)
            return;
        texture = found->second.get();
    }
    texture->SetWanted(true);
    texture->Apply();
    auto* item = new cEditorToolbarItemCtrl(this);
    item->SetTexture(texture->name, 0);
    item->SetUVRect(uv.x, uv.y, uv.w, uv.h, 0);
    item->kind = kind;
    item->itemName = itemName;
    // Inserting at the count puts the item last, and the Refresh after it gives it a cell.
    InsertItem(GetCount(), item, 0);
    Refresh();
}
