#pragma once
// One line of text with colour markup, placed inside its rectangle by its alignment.
#include <cstdint>

#include "engine/gui/align_rect.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/ctrl_links.h"

namespace kiln
{

class cLabelCtrl : public cCtrl
{
  public:
    cLabelCtrl(const std::string& name, cWindow* window);

    void Render() override;
    // Measures the text and aligns its rectangle inside the label's, on whole units.
    void Refresh() override;
    void Move(float dx, float dy, int part) override;
    void SetRect(float x, float y, float w, float h, int part) override;
    // Only the text itself is hit, not the whole rectangle.
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    void SetColor(float r, float g, float b, int part) override;
    void SetText(const std::string& text, int part) override;
    void SetFont(const std::string& fontName, int part) override;
    void SetAlign(int align, int part) override;
    const char* GetClassName() const override;

    virtual std::string GetText() const;
    virtual Rect GetTextRect() const;
    virtual cFont* GetFont() const;
    virtual uint32_t GetColor() const;

    int GetAlign() const { return align; }

  protected:
    Rect rect;
    std::string text;
    cFont* font = nullptr;
    uint32_t color = 0xFFFFFFFFu;
    int align = ALIGN_LEFT | ALIGN_BOTTOM;
    Rect textRect;
};

} // namespace kiln
