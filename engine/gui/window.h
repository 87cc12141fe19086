#pragma once
// One named GUI window: its controls (a control's id is its index here), the keyboard
// focus, the control under the pointer and the window function that gets its events.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/window_function.h"

namespace kiln
{

class cGUI;
class cCtrl;

class cWindow : public std::enable_shared_from_this<cWindow>
{
  public:
    // A null window function is replaced by the default one. Only cGUI::CreateWindow makes
    // windows, always owned by a shared pointer, so that queued events can keep them alive.
    cWindow(cGUI* gui, std::unique_ptr<cWindowFunction> function);
    ~cWindow();
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    // Index of the first control with this name, or the number of controls when none.
    int FindControl(const std::string& name) const;
    void SetFocusControl(cCtrl* control);
    // The control's answer when it is visible and not ignored; 1 (not taken) otherwise.
    int SendToControl(cCtrl* control, int code, int p1, int p2);
    // Immediate delivery to the window function.
    int SendEvent(int code, int p1, int p2);

    // Called by the control base's constructor: takes ownership, returns the new id.
    int AddControl(cCtrl* control);
    int GetControlCount() const { return static_cast<int>(controls.size()); }
    cCtrl* GetControl(int id) const;

    cGUI* gui;
    std::string name;
    std::vector<std::unique_ptr<cCtrl>> controls;
    cCtrl* focus = nullptr;
    cCtrl* hover = nullptr;
    float hoverTimer = -1.0f; // seconds until WE_HOVER; -1 when off
    std::unique_ptr<cWindowFunction> function;
    bool active = false;
    bool modal = false;
};

} // namespace kiln
