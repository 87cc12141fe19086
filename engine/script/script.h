#pragma once
// The one Lua 5.1 interpreter of the process: its life, running script files and texts,
// reading a few globals back, and the routing of Lua's own output into the log.
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/fs/path_record.h"

namespace kiln {

// Null before CreateScript and after DestroyScript.
extern lua_State* g_LuaState;

bool CreateScript();
bool DestroyScript();

// Runs a script file: 0 on success, 1 when it can't be read, otherwise the Lua status.
int luafile(const PathRecord& path);

// The instructions the settings file may take: its four assignments need a few dozen.
inline constexpr long kSettingsInstructionBudget = 1000000;

// Runs the player's settings file as luafile does, but reads at most kPlayerFileBound bytes
// and stops the run (logged, as a failed run) after kSettingsInstructionBudget instructions,
// so a file that loops for ever cannot stop the start.
int RunSettingsFile(const PathRecord& path);

// Runs a text as a chunk: 0 on success (and for an empty text), otherwise the Lua status.
// Errors are logged; chunkName (Lua's convention: "@file" or "=name") names the script in
// the messages, and defaults to the text itself.
int RunScriptText(const std::string& text, const char* chunkName = nullptr);

// Globals read back: a number (or text convertible to one), the locale name, the windowed
// switch (only a boolean counts; *value is left alone otherwise).
float GetLuaNumber(const char* name, float defaultValue);
std::string GetCurrentLocale(const std::string& defaultValue);
bool GetRunWindowed(bool* value);

// Lua-callable: _ALERT and _ERROR log their text as a warning; _KILN_PRINT writes its text
// unchanged to the console and the HTML log.
int ScriptAlert(lua_State* L);
int ScriptPrint(lua_State* L);

// Registers a C function as a global of the state; does nothing without a state.
void RegisterScriptFunction(const char* name, lua_CFunction function);

} // namespace kiln
