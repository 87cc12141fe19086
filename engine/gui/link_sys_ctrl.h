#pragma once
// A text link: a label that changes colour under the pointer and reports every release.
#include "engine/gui/label_ctrl.h"

namespace kiln
{

struct LinkColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    uint32_t Packed() const { return PackColor(r, g, b, a); }
};

class cLinkSysCtrl : public cLabelCtrl
{
  public:
    cLinkSysCtrl(const std::string& name, cWindow* window);

    // Unlike a button, a link reports every release it receives: also one that follows a
    // press elsewhere, and one elsewhere after a press on it (it holds the focus then).
    int OnEvent(int code, int p1, int p2) override;
    // Part 0 is the normal colour (shown at once), any other part the colour under the pointer.
    void SetColor(float r, float g, float b, int part) override;
    const char* GetClassName() const override;

    const LinkColor& GetNormalColor() const { return normalColor; }
    const LinkColor& GetHoverColor() const { return hoverColor; }

  protected:
    LinkColor normalColor;
    LinkColor hoverColor;
};

} // namespace kiln
