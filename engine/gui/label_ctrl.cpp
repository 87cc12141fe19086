/*
 * Draws its text at textRect, a cached rectangle that Refresh derives from the text, the font, the
 * alignment and the outer rectangle. Setters that change one of these store the value and call
 * Refresh at once, so drawing and hit tests work on current numbers. A colour change needs no new
 * layout.
 */
#include "engine/gui/label_ctrl.h"

#include <cmath>

namespace kiln
{

cLabelCtrl::cLabelCtrl(const std::string& controlName, cWindow* owner) : cCtrl(controlName, owner) {}

void cLabelCtrl::Render()
{
    DrawCtrlText(font, text, {textRect.x, textRect.y}, color);
}

void cLabelCtrl::Refresh()
{
    // The measured size has to be there before the text can be placed inside rect.
    textRect = MeasureCtrlText(text, font);
    AlignRect(rect, textRect, align);
    // Whole units keep the glyphs on the pixel grid.
    textRect.x = std::trunc(textRect.x);
    textRect.y = std::trunc(textRect.y);
}

void cLabelCtrl::Move(float dx, float dy, int)
{
    rect.x += dx;
    rect.y += dy;
    Refresh();
}

void cLabelCtrl::SetRect(float x, float y, float w, float h, int)
{
    rect = {x, y, w, h};
    Refresh();
}

bool cLabelCtrl::HitTest(float x, float y)
{
    return textRect.Contains(x, y);
}

Rect cLabelCtrl::GetRect()
{
    return rect;
}

void cLabelCtrl::SetColor(float r, float g, float b, int)
{
    color = PackColor(r, g, b, 1.0f);
}

void cLabelCtrl::SetText(const std::string& newText, int)
{
    text = newText;
    Refresh();
    // A text also becomes the caption while that is empty; later texts leave it as it is.
    if (caption.empty())
        caption = newText;
}

void cLabelCtrl::SetFont(const std::string& fontName, int)
{
    font = FindCtrlFont(fontName);
    Refresh();
}

void cLabelCtrl::SetAlign(int flags, int)
{
    align = flags;
    Refresh();
}

const char* cLabelCtrl::GetClassName() const
{
    return "cLabelCtrl";
}

std::string cLabelCtrl::GetText() const
{
    return text;
}

Rect cLabelCtrl::GetTextRect() const
{
    return textRect;
}

cFont* cLabelCtrl::GetFont() const
{
    return font;
}

uint32_t cLabelCtrl::GetColor() const
{
    return color;
}

} // namespace kiln
