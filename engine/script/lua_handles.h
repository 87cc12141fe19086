#pragma once
// The handles that cross into Lua: light userdata holding a window, control or font
// pointer. Lua never owns them, and a handle coming back is used only when it names an
// object that lives now and is of the kind expected: a window registered with the
// application's GUI, a control of one of its windows, a font of the font registry. A
// freed object's handle, another kind's handle or any other value is refused with a logged
// warning, never dereferenced.
#include "engine/gui/ctrl.h"
#include "engine/script/lua_args.h"

namespace kiln
{

class cFont;
class cWindow;

// Null for null.
void PushLuaHandle(lua_State* L, void* object);

// Each gives null, with the warning logged, when the argument is not a live object of its kind.
cWindow* ReadLuaWindow(lua_State* L, int index, const char* function);
cCtrl* ReadLuaCtrl(lua_State* L, int index, const char* function);
cFont* ReadLuaFont(lua_State* L, int index, const char* function);

// A control of the given class (or one derived from it).
template <class T> T* ReadLuaCtrlOf(lua_State* L, int index, const char* function, const char* expected)
{
    cCtrl* control = ReadLuaCtrl(L, index, function);
    if (!control)
        return nullptr;
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
        RefuseLuaCall(function, index, expected);
    return typed;
}

} // namespace kiln
