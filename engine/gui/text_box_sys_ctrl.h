#pragma once
// A label whose text wraps into lines inside its rectangle; each line may be struck through.
#include <vector>

#include "engine/gui/label_ctrl.h"

namespace kiln
{

class cTextBoxSysCtrl : public cLabelCtrl
{
  public:
    cTextBoxSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    // Wraps the text to the rectangle's width (a negative width never wraps) and places the
    // block of lines by the alignment. Without a font the lines stay as they were.
    void Refresh() override;
    // Moves the laid-out lines without wrapping again.
    void Move(float dx, float dy, int part) override;
    bool HitTest(float x, float y) override;
    const char* GetClassName() const override;

    // The measured rectangle of the line at its place; all zero past the last line.
    virtual Rect GetLineRect(int line);
    // 1 strikes the line through.
    virtual void SetLineStrike(int line, int strike);

    const std::vector<std::string>& GetLines() const { return lines; }

  protected:
    std::vector<std::string> lines;
    std::vector<Rect> lineRects;
    std::vector<int> lineStrike;
};

} // namespace kiln
