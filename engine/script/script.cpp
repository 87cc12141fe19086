#include "engine/script/script.h"

#include <cstdio>

#include "engine/app/game.h"
#include "engine/fs/data_manager.h"
#include "engine/log/log.h"

namespace kiln
{

lua_State* g_LuaState = nullptr;

namespace
{

// Delivers the piece on top of the stack (popped) to _KILN_PRINT, or to the standard
// output when no such function is set. Raises a Lua error for a missing piece, so only
// plain C values may be alive here.
void KilnPrintPiece(lua_State* L)
{
    if (!lua_isstring(L, -1))
        luaL_error(L, "'input parameter' must be a string to 'kiln_print'");
    lua_getglobal(L, "_KILN_PRINT");
    if (lua_isfunction(L, -1)) {
        lua_insert(L, -2);
        lua_call(L, 1, 0);
        return;
    }
    lua_pop(L, 1);
    size_t len = 0;
    const char* piece = lua_tolstring(L, -1, &len);
    std::fwrite(piece, 1, len, stdout);
    lua_pop(L, 1);
}

// The base library's print, sending each piece (argument texts, tabs and the final line
// feed) separately through _KILN_PRINT.
int LuaPrint(lua_State* L)
{
    const int n = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1))
            return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) {
            lua_pushliteral(L, "\t");
            KilnPrintPiece(L);
        }
        KilnPrintPiece(L);
    }
    lua_pushliteral(L, "\n");
    KilnPrintPiece(L);
    lua_pop(L, 1);
    return 0;
}

void LogLuaError(const char* format, const char* text)
{
    LogMessage("cScript", LOG_WARNING, format, text ? text : "");
}

} // namespace

bool CreateScript()
{
    if (g_LuaState) {
        LogMessage("CreateScript", LOG_WARNING, "Script system already exists");
        return false;
    }
    lua_State* L = luaL_newstate();
    if (!L) {
        LogMessage("CreateScript", LOG_WARNING, "Can't open Lua core.");
        return false;
    }
    luaL_openlibs(L);
    lua_register(L, "_ALERT", ScriptAlert);
    lua_register(L, "_ERROR", ScriptAlert);
    lua_register(L, "_KILN_PRINT", ScriptPrint);
    lua_register(L, "print", LuaPrint);
    g_LuaState = L;
    LogMessage("cScript", LOG_NORMAL, "CreateScript: Ok");
    return true;
}

bool DestroyScript()
{
    if (!g_LuaState) {
        LogMessage("DestroyScript", LOG_WARNING, "Script system does not exist");
        return false;
    }
    lua_close(g_LuaState);
    g_LuaState = nullptr;
    LogMessage("DestroyScript", LOG_NORMAL, "Ok");
    return true;
}

int luafile(const PathRecord& path)
{
    std::string text;
    if (cDataManager::ReadTextFile(path, &text) != DATA_OK) {
        LogMessage("cScript", LOG_WARNING, "luafile: error in file %s", ShownPath(path.full));
        return 1;
    }
    // "@" makes Lua name the file in the messages of a failed run.
    const std::string chunkName = "@" + ShownPath(path.full);
    return RunScriptText(text, chunkName.c_str());
}

int RunScriptText(const std::string& text, const char* chunkName)
{
    if (text.empty())
        return 0;
    lua_State* L = g_LuaState;
    if (!L) {
        LogMessage("cScript", LOG_WARNING, "Script system does not exist");
        return LUA_ERRRUN;
    }
    const int top = lua_gettop(L);
    int status = luaL_loadbuffer(L, text.data(), text.size(), chunkName ? chunkName : text.c_str());
    if (status != 0) {
        // One line per failure: the text that did not load, without the loader's message.
        LogLuaError("Invalid buffer: %s", text.c_str());
        lua_settop(L, top);
        return status;
    }
    status = lua_pcall(L, 0, 0, 0);
    if (status != 0)
        LogLuaError("%s", lua_tostring(L, -1));
    lua_settop(L, top);
    return status;
}

float GetLuaNumber(const char* name, float defaultValue)
{
    lua_State* L = g_LuaState;
    if (!L || !name)
        return defaultValue;
    lua_getglobal(L, name);
    float value = defaultValue;
    if (lua_isnumber(L, -1))
        value = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

std::string GetCurrentLocale(const std::string& defaultValue)
{
    lua_State* L = g_LuaState;
    if (!L)
        return defaultValue;
    lua_getglobal(L, "currentLocale");
    std::string value = defaultValue;
    if (lua_isstring(L, -1)) {
        size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        value.assign(text, len);
    }
    lua_pop(L, 1);
    return value;
}

bool GetRunWindowed(bool* value)
{
    lua_State* L = g_LuaState;
    if (!L)
        return false;
    lua_getglobal(L, "runWindowed");
    const bool isBoolean = lua_type(L, -1) == LUA_TBOOLEAN;
    if (isBoolean && value)
        *value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return isBoolean;
}

int ScriptAlert(lua_State* L)
{
    const char* text = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "";
    // Nothing may unwind through Lua's C frames.
    try {
        LogMessage("cScript", LOG_WARNING, "%s", text);
    } catch (...) {
    }
    return 0;
}

int ScriptPrint(lua_State* L)
{
    const char* text = lua_tostring(L, 1);
    if (!text || !g_Game || !g_Logger)
        return 0;
    // The text goes out as it is: as an argument cell, never as a format.
    try {
        if (LogConsoleSink* console = g_Logger->GetConsole())
            console->Print("%s", FormatArg(text), kNoArg);
        if (HtmlLog* html = g_Logger->GetHtmlLog())
            html->Print("%s", FormatArg(text));
    } catch (...) {
    }
    return 0;
}

void RegisterScriptFunction(const char* name, lua_CFunction function)
{
    if (g_LuaState && name && function)
        lua_register(g_LuaState, name, function);
}

} // namespace kiln
