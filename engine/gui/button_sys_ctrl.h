#pragma once
// A push button: a nine-slice frame with a centred label. Its texture holds four pictures
// from top to bottom: normal, pressed, pointer over and disabled.
#include "engine/gui/framed_label_ctrl.h"

namespace kiln
{

enum ButtonState : int {
    BUTTON_NORMAL = 0,
    BUTTON_PRESSED = 1,
    BUTTON_HOVER = 2,
};

class cButtonSysCtrl : public cFramedLabelCtrl<cCtrl>
{
  public:
    cButtonSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    // A click is reported only for a press and a release on the button with the pointer
    // staying on it in between.
    int OnEvent(int code, int p1, int p2) override;
    // The label covers the frame.
    void Refresh() override;
    void SetText(const std::string& text, int part) override;
    const char* GetClassName() const override;

    // One picture for every state: the texture rectangle is never shifted.
    virtual void SetSingleFrame(bool single);

    int GetState() const { return state; }

  protected:
    int state = BUTTON_NORMAL;
    bool singleFrame = false;
};

} // namespace kiln
