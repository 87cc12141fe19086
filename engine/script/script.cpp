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

namespace
{

// The count hook runs every kHookInterval instructions and takes them from the budget.
constexpr int kHookInterval = 1000;
long g_InstructionsLeft = 0;

void BudgetHook(lua_State* L, lua_Debug*)
{
    g_InstructionsLeft -= kHookInterval;
    if (g_InstructionsLeft <= 0)
        luaL_error(L, "instruction budget exceeded; the script is stopped");
}

// Runs a loaded chunk; with a budget above 0 it is stopped after about that many
// instructions, as a failed run.
int CallChunk(lua_State* L, long budget)
{
    if (budget > 0) {
        g_InstructionsLeft = budget;
        lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookInterval);
    }
    const int status = lua_pcall(L, 0, 0, 0);
    if (budget > 0)
        lua_sethook(L, nullptr, 0, 0);
    return status;
}

int RunChunk(const std::string& text, const char* chunkName, long budget)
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
    status = CallChunk(L, budget);
    if (status != 0)
        LogLuaError("%s", lua_tostring(L, -1));
    lua_settop(L, top);
    return status;
}

int RunFile(const PathRecord& path, size_t maxBytes, long budget)
{
    std::string text;
    if (cDataManager::ReadTextFile(path, &text, maxBytes) != DATA_OK) {
        LogMessage("cScript", LOG_WARNING, "luafile: error in file %s", ShownPath(path.full));
        return 1;
    }
    // "@" makes Lua name the file in the messages of a failed run.
    const std::string chunkName = "@" + ShownPath(path.full);
    return RunChunk(text, chunkName.c_str(), budget);
}

} // namespace

int luafile(const PathRecord& path)
{
    return RunFile(path, kAnySize, 0);
}

int RunSettingsFile(const PathRecord& path)
{
    const int status = RunFile(path, kPlayerFileBound, kSettingsInstructionBudget);
    // Every script after this one defines and reads globals: a metatable on them that
    // raises or loops would stop the whole start-up, so the settings may not leave one.
    lua_State* L = g_LuaState;
    if (L && lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_pop(L, 1);
        lua_pushnil(L);
        lua_setmetatable(L, LUA_GLOBALSINDEX);
        LogMessage("cScript", LOG_WARNING,
                   "The settings file %s set a metatable on the globals; it is removed",
                   ShownPath(path.full));
    }
    return status;
}

int RunScriptText(const std::string& text, const char* chunkName)
{
    return RunChunk(text, chunkName, 0);
}

namespace
{

// One global read raw, so no metatable of the globals runs (or raises, or loops) inside
// the engine's own read, and under a protected call, so not even a failed allocation
// unwinds through the caller.
struct RawGlobal {
    explicit RawGlobal(const char* globalName) : name(globalName) {}

    const char* name;
    int type = LUA_TNONE; // the value's type, LUA_TNIL when it is not set
    bool number = false;  // a number, or a text that converts to one
    lua_Number value = 0;
    std::string text; // a string's (or a number's) text
    bool boolean = false;
};

int ReadRawGlobalProtected(lua_State* L)
{
    auto* read = static_cast<RawGlobal*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    lua_pushstring(L, read->name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    read->type = lua_type(L, -1);
    read->boolean = lua_toboolean(L, -1) != 0;
    read->number = lua_isnumber(L, -1) != 0;
    if (read->number)
        read->value = lua_tonumber(L, -1);
    if (lua_isstring(L, -1)) {
        size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        read->text.assign(text, len);
    }
    return 0;
}

// False without a state or when the read failed (logged).
bool ReadRawGlobal(RawGlobal& read)
{
    lua_State* L = g_LuaState;
    if (!L || !read.name)
        return false;
    const int top = lua_gettop(L);
    const int status = lua_cpcall(L, ReadRawGlobalProtected, &read);
    if (status != 0)
        LogMessage("cScript", LOG_WARNING, "Global '%s' can't be read; the default is used", read.name);
    lua_settop(L, top);
    return status == 0;
}

// A value of another kind than the reader takes gives the default, with one warning.
bool UsableGlobal(const RawGlobal& read, bool usable, const char* kind)
{
    if (usable)
        return true;
    if (read.type != LUA_TNIL)
        LogMessage("cScript", LOG_WARNING, "Global '%s' is not %s; the default is used", read.name, kind);
    return false;
}

} // namespace

float GetLuaNumber(const char* name, float defaultValue)
{
    RawGlobal read(name);
    if (!ReadRawGlobal(read) || !UsableGlobal(read, read.number, "a number"))
        return defaultValue;
    return static_cast<float>(read.value);
}

std::string GetCurrentLocale(const std::string& defaultValue)
{
    RawGlobal read("currentLocale");
    if (!ReadRawGlobal(read) || !UsableGlobal(read, read.type == LUA_TSTRING || read.number, "a text"))
        return defaultValue;
    return read.text;
}

bool GetRunWindowed(bool* value)
{
    RawGlobal read("runWindowed");
    if (!ReadRawGlobal(read) || !UsableGlobal(read, read.type == LUA_TBOOLEAN, "a boolean"))
        return false;
    if (value)
        *value = read.boolean;
    return true;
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
    if (!g_LuaState || !name || !function)
        return;
    // Raw: a metatable the settings file put on the globals never runs here, outside any
    // protected call.
    lua_pushstring(g_LuaState, name);
    lua_pushcfunction(g_LuaState, function);
    lua_rawset(g_LuaState, LUA_GLOBALSINDEX);
}

} // namespace kiln
