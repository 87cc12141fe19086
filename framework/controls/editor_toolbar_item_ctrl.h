#pragma once
// One cell of the editor's object palette: its picture over the empty-cell background,
// tinted light red when disabled and light blue when selected. It lives only in its
// toolbar's item list.
#include <string>

#include "engine/gui/image_ctrl.h"
#include "framework/game/texture_info_ex.h"

class cEditorToolbarCtrl;

class cEditorToolbarItemCtrl : public kiln::cImageCtrl
{
  public:
    explicit cEditorToolbarItemCtrl(cEditorToolbarCtrl* owner);
    ~cEditorToolbarItemCtrl() override;

    void Render() override;
    const char* GetClassName() const override { return "cEditorToolbarItemCtrl"; }

    // The tint of the item's picture by its flags.
    uint32_t Tint() const;

    int kind = 0;
    std::string itemName;
    cEditorToolbarCtrl* owner;

  private:
    SpriteInfoEx background;
};
