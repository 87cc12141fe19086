/*
 * Builds text rows on top of the plain list. The template row holds the font, alignment and colour
 * that AddString and ApplyItemStyle copy into rows, while hover colours and the selection frame
 * are read from the owning list through each row's back pointer. Pointer events reach a row
 * through cListCtrl, and its colour changes there.
 */
#include "engine/gui/list_sys_ctrl.h"

#include "engine/gui/gui_events.h"

namespace kiln
{

cListItemSysCtrl::cListItemSysCtrl(const std::string& controlName, cWindow* owner)
    : cLabelCtrl(controlName, owner)
{
    align = ALIGN_LEFT | ALIGN_MIDDLE;
}

void cListItemSysCtrl::Render()
{
    if (owner && TestFlags(CF_SELECTED)) {
        // One frame serves all selected rows: it is moved to this row and drawn at once, before
        // the text so that the text lies on top.
        cFrameCtrl& frame = owner->GetSelectionFrame();
        frame.SetRect(rect.x, rect.y, rect.w, rect.h, 0);
        frame.Render();
    }
    cLabelCtrl::Render();
}

int cListItemSysCtrl::OnEvent(int code, int p1, int p2)
{
    if (owner && code == CE_MOUSE_ENTER)
        color = owner->GetHoverColor();
    else if (owner && code == CE_MOUSE_LEAVE)
        color = owner->GetNormalColor();
    return cLabelCtrl::OnEvent(code, p1, p2);
}

bool cListItemSysCtrl::HitTest(float x, float y)
{
    return rect.Contains(x, y);
}

const char* cListItemSysCtrl::GetClassName() const
{
    return "cListItemSysCtrl";
}

void cListItemSysCtrl::CopyStyle(const cListItemSysCtrl& from)
{
    // Only the size is taken; the position belongs to the list's layout.
    rect.w = from.rect.w;
    rect.h = from.rect.h;
    font = from.font;
    color = from.color;
    align = from.align;
    Refresh();
}

void cListItemSysCtrl::SetOwner(cListSysCtrl* list)
{
    if (!list)
        return;
    // A null list is ignored above, so an owner once set can be replaced but not removed.
    owner = list;
    color = list->GetNormalColor();
}

cListSysCtrl::cListSysCtrl(const std::string& controlName, cWindow* owner)
    : cListCtrl(controlName, owner), selectionFrame("", nullptr), templateRow("", nullptr)
{
    // Runs after the members are initialised, so the normal colour read here already has its
    // default.
    templateRow.SetOwner(this);
}

void cListSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int part)
{
    selectionFrame.SetFrame(x, y, w, h, borderX, borderY, part);
    itemSize = {w, h};
    Refresh();
}

void cListSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int part)
{
    selectionFrame.SetUVFrame(u, v, w, h, borderU, borderV, part);
}

void cListSysCtrl::SetTexture(const std::string& textureName, int part)
{
    selectionFrame.SetTexture(textureName, part);
}

void cListSysCtrl::SetColor(float r, float g, float b, int part)
{
    const uint32_t c = PackColor(r, g, b, 1.0f);
    // The normal colour reaches the template only. Existing rows take it when the pointer next
    // leaves them or when ApplyItemStyle runs.
    if (part & 1) {
        normalColor = c;
        templateRow.SetColor(r, g, b, 0);
    } else {
        hoverColor = c;
    }
}

void cListSysCtrl::SetFont(const std::string& fontName, int part)
{
    templateRow.SetFont(fontName, part);
    ApplyItemStyle();
}

void cListSysCtrl::SetAlign(int flags, int)
{
    templateRow.SetAlign(flags, 0);
    ApplyItemStyle();
}

const char* cListSysCtrl::GetClassName() const
{
    return "cListSysCtrl";
}

cListItemSysCtrl* cListSysCtrl::Row(int index) const
{
    // Null for an index out of range and also for an item of another type added through
    // InsertItem; callers skip both.
    return dynamic_cast<cListItemSysCtrl*>(GetItem(index));
}

void cListSysCtrl::ApplyItemStyle()
{
    for (int i = 0; i < GetCount(); ++i)
        if (cListItemSysCtrl* row = Row(i))
            row->CopyStyle(templateRow);
}

void cListSysCtrl::AddString(int index, const std::string& text, int data)
{
    auto* row = new cListItemSysCtrl("", nullptr);
    row->SetOwner(this);
    row->CopyStyle(templateRow);
    row->SetText(text, 0);
    // The row is complete before it goes in, because InsertItem takes ownership and lays the list
    // out at once.
    InsertItem(index, row, data);
}

void cListSysCtrl::SetItemText(int index, const std::string& text)
{
    if (cListItemSysCtrl* row = Row(index))
        row->SetText(text, 0);
}

std::string cListSysCtrl::GetItemText(int index) const
{
    const cListItemSysCtrl* row = Row(index);
    return row ? row->GetText() : std::string();
}

} // namespace kiln
