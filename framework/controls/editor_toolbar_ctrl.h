#pragma once
// The level editor's object palette: a grid of square cells (as high as the control) over
// the list control, from the top index on, with the item under the pointer tracked.
#include <string>

#include "engine/gui/list_ctrl.h"

class cEditorToolbarCtrl : public kiln::cListCtrl
{
  public:
    cEditorToolbarCtrl(const std::string& name, kiln::cWindow* window) : cListCtrl(name, window) {}
    ~cEditorToolbarCtrl() override;

    int OnEvent(int code, int p1, int p2) override;
    void Refresh() override;
    void SetRect(float x, float y, float w, float h, int part) override;
    int GetVisibleRows() override;
    const char* GetClassName() const override { return "cEditorToolbarCtrl"; }

    // Adds a cell showing frame `frame` of a sprite, or a whole registered texture; a name
    // that is neither adds nothing.
    virtual void AddItem(const std::string& name, int kind, const std::string& itemName, int frame);

    int PointerIndex() const { return pointerIndex; }

  private:
    void FollowPointer(int first, int end);

    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    int pointerIndex = -1;
};
