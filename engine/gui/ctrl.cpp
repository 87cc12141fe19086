/*
 * Supplies the default behaviour of a control: it joins its window, keeps flags and a caption, and
 * does little else. Several setters ignore their values and just call the virtual Refresh, so that
 * a derived class can lay itself out again. Pointer entry and exit are sent straight to the
 * window's function.
 */
#include "engine/gui/ctrl.h"

#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"

namespace kiln
{

// AddControl runs while only the cCtrl part exists, so virtual calls made on the control from
// there reach the versions in this class. Without a window the id stays -1.
cCtrl::cCtrl(const std::string& controlName, cWindow* owner)
    : window(owner), gui(owner ? owner->gui : GetApplicationGui()), name(controlName), flags(CF_VISIBLE)
{
    if (window)
        id = window->AddControl(this);
}

cCtrl::~cCtrl() = default;

void cCtrl::Render() {}

int cCtrl::OnEvent(int code, int, int)
{
    switch (code) {
    case CE_KEY_DOWN:
    case CE_CHAR:
        // Non-zero leaves keys and characters to others, so a control that takes typing has to
        // override this.
        return 1;
    case CE_MOUSE_ENTER:
    case CE_MOUSE_LEAVE:
        if (window && window->function)
            window->function->OnEvent(window, code == CE_MOUSE_ENTER ? WE_CTRL_MOUSE_IN : WE_CTRL_MOUSE_OUT,
                                      0, id);
        return 0;
    default:
        return 0;
    }
}

void cCtrl::Refresh() {}

const std::string& cCtrl::GetName() const
{
    return name;
}

int cCtrl::GetId() const
{
    return id;
}

// Refresh is virtual, so an override of it must not call this version on the same object, or the
// two would recurse without end.
void cCtrl::Move(float, float, int)
{
    Refresh();
}

void cCtrl::SetRect(float, float, float, float, int)
{
    Refresh();
}

void cCtrl::SetUVRect(float, float, float, float, int) {}

void cCtrl::SetFrame(float, float, float, float, float, float, int)
{
    Refresh();
}

void cCtrl::SetUVFrame(float, float, float, float, float, float, int) {}

bool cCtrl::HitTest(float, float)
{
    return false; // a plain control is never hovered
}

Rect cCtrl::GetRect()
{
    return {};
}

void cCtrl::Show(bool show)
{
    SetFlag(CF_VISIBLE, show);
}

void cCtrl::Enable(bool enable)
{
    SetFlag(CF_DISABLED, !enable);
}

void cCtrl::Ignore(bool ignore)
{
    SetFlag(CF_IGNORED, ignore);
}

void cCtrl::Select(bool select)
{
    SetFlag(CF_SELECTED, select);
}

bool cCtrl::TestFlags(int mask) const
{
    return (flags & mask) != 0;
}

void cCtrl::SetTexture(const std::string&, int) {}

void cCtrl::SetColor(float, float, float, int) {}

void cCtrl::SetText(const std::string& text, int)
{
    Refresh();
    if (caption.empty())
        caption = text;
}

void cCtrl::SetFont(const std::string&, int)
{
    Refresh();
}

void cCtrl::SetAlign(int, int)
{
    Refresh();
}

const std::string& cCtrl::GetCaption() const
{
    return caption;
}

const char* cCtrl::GetClassName() const
{
    return "cCtrl";
}

} // namespace kiln
