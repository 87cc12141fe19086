/*
 * Turns the addresses scripts hand back into typed pointers by searching the objects that exist
 * now. HandleAt extracts the address, a Live function compares it with the entries of the GUI or
 * the font registry, and the Read functions log a warning when nothing matches. No list of issued
 * handles is kept, so each call searches afresh.
 */
#include "engine/script/lua_handles.h"

#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "engine/render/font.h"

namespace kiln
{

namespace
{

const void* HandleAt(lua_State* L, int index)
{
    return lua_type(L, index) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, index) : nullptr;
}

// Every window the application's GUI holds: those registered by name, and those replaced
// under their name that stay alive while shown.
template <class Visit> bool AnyLiveWindow(Visit visit)
{
    // Without a GUI no window or control handle can match; fonts are searched separately and still
    // resolve.
    cGUI* gui = GetApplicationGui();
    if (!gui)
        return false;
    for (const auto& [name, window] : gui->GetWindows())
        if (window && visit(window.get()))
            return true;
    for (const auto& window : gui->GetShown())
        if (window && visit(window.get()))
            return true;
    return false;
}

cWindow* LiveWindow(const void* handle)
{
    cWindow* found = nullptr;
    AnyLiveWindow([&](cWindow* w) {
        // Only addresses are compared, and the result is the list's own pointer, so a stale handle
        // is never followed.
        if (w == handle)
            found = w;
        return found != nullptr;
    });
    return found;
}

cCtrl* LiveCtrl(const void* handle)
{
    cCtrl* found = nullptr;
    AnyLiveWindow([&](cWindow* w) {
        // Only the window's own controls list is searched. A match ends the walk over the windows
        // once this loop is done.
        for (const auto& c : w->controls)
            if (c.get() == handle)
                found = c.get();
        return found != nullptr;
    });
    return found;
}

cFont* LiveFont(const void* handle)
{
    for (const auto& [name, font] : Fonts())
        if (font && font.get() == handle)
            return font.get();
    return nullptr;
}

} // namespace

void PushLuaHandle(lua_State* L, void* object)
{
    // Null goes out as nil because a light userdata holding null would count as true in a script's
    // test.
    if (object)
        lua_pushlightuserdata(L, object);
    else
        lua_pushnil(L);
}

cWindow* ReadLuaWindow(lua_State* L, int index, const char* function)
{
    const void* handle = HandleAt(L, index);
    // A value that is no light userdata arrives as null and skips the search, going straight to
    // the warning.
    cWindow* window = handle ? LiveWindow(handle) : nullptr;
    if (!window)
        RefuseLuaCall(function, index, "a window");
    return window;
}

cCtrl* ReadLuaCtrl(lua_State* L, int index, const char* function)
{
    const void* handle = HandleAt(L, index);
    cCtrl* control = handle ? LiveCtrl(handle) : nullptr;
    if (!control)
        RefuseLuaCall(function, index, "a control");
    return control;
}

cFont* ReadLuaFont(lua_State* L, int index, const char* function)
{
    const void* handle = HandleAt(L, index);
    cFont* font = handle ? LiveFont(handle) : nullptr;
    if (!font)
        RefuseLuaCall(function, index, "a font");
    return font;
}

} // namespace kiln
