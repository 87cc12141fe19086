/*
 * Converts values on the Lua stack into C++ ones, checking the type first so that a wrong kind
 * yields a default or false instead of a Lua error. Table reads all pass through ProtectedGet,
 * which runs the lookup under lua_pcall and rethrows its failure as a LuaFieldError. The two Push
 * functions leave one value for the caller to pop; the readers leave the stack at the height they
 * found it.
 */
#include "engine/script/lua_args.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/log/log.h"
#include "engine/text/format.h"

namespace kiln
{

namespace
{

// With five values on the stack, -1 becomes 5 + -1 + 1 = 5. Pseudo-indices such as
// LUA_GLOBALSINDEX must not come here, as the sum would be meaningless.
int Absolute(lua_State* L, int index)
{
    return index > 0 ? index : lua_gettop(L) + index + 1;
}

// Called protected with the table and the key: the one place a metamethod may run.
int GetTableEntry(lua_State* L)
{
    lua_gettable(L, 1);
    return 1;
}

// The table and the key are on top of the stack; they are replaced by the value.
void ProtectedGet(lua_State* L)
{
    lua_pushcfunction(L, GetTableEntry);
    // lua_pcall wants the function below its arguments, so table, key, function becomes function,
    // table, key.
    lua_insert(L, -3);
    if (lua_pcall(L, 2, 1, 0) == 0)
        return;
    const char* message = lua_tostring(L, -1);
    // Copied before the pop, after which Lua may collect the string. An error value that is
    // neither text nor number has no message, hence the fallback.
    std::string text = message ? message : "a table's metamethod failed";
    lua_pop(L, 1);
    throw LuaFieldError(text);
}

float NumberField(lua_State* L, int table, const char* key)
{
    return static_cast<float>(ReadLuaNumberField(L, table, key));
}

} // namespace

void PushLuaField(lua_State* L, int table, const char* key)
{
    // The table is copied before the key is pushed, so a negative index still means what the
    // caller meant.
    lua_pushvalue(L, table);
    lua_pushstring(L, key);
    ProtectedGet(L);
}

void PushLuaElement(lua_State* L, int table, int i)
{
    lua_pushvalue(L, table);
    lua_pushinteger(L, i);
    ProtectedGet(L);
}

double ReadLuaNumberField(lua_State* L, int table, const char* key)
{
    PushLuaField(L, table, key);
    double value = 0.0;
    ReadLuaNumber(L, -1, &value);
    lua_pop(L, 1);
    return value;
}

std::string ReadLuaTextField(lua_State* L, int table, const char* key)
{
    PushLuaField(L, table, key);
    std::string text = ReadLuaText(L, -1);
    lua_pop(L, 1);
    return text;
}

std::string ReadLuaText(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return {};
    size_t length = 0;
    // lua_tolstring turns a number into a string in its stack slot, so a later lua_type there
    // reports a string. The length is passed on to keep embedded zero bytes.
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

bool ReadLuaNumber(lua_State* L, int index, double* value)
{
    const int type = lua_type(L, index);
    if (type != LUA_TNUMBER && !(type == LUA_TSTRING && lua_isnumber(L, index)))
        return false;
    *value = lua_tonumber(L, index);
    return true;
}

bool ReadLuaBoolean(lua_State* L, int index, bool* value)
{
    if (lua_type(L, index) != LUA_TBOOLEAN)
        return false;
    *value = lua_toboolean(L, index) != 0;
    return true;
}

Rect ReadLuaRect(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TTABLE)
        return {};
    const int t = Absolute(L, index);
    return {NumberField(L, t, "x"), NumberField(L, t, "y"), NumberField(L, t, "w"), NumberField(L, t, "h")};
}

vec2 ReadLuaBorder(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TTABLE)
        return {};
    const int t = Absolute(L, index);
    return {NumberField(L, t, "x"), NumberField(L, t, "y")};
}

int ReadLuaPart(lua_State* L, int index)
{
    double part = 0.0;
    ReadLuaNumber(L, index, &part);
    return TruncateToInt(part);
}

int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Both limits are tested before the cast, because casting a double outside the int range is
    // undefined; 1e12 gives the largest int and -2.7 gives -2.
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// This only logs; the caller itself must return without acting.
void RefuseLuaCall(const char* function, int argument, const char* expected)
{
    LogMessage("cScript", LOG_WARNING, "%s",
               Format("%s: argument %i must be %s; the call is ignored", function, argument, expected));
}

void CopyLuaFailure(char* out, size_t size, const char* what)
{
    // size must be at least 1, or size - 1 wraps around. strncpy adds no terminator when the text
    // fills the space, so the last byte is set by hand: a 256-byte buffer keeps up to 255
    // characters.
    std::strncpy(out, what ? what : "", size - 1);
    out[size - 1] = '\0';
}

} // namespace kiln
