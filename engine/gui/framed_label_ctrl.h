#pragma once
// A control drawn as a nine-slice frame with a label inside it. The frame keeps the
// rectangle, the texture and its pictures; the label keeps the text's colour, font and
// alignment; a change of either lays the label out again through the control's Refresh.
#include <string>

#include "engine/gui/frame_ctrl.h"
#include "engine/gui/label_ctrl.h"

namespace kiln
{

template <class Base> class cFramedLabelCtrl : public Base
{
  public:
    cFramedLabelCtrl(const std::string& name, cWindow* window)
        : Base(name, window), label("", nullptr), frame("", nullptr)
    {
    }

    void Move(float dx, float dy, int) override
    {
        label.Move(dx, dy, 0);
        frame.Move(dx, dy, 0);
        this->Refresh();
    }
    void SetRect(float x, float y, float w, float h, int) override
    {
        frame.SetRect(x, y, w, h, 0);
        this->Refresh();
    }
    void SetUVRect(float u, float v, float w, float h, int) override { frame.SetUVRect(u, v, w, h, 0); }
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int) override
    {
        frame.SetFrame(x, y, w, h, borderX, borderY, 0);
        this->Refresh();
    }
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int) override
    {
        frame.SetUVFrame(u, v, w, h, borderU, borderV, 0);
    }
    bool HitTest(float x, float y) override { return frame.HitTest(x, y); }
    Rect GetRect() override { return frame.GetRect(); }
    void SetTexture(const std::string& textureName, int part) override
    {
        frame.SetTexture(textureName, part);
    }
    void SetColor(float r, float g, float b, int part) override { label.SetColor(r, g, b, part); }
    void SetFont(const std::string& fontName, int part) override
    {
        label.SetFont(fontName, part);
        this->Refresh();
    }
    void SetAlign(int flags, int part) override
    {
        label.SetAlign(flags, part);
        this->Refresh();
    }

    cLabelCtrl& GetLabel() { return label; }
    cFrameCtrl& GetFrame() { return frame; }

  protected:
    cLabelCtrl label;
    cFrameCtrl frame;
};

} // namespace kiln
