/*
 * Lays list items out as a grid, left to right and then downwards, and tracks the item under the
 * pointer. Refresh does both and sends the enter and leave events. The toolbar's press handling
 * relies on the hoverIndex it leaves behind, so Refresh must have run since the pointer moved.
 */
#include "engine/gui/image_list_sys_ctrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gui/ctrl_links.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/image_ctrl.h"

namespace kiln
{

namespace
{

// Whole cells of the given size along a length; none for a size without extent.
double WholeCells(float length, float cell)
{
    const double n = std::trunc(static_cast<double>(length) / static_cast<double>(cell));
    // A zero cell size divides to infinity or NaN, which counts as no cells, as does a negative
    // result.
    return std::isfinite(n) && n > 0.0 ? n : 0.0;
}

} // namespace

cImageListSysCtrl::cImageListSysCtrl(const std::string& controlName, cWindow* owner)
    : cListCtrl(controlName, owner)
{
}

int cImageListSysCtrl::GetVisibleRows()
{
    // Counts cells, not rows: 130 x 100 with 32 x 32 items gives 3 * 4 = 12.
    const double cells = WholeCells(rect.h, itemSize.y) * WholeCells(rect.w, itemSize.x);
    // Limited before the cast, since converting a double beyond the int range is undefined.
    return static_cast<int>(std::min(cells, static_cast<double>(std::numeric_limits<int>::max())));
}

void cImageListSysCtrl::Refresh()
{
    float px = 0.0f, py = 0.0f;
    const bool pointer = ReadCtrlPointer(*this, &px, &py);
    const float cw = itemSize.x, ch = itemSize.y;
    float x = rect.x;
    // With y up, the first row's bottom edge lies one cell below the top: 68 for a height of 100
    // and cells of 32.
    float y = rect.y + rect.h - ch;
    for (int i = topIndex; i < VisibleEnd(); ++i) {
        cCtrl* item = items[static_cast<size_t>(i)].control.get();
        item->SetRect(x, y, cw, ch, 0);
        x += cw;
        // Wraps when another cell wouldn't fit: in a width of 130, x reaches 128 after four cells
        // and 160 > 130.
        if (x + cw > rect.x + rect.w) {
            y -= ch;
            x = rect.x;
        }
        const bool under = pointer && item->HitTest(px, py);
        if (under && i != hoverIndex) {
            // The old item is left before the new one is entered, so two items are never hovered
            // together.
            if (cCtrl* old = GetItem(hoverIndex))
                old->OnEvent(CE_MOUSE_LEAVE, 0, 0);
            item->OnEvent(CE_MOUSE_ENTER, 0, 0);
            hoverIndex = i;
        } else if (!under && i == hoverIndex) {
            item->OnEvent(CE_MOUSE_LEAVE, 0, 0);
            hoverIndex = -1;
        }
    }
}

const char* cImageListSysCtrl::GetClassName() const
{
    return "cImageListSysCtrl";
}

void cImageListSysCtrl::AddImage(int index, const std::string& textureName, const Rect& uvRect, int data)
{
    // Gets no rectangle here; Refresh places it once it is visible.
    auto* image = new cImageCtrl("", nullptr);
    image->SetTexture(textureName, 0);
    image->SetUVRect(uvRect.x, uvRect.y, uvRect.w, uvRect.h, 0);
    InsertItem(index, image, data);
}

cToolbarSysCtrl::cToolbarSysCtrl(const std::string& controlName, cWindow* owner)
    : cImageListSysCtrl(controlName, owner)
{
}

int cToolbarSysCtrl::OnEvent(int code, int p1, int p2)
{
    // The hovered item must lie before the end of the visible range. The sum is widened because
    // GetVisibleRows may return the largest int.
    if (code == CE_MOUSE_PRESS && hoverIndex >= 0 &&
        hoverIndex < static_cast<long long>(topIndex) + GetVisibleRows()) {
        // A tool is used on every press; nothing stays selected.
        if (!IsItemDisabled(hoverIndex))
            SendCtrlEvent(*this, WE_LIST_SELECTED, hoverIndex);
        // A press on a disabled tool is used up as well and doesn't reach the list's own handling.
        return 0;
    }
    return cImageListSysCtrl::OnEvent(code, p1, p2);
}

const char* cToolbarSysCtrl::GetClassName() const
{
    return "cToolbarSysCtrl";
}

} // namespace kiln
