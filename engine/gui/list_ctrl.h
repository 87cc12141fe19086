#pragma once
// The behaviour of a list: rows shown from a top index in a rectangle, the row under the
// pointer, and single or multiple selection reported to the window function at once. Each
// row is a control the list owns; the selection lives in the rows' selected flags.
#include <memory>
#include <vector>

#include "engine/gui/ctrl.h"

namespace kiln
{

struct ListItem {
    std::unique_ptr<cCtrl> control;
    int data = 0;
};

class cListCtrl : public cCtrl
{
  public:
    cListCtrl(const std::string& name, cWindow* window);
    ~cListCtrl() override;

    void Render() override;
    int OnEvent(int code, int p1, int p2) override;
    // Lays the visible rows out from the top of the rectangle down.
    void Refresh() override;
    void Move(float dx, float dy, int part) override;
    // With the part bit 8 the rectangle's size becomes the row (item) size instead.
    void SetRect(float x, float y, float w, float h, int part) override;
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    const char* GetClassName() const override;

    // Before the index, or at the end when the index is past the last row; takes the row.
    virtual void InsertItem(int index, cCtrl* item, int data);
    virtual void RemoveItem(int index);
    virtual void Clear();
    virtual int GetCount() const;
    virtual void SetItemData(int index, int data);
    virtual int GetItemData(int index) const;
    // The first selected index from start on, or the count.
    virtual int NextSelected(int start) const;
    virtual bool IsSelected(int index) const;
    virtual void SelectItem(int index, bool select, bool notify);
    virtual void SetMultiselect(bool multiselect);
    virtual bool IsMultiselect() const;
    virtual int GetVisibleRows();
    virtual void SetTopIndex(int index);
    virtual int GetTopIndex() const;
    virtual void EnsureVisible(int index);
    virtual bool IsItemVisible(int index);
    virtual bool IsItemEnabled(int index) const;
    virtual bool IsItemDisabled(int index) const;
    virtual void EnableItem(int index, bool enable);

    cCtrl* GetItem(int index) const
    {
        return InRange(index) ? items[static_cast<size_t>(index)].control.get() : nullptr;
    }
    int GetHoverIndex() const { return hoverIndex; }
    const vec2& GetItemSize() const { return itemSize; }

  protected:
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < items.size(); }
    // One past the last row shown.
    int VisibleEnd();
    void TrackPointer(int p1, int p2);
    void Press();
    void Notify(int index);

    Rect rect;
    vec2 itemSize{16.0f, 16.0f};
    std::vector<ListItem> items;
    int hoverIndex = -1;
    bool multiselect = false;
    int topIndex = 0;
};

} // namespace kiln
