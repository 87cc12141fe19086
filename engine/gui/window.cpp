/*
 * Holds a window's controls and passes events to them or to the window function. Focus and hover
 * are plain pointers into the owned controls, so they must not outlive them.
 */
#include "engine/gui/window.h"

#include "engine/gui/ctrl.h"
#include "engine/gui/gui_events.h"

namespace kiln
{

cWindow::cWindow(cGUI* owner, std::unique_ptr<cWindowFunction> fn)
    : gui(owner), function(fn ? std::move(fn) : std::make_unique<cWindowFunction>())
{
}

cWindow::~cWindow()
{
    focus = nullptr;
    hover = nullptr;
    for (auto& control : controls)
        control.reset();
    function.reset();
}

int cWindow::FindControl(const std::string& controlName) const
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] && controls[i]->GetName() == controlName)
            return static_cast<int>(i);
    // One past the last id, for which GetControl returns null.
    return static_cast<int>(controls.size());
}

void cWindow::SetFocusControl(cCtrl* control)
{
    if (control == focus)
        return;
    if (focus)
        SendToControl(focus, CE_FOCUS_LOST, 0, 0);
    // Changed between the two events, so the old control still has the focus while it handles
    // CE_FOCUS_LOST.
    focus = control;
    if (control)
        SendToControl(control, CE_FOCUS_GAINED, 0, 0);
}

int cWindow::SendToControl(cCtrl* control, int code, int p1, int p2)
{
    if (!control || !control->TestFlags(CF_VISIBLE) || control->TestFlags(CF_IGNORED))
        return 1;
    return control->OnEvent(code, p1, p2);
}

int cWindow::SendEvent(int code, int p1, int p2)
{
    return function ? function->OnEvent(this, code, p1, p2) : 0;
}

int cWindow::AddControl(cCtrl* control)
{
    controls.emplace_back(control);
    return static_cast<int>(controls.size()) - 1;
}

cCtrl* cWindow::GetControl(int id) const
{
    return id >= 0 && id < GetControlCount() ? controls[id].get() : nullptr;
}

} // namespace kiln
