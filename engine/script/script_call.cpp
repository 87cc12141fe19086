/*
 * Looks up a global Lua function, calls it with one string and puts the Lua stack back to its
 * earlier height whether or not the call succeeds.
 */
#include "engine/script/script_call.h"

#include "engine/log/log.h"
#include "engine/script/script.h"

namespace kiln
{

int CallScriptFunction(const char* name, const std::string& argument)
{
    lua_State* L = g_LuaState;
    if (!L)
        return LUA_ERRRUN;
    const int top = lua_gettop(L);
    lua_getglobal(L, name);
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, top);
        LogMessage("cScript", LOG_WARNING, "Function '%s' is not defined", name);
        return LUA_ERRRUN;
    }
    lua_pushlstring(L, argument.data(), argument.size());
    int status = lua_pcall(L, 1, 0, 0);
    if (status != 0) {
        // An error value that is neither a string nor a number gives null here.
        const char* message = lua_tostring(L, -1);
        LogMessage("cScript", LOG_WARNING, "%s: %s", name, message ? message : "");
    }
    lua_settop(L, top);
    return status;
}

} // namespace kiln
