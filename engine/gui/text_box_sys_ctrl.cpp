/*
 * Lays out wrapped text once and draws it from the stored result. Refresh fills lines, lineRects
 * and textRect and sizes lineStrike to match; Render, Move and GetLineRect then index these
 * vectors together, so their lengths must stay equal. Move only shifts the stored positions.
 */
#include "engine/gui/text_box_sys_ctrl.h"

#include <algorithm>
#include <cmath>

namespace kiln
{

cTextBoxSysCtrl::cTextBoxSysCtrl(const std::string& controlName, cWindow* owner)
    : cLabelCtrl(controlName, owner)
{
}

void cTextBoxSysCtrl::Render()
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const Rect& r = lineRects[i];
        DrawCtrlText(font, lines[i], {r.x, r.y}, color);
        // The bar is 2 units high around the line's middle: with r.y 100 and r.h 20 it covers 109
        // to 111.
        if (lineStrike[i] == 1)
            DrawCtrlQuad(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, color,
                         {std::floor(r.x), std::floor(r.y + r.h * 0.5f - 1.0f), std::floor(r.w), 2.0f});
    }
}

void cTextBoxSysCtrl::Refresh()
{
    if (!font)
        return;
    const float width = rect.w < 0.0f ? 4096.0f : rect.w;
    std::vector<Rect> measured;
    WrapCtrlText(text, font, width, CtrlWrapByChar(), &lines, &measured);
    const float lineHeight = CtrlFontLineHeight(font);
    const size_t n = lines.size();
    // Only the block's y and height are read after alignment; each line gets its own x below,
    // since widths differ.
    Rect block(0.0f, 0.0f, 0.0f, static_cast<float>(n) * lineHeight);
    AlignRect(rect, block, align);
    textRect.y = block.y;
    textRect.h = block.h;
    lineRects.resize(n);
    float left = rect.x, right = rect.x;
    for (size_t i = 0; i < n; ++i) {
        const float w = measured[i].w;
        float dx = 0.0f;
        if (align & ALIGN_RIGHT)
            dx = rect.w - w;
        else if (align & ALIGN_CENTER)
            dx = (rect.w - w) * 0.5f;
        // The last line sits at the bottom of the block, each earlier one a line higher.
        const float y = block.y + static_cast<float>(n - 1 - i) * lineHeight;
        lineRects[i] = {rect.x + dx, y, w, lineHeight};
        // The first line seeds both edges, so rect.x counts only when there are no lines, which
        // leaves a width of 0.
        left = i == 0 ? lineRects[i].x : std::min(left, lineRects[i].x);
        right = i == 0 ? lineRects[i].x + w : std::max(right, lineRects[i].x + w);
    }
    textRect.x = left;
    textRect.w = right - left;
    // Flags belong to line numbers, not to text: surviving indexes keep theirs after a new wrap,
    // and added lines start unstruck.
    lineStrike.resize(n, 0);
}

void cTextBoxSysCtrl::Move(float dx, float dy, int)
{
    rect.x += dx;
    rect.y += dy;
    textRect.x += dx;
    textRect.y += dy;
    for (Rect& r : lineRects) {
        r.x += dx;
        r.y += dy;
    }
}

bool cTextBoxSysCtrl::HitTest(float x, float y)
{
    return rect.Contains(x, y);
}

const char* cTextBoxSysCtrl::GetClassName() const
{
    return "cTextBoxSysCtrl";
}

Rect cTextBoxSysCtrl::GetLineRect(int line)
{
    if (line < 0 || static_cast<size_t>(line) >= lines.size())
        return {};
    Rect r = MeasureCtrlText(lines[static_cast<size_t>(line)], font);
    // Added rather than assigned, so any offset inside the measurement is kept.
    r.x += lineRects[static_cast<size_t>(line)].x;
    r.y += lineRects[static_cast<size_t>(line)].y;
    return r;
}

void cTextBoxSysCtrl::SetLineStrike(int line, int strike)
{
    if (line >= 0 && static_cast<size_t>(line) < lines.size())
        lineStrike[static_cast<size_t>(line)] = strike;
}

} // namespace kiln
