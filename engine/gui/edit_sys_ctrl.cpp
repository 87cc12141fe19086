/*
 * Keeps the typed text in the label, so the inherited typing logic edits exactly what is drawn. A
 * character has to pass the glyph test in OnEvent before that logic sees it. Refresh derives the
 * label's rectangle from the frame's, so it has to run after a change of the frame or the inset.
 */
#include "engine/gui/edit_sys_ctrl.h"

#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"

namespace kiln
{

cEditSysCtrl::cEditSysCtrl(const std::string& controlName, cWindow* owner)
    : cFramedLabelCtrl(controlName, owner)
{
    // The inherited limit starts at 0, which would refuse every character.
    maxLength = 256;
    label.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
    Refresh();
}

void cEditSysCtrl::Render()
{
    // The frame comes first so that the text lies over it.
    frame.Render();
    label.Render();
    if (gui && gui->caretVisible && window && window->focus == this) {
        // The caret stands at the text's right edge: text at x 100 and 40 wide puts it at 140.
        const Rect t = label.GetTextRect();
        DrawCtrlCaret(label.GetFont(), {t.x + t.w, t.y}, label.GetColor());
    }
}

int cEditSysCtrl::OnEvent(int code, int p1, int p2)
{
    // Refused characters go on to the widget, unheard.
    if (code == CE_CHAR && !CtrlFontHasGlyph(label.GetFont(), static_cast<unsigned>(p1) & 0xFFFFu))
        return 1;
    return cEditCtrl::OnEvent(code, p1, p2);
}

void cEditSysCtrl::Refresh()
{
    const Rect r = frame.GetRect();
    // The inset counts on both sides: a frame 200 wide with an inset of 5 leaves the label 190.
    label.SetRect(r.x + inset.x, r.y + inset.y, r.w - 2.0f * inset.x, r.h - 2.0f * inset.y, 0);
}

void cEditSysCtrl::SetText(const std::string& text, int part)
{
    label.SetText(text, part);
}

const char* cEditSysCtrl::GetClassName() const
{
    return "cEditSysCtrl";
}

std::string cEditSysCtrl::GetText() const
{
    return label.GetText();
}

} // namespace kiln
