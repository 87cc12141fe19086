#pragma once
// A check box: a square box at the left of its rectangle and a label beside it. The box's
// texture is a 2 by 2 grid: clear above, ticked below, the right column under the pointer.
#include "engine/gui/image_ctrl.h"
#include "engine/gui/label_ctrl.h"

namespace kiln
{

class cCheckBoxSysCtrl : public cCtrl
{
  public:
    cCheckBoxSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    // Toggles and reports on the press, not on the release.
    int OnEvent(int code, int p1, int p2) override;
    // The box is a square of the rectangle's height at its left; the label takes the rest.
    void Refresh() override;
    void Move(float dx, float dy, int part) override;
    void SetRect(float x, float y, float w, float h, int part) override;
    void SetUVRect(float u, float v, float w, float h, int part) override;
    // The box or the label's text.
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    void SetTexture(const std::string& textureName, int part) override;
    void SetColor(float r, float g, float b, int part) override;
    void SetText(const std::string& text, int part) override;
    void SetFont(const std::string& fontName, int part) override;
    void SetAlign(int align, int part) override;
    const char* GetClassName() const override;

    // Stores the state without reporting it.
    virtual void SetCheck(bool checked);
    virtual bool GetCheck() const;

    bool IsHovered() const { return hovered; }
    cLabelCtrl& GetLabel() { return label; }
    cImageCtrl& GetBox() { return box; }

  protected:
    cLabelCtrl label;
    cImageCtrl box;
    bool isChecked = false;
    bool hovered = false;
    Rect controlRect;
};

} // namespace kiln
