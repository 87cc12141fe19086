#pragma once
// The engine's Lua functions, each registered inside the C++ failure boundary.
#include "engine/script/script.h"

namespace kiln::lua_api
{

// Application, locale and textures.
int SetWindowTitle(lua_State* L);
int SetLocale(lua_State* L);
int ChangeLocale(lua_State* L);
int Dump(lua_State* L);

// Fonts.
int CreateFont(lua_State* L);
int InitFont(lua_State* L);
int SetFontTexture(lua_State* L);
int SetFontTransform(lua_State* L);
int FillFont(lua_State* L);

// Windows and the controls created in them.
int SetWndActive(lua_State* L);
int SetWndModal(lua_State* L);
int CreateCtrl(lua_State* L);
int CreateImageCtrl(lua_State* L);
int CreateLabelCtrl(lua_State* L);
int CreateFrameCtrl(lua_State* L);
int CreateProgressBarSysCtrl(lua_State* L);
int CreateTextBoxSysCtrl(lua_State* L);
int CreateSliderSysCtrl(lua_State* L);
int CreateButtonSysCtrl(lua_State* L);
int CreateLinkSysCtrl(lua_State* L);
int CreateEditSysCtrl(lua_State* L);
int CreateCheckBoxSysCtrl(lua_State* L);
int CreateListSysCtrl(lua_State* L);
int CreateToolbarSysCtrl(lua_State* L);

// Setters every control answers.
int SetCtrlRect(lua_State* L);
int SetCtrlUVRect(lua_State* L);
int SetCtrlFrame(lua_State* L);
int SetCtrlUVFrame(lua_State* L);
int ShowCtrl(lua_State* L);
int EnableCtrl(lua_State* L);
int IgnoreCtrl(lua_State* L);
int SetCtrlTexture(lua_State* L);
int SetCtrlColor(lua_State* L);
int SetCtrlText(lua_State* L);
int SetCtrlFont(lua_State* L);
int SetCtrlAlign(lua_State* L);

// Setters of one kind of control.
int DrawFrameCtrlInnerRect(lua_State* L);
int SetProgressBarSysCtrlVertical(lua_State* L);
int SetSliderCtrlMinMax(lua_State* L);
int SetSliderCtrlVertical(lua_State* L);
int SetButtonSingleFrame(lua_State* L);
int SetEditCtrlMaxLength(lua_State* L);
int SetListSysCtrlMultiselect(lua_State* L);

} // namespace kiln::lua_api
