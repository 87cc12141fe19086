#pragma once
// A push button: a nine-slice frame with a centred label. Its texture holds four pictures
// from top to bottom: normal, pressed, pointer over and disabled.
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/label_ctrl.h"

namespace kiln
{

enum ButtonState : int {
    BUTTON_NORMAL = 0,
    BUTTON_PRESSED = 1,
    BUTTON_HOVER = 2,
};

class cButtonSysCtrl : public cCtrl
{
  public:
    cButtonSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    // A click is reported only for a press and a release on the button with the pointer
    // staying on it in between.
    int OnEvent(int code, int p1, int p2) override;
    // The label covers the frame.
    void Refresh() override;
    void Move(float dx, float dy, int part) override;
    void SetRect(float x, float y, float w, float h, int part) override;
    void SetUVRect(float u, float v, float w, float h, int part) override;
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int part) override;
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int part) override;
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    void SetTexture(const std::string& textureName, int part) override;
    void SetColor(float r, float g, float b, int part) override;
    void SetText(const std::string& text, int part) override;
    void SetFont(const std::string& fontName, int part) override;
    void SetAlign(int align, int part) override;
    const char* GetClassName() const override;

    // One picture for every state: the texture rectangle is never shifted.
    virtual void SetSingleFrame(bool single);

    int GetState() const { return state; }
    cLabelCtrl& GetLabel() { return label; }
    cFrameCtrl& GetFrame() { return frame; }

  protected:
    cLabelCtrl label;
    cFrameCtrl frame;
    int state = BUTTON_NORMAL;
    bool singleFrame = false;
};

} // namespace kiln
