#pragma once
// A grid of pictures filled row by row from the top left, with the cell size as the item
// size, and the toolbar made from it: a grid whose presses report the item every time
// without changing any selection.
#include "engine/gui/list_ctrl.h"

namespace kiln
{

class cImageListSysCtrl : public cListCtrl
{
  public:
    cImageListSysCtrl(const std::string& name, cWindow* window);

    // Lays the visible cells out and brings the hovered cell up to date with the pointer.
    void Refresh() override;
    // The number of whole cells that fit.
    int GetVisibleRows() override;
    const char* GetClassName() const override;

    // Before the index, or at the end when the index is past the last item.
    virtual void AddImage(int index, const std::string& textureName, const Rect& uvRect, int data);
};

class cToolbarSysCtrl : public cImageListSysCtrl
{
  public:
    cToolbarSysCtrl(const std::string& name, cWindow* window);

    int OnEvent(int code, int p1, int p2) override;
    const char* GetClassName() const override;
};

} // namespace kiln
