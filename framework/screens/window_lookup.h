#pragma once
// Control lookups and messages by name that every screen, scene widget and the level play
// code share: a simulated click, a control by its window and name, and the refresh message.
#include <string>

namespace kiln
{
class cCtrl;
class cWindow;
} // namespace kiln

// The game's own window event: refresh the window's contents at once. Only SendMessage sends it.
inline constexpr int WE_REFRESH = 0x5001;

// Posts WE_CLICKED for the named control (p2 = its index, the control count when the window
// has none of that name), delivered at the GUI's next tick like a real click. False for a
// null window.
bool PressControl(kiln::cWindow* window, const std::string& controlName);
// The window's control of that name, or null; logs nothing.
kiln::cCtrl* FindWindowControl(kiln::cWindow* window, const std::string& controlName);
// The control of that name in the GUI window of that name, or null with a warning.
kiln::cCtrl* FindControl(const std::string& windowName, const std::string& controlName);
// Sends WE_REFRESH to the named window's function at once and returns its answer; 0 for a
// window without a function, 0 with a warning for a name the GUI does not have.
int SendMessage(const std::string& windowName);

// True when index is the index of the window's control of that name (which exists).
bool IsControl(kiln::cWindow* window, int index, const std::string& controlName);

// The same lookup as FindWindowControl, of one control class (null for another class).
template <class T> T* FindWindowControlOf(kiln::cWindow* window, const std::string& controlName)
{
    return dynamic_cast<T*>(FindWindowControl(window, controlName));
}
