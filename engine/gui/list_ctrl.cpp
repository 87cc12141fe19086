/*
 * Keeps the rows in a vector and works on the stretch from topIndex to VisibleEnd: drawing, layout
 * and pointer tests cover just those rows. Pointer moves set hoverIndex through TrackPointer, and
 * a later press acts on that stored index, not on coordinates of its own. Press goes to
 * SelectItem, which changes the rows' flags and tells the window function through Notify. Layout
 * and the number of visible rows are virtual, so a derived list can arrange its items differently
 * and keep the rest.
 */
#include "engine/gui/list_ctrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gui/ctrl_links.h"
#include "engine/gui/gui_events.h"

namespace kiln
{

cListCtrl::cListCtrl(const std::string& controlName, cWindow* owner) : cCtrl(controlName, owner)
{
    items.reserve(30);
}

cListCtrl::~cListCtrl()
{
    items.clear();
}

int cListCtrl::VisibleEnd()
{
    // Summed in 64 bits because GetVisibleRows can return the largest int, and adding topIndex to
    // that would overflow.
    const long long end = static_cast<long long>(topIndex) + GetVisibleRows();
    return static_cast<int>(std::min<long long>(end, static_cast<long long>(items.size())));
}

void cListCtrl::Render()
{
    for (int i = topIndex; i < VisibleEnd(); ++i)
        items[static_cast<size_t>(i)].control->Render();
}

int cListCtrl::OnEvent(int code, int p1, int p2)
{
    switch (code) {
    case CE_MOUSE_MOVE:
        TrackPointer(p1, p2);
        break;
    case CE_MOUSE_PRESS:
        Press();
        break;
    case CE_MOUSE_LEAVE:
        // The row has to hear of the leave before the index is dropped, or it would keep its hover
        // look.
        if (cCtrl* row = GetItem(hoverIndex))
            row->OnEvent(CE_MOUSE_LEAVE, 0, 0);
        hoverIndex = -1;
        break;
    default:
        break;
    }
    return cCtrl::OnEvent(code, p1, p2);
}

void cListCtrl::TrackPointer(int p1, int p2)
{
    // p2 packs the position, x in the low 16 bits and y above them: 0x00640032 is x 50, y 100.
    const float x = static_cast<float>(p2 & 0xFFFF);
    const float y = static_cast<float>(p2 >> 16);
    int hit = -1;
    for (int i = topIndex; i < VisibleEnd(); ++i)
        if (items[static_cast<size_t>(i)].control->HitTest(x, y))
            hit = i;
    // Enter and leave go out only when the row changes, the old row's leave first. GetItem gives
    // null for -1, so moving onto or off empty space sends just one of the two.
    if (hit != hoverIndex) {
        if (cCtrl* old = GetItem(hoverIndex))
            old->OnEvent(CE_MOUSE_LEAVE, 0, 0);
        hoverIndex = hit;
        if (cCtrl* now = GetItem(hoverIndex))
            now->OnEvent(CE_MOUSE_ENTER, 0, 0);
    }
    if (cCtrl* row = GetItem(hoverIndex))
        row->OnEvent(CE_MOUSE_MOVE, p1, p2);
}

void cListCtrl::Press()
{
    // The hovered row may have dropped below the visible part since the last pointer move, for
    // example after a resize; such a press is ignored.
    if (hoverIndex < 0 || hoverIndex >= static_cast<long long>(topIndex) + GetVisibleRows())
        return;
    const bool selected = IsSelected(hoverIndex);
    // In single selection a press on the selected row keeps it selected.
    if (multiselect || !selected)
        SelectItem(hoverIndex, !selected, true);
}

void cListCtrl::Refresh()
{
    const float rowHeight = itemSize.y;
    // y points up, so layout starts at the top edge and steps down before each row. With y 100,
    // height 60 and rows of 20, the first row sits at 140 and the next at 120.
    float y = rect.y + rect.h;
    for (int i = topIndex; i < VisibleEnd(); ++i) {
        y -= rowHeight;
        items[static_cast<size_t>(i)].control->SetRect(rect.x, y, rect.w, rowHeight, 0);
    }
}

void cListCtrl::Move(float dx, float dy, int)
{
    rect.x += dx;
    rect.y += dy;
    Refresh();
}

void cListCtrl::SetRect(float x, float y, float w, float h, int part)
{
    // x and y are ignored when the item size is set.
    if (part & 8)
        itemSize = {w, h};
    else
        rect = {x, y, w, h};
    Refresh();
}

bool cListCtrl::HitTest(float x, float y)
{
    return rect.Contains(x, y);
}

Rect cListCtrl::GetRect()
{
    return rect;
}

const char* cListCtrl::GetClassName() const
{
    return "cListCtrl";
}

void cListCtrl::InsertItem(int index, cCtrl* item, int data)
{
    // The entry owns the control from here on, so the caller must not delete it. A negative index
    // also appends.
    ListItem entry{std::unique_ptr<cCtrl>(item), data};
    if (InRange(index))
        items.insert(items.begin() + index, std::move(entry));
    else
        items.push_back(std::move(entry));
    Refresh();
}

void cListCtrl::RemoveItem(int index)
{
    if (!InRange(index))
        return;
    // Later rows move down by one index, so the stored hover could name another row; the next
    // pointer move finds it again.
    hoverIndex = -1;
    items.erase(items.begin() + index);
    Refresh();
}

void cListCtrl::Clear()
{
    hoverIndex = -1;
    items.clear();
    Refresh();
}

int cListCtrl::GetCount() const
{
    return static_cast<int>(items.size());
}

void cListCtrl::SetItemData(int index, int data)
{
    if (InRange(index))
        items[static_cast<size_t>(index)].data = data;
}

int cListCtrl::GetItemData(int index) const
{
    return InRange(index) ? items[static_cast<size_t>(index)].data : 0;
}

// A negative start counts as 0. The count as the "none" result is out of range, which SelectItem
// relies on to tell that nothing was selected.
int cListCtrl::NextSelected(int start) const
{
    for (int i = std::max(start, 0); i < GetCount(); ++i)
        if (items[static_cast<size_t>(i)].control->TestFlags(CF_SELECTED))
            return i;
    return GetCount();
}

bool cListCtrl::IsSelected(int index) const
{
    return InRange(index) && items[static_cast<size_t>(index)].control->TestFlags(CF_SELECTED);
}

void cListCtrl::Notify(int index)
{
    SendCtrlEvent(*this, WE_LIST_SELECTED, index);
}

void cListCtrl::SelectItem(int index, bool select, bool notify)
{
    if (!InRange(index) || IsItemDisabled(index))
        return;
    // Multiple selection and every deselection touch one row only. A row already in the wanted
    // state returns early, without a report.
    if (multiselect || !select) {
        if (IsSelected(index) == select)
            return;
        GetItem(index)->Select(select);
    } else {
        // Single selection clears the old row first and reports it before the new one: going from
        // row 2 to row 5 sends 2, then 5.
        const int current = NextSelected(0);
        if (current == index)
            return;
        if (InRange(current)) {
            GetItem(current)->Select(false);
            if (notify)
                Notify(current);
            // The window function may have changed the list while it heard of the deselection.
            if (!InRange(index))
                return;
        }
        GetItem(index)->Select(true);
    }
    if (notify)
        Notify(index);
}

void cListCtrl::SetMultiselect(bool on)
{
    multiselect = on;
}

bool cListCtrl::IsMultiselect() const
{
    return multiselect;
}

int cListCtrl::GetVisibleRows()
{
    // Rows without height would fill the list without end.
    const double rows = static_cast<double>(rect.h) / static_cast<double>(itemSize.y);
    // A height of 0 divides to infinity or NaN, both caught here. Otherwise the fraction is
    // dropped: 100 / 16 gives 6 rows. The cap comes before the cast, since converting a double
    // beyond the int range is undefined.
    if (!std::isfinite(rows) || rows <= 0.0)
        return 0;
    return static_cast<int>(std::min(rows, static_cast<double>(std::numeric_limits<int>::max())));
}

void cListCtrl::SetTopIndex(int index)
{
    if (!InRange(index))
        return;
    topIndex = index;
    Refresh();
}

int cListCtrl::GetTopIndex() const
{
    return topIndex;
}

void cListCtrl::EnsureVisible(int index)
{
    if (!InRange(index))
        return;
    if (index < topIndex) {
        topIndex = index;
        Refresh();
    }
    const int rows = GetVisibleRows();
    // Scrolls just far enough to make the index the last row shown: with 4 rows from top 0, index
    // 6 gives top 3, showing 3 to 6.
    if (index >= static_cast<long long>(topIndex) + rows) {
        topIndex = index - rows + 1;
        Refresh();
    }
}

bool cListCtrl::IsItemVisible(int index)
{
    return topIndex <= index && index < static_cast<long long>(topIndex) + GetVisibleRows();
}

bool cListCtrl::IsItemEnabled(int index) const
{
    return !IsItemDisabled(index);
}

// An index out of range counts as disabled, so IsItemEnabled is false for it too.
bool cListCtrl::IsItemDisabled(int index) const
{
    return !InRange(index) || items[static_cast<size_t>(index)].control->TestFlags(CF_DISABLED);
}

void cListCtrl::EnableItem(int index, bool enable)
{
    if (cCtrl* row = GetItem(index))
        row->Enable(enable);
}

} // namespace kiln
