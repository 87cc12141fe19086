#pragma once
// An edit box: a frame with a label inside it and a blinking caret after the text while
// the box has its window's focus. Characters its font can't draw are refused.
#include "engine/gui/edit_ctrl.h"
#include "engine/gui/framed_label_ctrl.h"

namespace kiln
{

class cEditSysCtrl : public cFramedLabelCtrl<cEditCtrl>
{
  public:
    cEditSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    int OnEvent(int code, int p1, int p2) override;
    // The label fills the frame, inset by the inset.
    void Refresh() override;
    void SetText(const std::string& text, int part) override;
    const char* GetClassName() const override;
    std::string GetText() const override;

  protected:
    vec2 inset;
};

} // namespace kiln
