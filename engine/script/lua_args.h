#pragma once
// Reading the arguments of the engine's Lua functions, and the boundary every one of them
// runs inside. Texts, rectangles and part indices take their defaults when absent; a
// number or boolean the call can't do without is checked by the caller, which refuses the
// call with a logged warning.
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/geometry.h"
#include "engine/script/script.h"

namespace kiln
{

// A string, or a number as its text; the empty text otherwise.
std::string ReadLuaText(lua_State* L, int index);
// A number, or a string that reads as one; false (and *value untouched) otherwise.
bool ReadLuaNumber(lua_State* L, int index, double* value);
// Only a boolean counts.
bool ReadLuaBoolean(lua_State* L, int index, bool* value);
// Pushes table[key] (or table[i]) read the ordinary way, so a table built with a metatable's
// __index reads as the script means it. The read runs protected: an error raised by a
// metamethod is thrown as a LuaFieldError for the engine function's boundary to report,
// never unwound through C++ frames.
void PushLuaField(lua_State* L, int table, const char* key);
void PushLuaElement(lua_State* L, int table, int i);
// table[key] as a number (0 when it is none) or as a text (empty when it is none).
double ReadLuaNumberField(lua_State* L, int table, const char* key);
std::string ReadLuaTextField(lua_State* L, int table, const char* key);

struct LuaFieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A table with the number fields x, y, w and h; a missing field, or a value that is not a
// table, counts as 0.
Rect ReadLuaRect(lua_State* L, int index);
// A table with the number fields x and y, each 0 when missing.
vec2 ReadLuaBorder(lua_State* L, int index);
// The optional trailing part index: the number truncated toward zero, 0 when absent.
int ReadLuaPart(lua_State* L, int index);
// Truncated toward zero and held inside the int range; not a number gives 0.
int TruncateToInt(double value);

// Logs that the call was refused because of one of its arguments.
void RefuseLuaCall(const char* function, int argument, const char* expected);

// Copies a failure's message into a fixed buffer, cut to fit.
void CopyLuaFailure(char* out, size_t size, const char* what);

// Turns a C++ failure inside an engine function into a Lua error with its message, so no
// exception unwinds through Lua's C frames. The message is copied out before the error is
// raised: the raise jumps over every C++ frame between here and Lua.
template <lua_CFunction F> int LuaBoundary(lua_State* L)
{
    char message[256];
    try {
        return F(L);
    } catch (const std::exception& e) {
        CopyLuaFailure(message, sizeof message, e.what());
    } catch (...) {
        CopyLuaFailure(message, sizeof message, "unknown failure");
    }
    return luaL_error(L, "engine function failed: %s", message);
}

} // namespace kiln
