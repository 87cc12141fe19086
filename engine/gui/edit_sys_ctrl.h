#pragma once
// An edit box: a frame with a label inside it and a blinking caret after the text while
// the box has its window's focus. Characters its font can't draw are refused.
#include "engine/gui/edit_ctrl.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/label_ctrl.h"

namespace kiln
{

class cEditSysCtrl : public cEditCtrl
{
  public:
    cEditSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    int OnEvent(int code, int p1, int p2) override;
    // The label fills the frame, inset by the inset.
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
    std::string GetText() const override;

    cLabelCtrl& GetLabel() { return label; }
    cFrameCtrl& GetFrame() { return frame; }

  protected:
    cLabelCtrl label;
    cFrameCtrl frame;
    vec2 inset;
};

} // namespace kiln
