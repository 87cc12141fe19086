// The window flags, and the controls a layout script creates in its window.
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/edit_sys_ctrl.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/image_ctrl.h"
#include "engine/gui/image_list_sys_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/link_sys_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/slider_sys_ctrl.h"
#include "engine/gui/text_box_sys_ctrl.h"
#include "engine/gui/window.h"
#include "engine/script/lua_api_functions.h"
#include "engine/script/lua_handles.h"

namespace kiln::lua_api
{

namespace
{

// The control joins the window it is created with, which owns it from then on.
template <class T> int Create(lua_State* L, const char* function)
{
    cWindow* window = ReadLuaWindow(L, 1, function);
    // The handle is the address of the T, while ReadLuaCtrl later compares it with cCtrl
    // addresses, so each T needs its cCtrl base at the very start of the object. A refused window
    // creates nothing and gives the script nil.
    PushLuaHandle(L, window ? new T(ReadLuaText(L, 2), window) : nullptr);
    return 1;
}

// The member pointer picks which bool of cWindow is written, so both setters share the same checks
// and warnings.
int SetWindowFlag(lua_State* L, const char* function, bool cWindow::*flag)
{
    cWindow* window = ReadLuaWindow(L, 1, function);
    bool on = false;
    if (!window)
        return 0;
    // Only a real boolean is taken: Lua counts 0 as true, so passing 0 or 1 is refused and the
    // flag keeps its value.
    if (!ReadLuaBoolean(L, 2, &on)) {
        RefuseLuaCall(function, 2, "a boolean");
        return 0;
    }
    window->*flag = on;
    return 0;
}

} // namespace

// Writes the active field alone; the modal field is left as it is.
int SetWndActive(lua_State* L)
{
    return SetWindowFlag(L, "setWndActive", &cWindow::active);
}

int SetWndModal(lua_State* L)
{
    return SetWindowFlag(L, "setWndModal", &cWindow::modal);
}

// Makes a plain cCtrl. Its handle passes ReadLuaCtrl, but ReadLuaCtrlOf refuses it wherever a
// derived class is expected.
int CreateCtrl(lua_State* L)
{
    return Create<cCtrl>(L, "createCtrl");
}

int CreateImageCtrl(lua_State* L)
{
    return Create<cImageCtrl>(L, "createImageCtrl");
}

int CreateLabelCtrl(lua_State* L)
{
    return Create<cLabelCtrl>(L, "createLabelCtrl");
}

int CreateFrameCtrl(lua_State* L)
{
    return Create<cFrameCtrl>(L, "createFrameCtrl");
}

int CreateProgressBarSysCtrl(lua_State* L)
{
    return Create<cProgressBarSysCtrl>(L, "createProgressBarSysCtrl");
}

int CreateTextBoxSysCtrl(lua_State* L)
{
    return Create<cTextBoxSysCtrl>(L, "createTextBoxSysCtrl");
}

int CreateSliderSysCtrl(lua_State* L)
{
    return Create<cSliderSysCtrl>(L, "createSliderSysCtrl");
}

int CreateButtonSysCtrl(lua_State* L)
{
    return Create<cButtonSysCtrl>(L, "createButtonSysCtrl");
}

int CreateLinkSysCtrl(lua_State* L)
{
    return Create<cLinkSysCtrl>(L, "createLinkSysCtrl");
}

int CreateEditSysCtrl(lua_State* L)
{
    return Create<cEditSysCtrl>(L, "createEditSysCtrl");
}

int CreateCheckBoxSysCtrl(lua_State* L)
{
    return Create<cCheckBoxSysCtrl>(L, "createCheckBoxSysCtrl");
}

int CreateListSysCtrl(lua_State* L)
{
    return Create<cListSysCtrl>(L, "createListSysCtrl");
}

// As with the other creators, the name given here serves only the warning for a refused window;
// the control's own text comes from argument 2.
int CreateToolbarSysCtrl(lua_State* L)
{
    return Create<cToolbarSysCtrl>(L, "createToolbarSysCtrl");
}

} // namespace kiln::lua_api
