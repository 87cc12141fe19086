#pragma once
// A text list: rows of text styled after a template row, a nine-slice selection frame
// drawn under the selected rows, and row colours that follow the pointer.
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/list_ctrl.h"

namespace kiln
{

class cListSysCtrl;

// One row of a text list. It belongs to no window; its list draws and feeds it.
class cListItemSysCtrl : public cLabelCtrl
{
  public:
    cListItemSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    int OnEvent(int code, int p1, int p2) override;
    // The whole row, not only its text.
    bool HitTest(float x, float y) override;
    const char* GetClassName() const override;

    // Takes the template's size, font, colour and alignment.
    virtual void CopyStyle(const cListItemSysCtrl& templateRow);
    virtual void SetOwner(cListSysCtrl* list);

  protected:
    cListSysCtrl* owner = nullptr;
};

class cListSysCtrl : public cListCtrl
{
  public:
    cListSysCtrl(const std::string& name, cWindow* window);

    // The selection frame's rectangle and borders; its size is the row size too.
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int part) override;
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int part) override;
    void SetTexture(const std::string& textureName, int part) override;
    // Part bit 1 sets the normal row colour, otherwise the colour under the pointer.
    void SetColor(float r, float g, float b, int part) override;
    void SetFont(const std::string& fontName, int part) override;
    void SetAlign(int align, int part) override;
    const char* GetClassName() const override;

    // Restyles every row after the template.
    virtual void ApplyItemStyle();
    // Before the index, or at the end when the index is past the last row.
    virtual void AddString(int index, const std::string& text, int data);
    virtual void SetItemText(int index, const std::string& text);
    virtual std::string GetItemText(int index) const;

    uint32_t GetNormalColor() const { return normalColor; }
    uint32_t GetHoverColor() const { return hoverColor; }
    cFrameCtrl& GetSelectionFrame() { return selectionFrame; }
    cListItemSysCtrl& GetTemplateRow() { return templateRow; }

  protected:
    cListItemSysCtrl* Row(int index) const;

    cFrameCtrl selectionFrame;
    cListItemSysCtrl templateRow;
    uint32_t normalColor = 0xFFFFFFFFu;
    uint32_t hoverColor = 0xFFFFFFFFu;
};

} // namespace kiln
