#pragma once
// Event codes of the GUI: window events go to window functions, control events to controls.
namespace kiln
{

enum WindowEvent : int {
    WE_RENDER = 1,
    WE_UPDATE = 2,
    WE_KEY_DOWN = 3,
    WE_CHAR = 4,
    WE_MOUSE_MOVE = 5,
    WE_LBUTTON_DOWN = 6,
    WE_LBUTTON_UP = 7,
    WE_CREATED = 8,
    WE_DESTROYED = 9,
    WE_SHOWN = 10,
    WE_CLOSE = 11,
    WE_FILLED = 12,
    WE_HIDDEN = 14,
    WE_ACTIVATED = 15,
    WE_DEACTIVATED = 16,
    WE_MBUTTON_DOWN = 17,
    WE_MBUTTON_UP = 18,
    WE_HOVER = 19,
    WE_LOCALE_CHANGED = 20,
    WE_CTRL_MOUSE_IN = 32,
    WE_CTRL_MOUSE_OUT = 33,
    WE_EDIT_ENTER = 35,
    WE_CLICKED = 48,
    WE_CHECKED = 49,
    WE_EDIT_CHANGED = 50,
    WE_SLIDER_CHANGED = 51,
    WE_EDIT_FOCUS_LOST = 52,
    WE_LIST_SELECTED = 53,
};

enum CtrlEvent : int {
    CE_UPDATE = 2,
    CE_KEY_DOWN = 3,
    CE_CHAR = 4,
    CE_MOUSE_MOVE = 5,
    CE_MOUSE_PRESS = 6,
    CE_MOUSE_RELEASE = 7,
    CE_MOUSE_ENTER = 32,
    CE_MOUSE_LEAVE = 33,
    CE_FOCUS_GAINED = 34,
    CE_FOCUS_LOST = 35,
};

enum CtrlFlag : int {
    CF_VISIBLE = 1,
    CF_DISABLED = 2,
    CF_IGNORED = 4,
    CF_SELECTED = 8,
};

// Packs a GUI point the way mouse events carry it: y in the high 16 bits, x in the low.
inline int PackGuiPoint(int x, int y)
{
    return static_cast<int>((static_cast<unsigned>(y) & 0xFFFFu) << 16 |
                            (static_cast<unsigned>(x) & 0xFFFFu));
}

} // namespace kiln
