/*
 * Runs a side script in a fresh Lua state and collects the sheets it declares. ReadSheets installs
 * two recorders as globals, then runs the script; both reach the caller's vector through a pointer
 * bound to their closures. The script creates a sheet, gets a handle, and passes it back with the
 * texture, frames and rate.
 */
#include "tools/contact_sheet/sheet_script.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace contact_sheet
{

namespace
{

// Works only inside a closure made by Register, which binds the vector as upvalue 1.
std::vector<Sheet>* SheetsOf(lua_State* L)
{
    return static_cast<std::vector<Sheet>*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The handle is the sheet's position + 1, so that no handle is null.
int CreateTextureInfoEx(lua_State* L)
{
    std::vector<Sheet>* sheets = SheetsOf(L);
    Sheet sheet;
    if (lua_type(L, 1) == LUA_TSTRING)
        sheet.name = lua_tostring(L, 1);
    sheets->push_back(sheet);
    lua_pushlightuserdata(L, reinterpret_cast<void*>(sheets->size()));
    return 1;
}

// A numeric string such as "12" counts as 0 too, since lua_type doesn't convert.
double NumberField(lua_State* L, int table, const char* key)
{
    lua_getfield(L, table, key);
    const double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    lua_pop(L, 1);
    return value;
}

Area ReadArea(lua_State* L, int index)
{
    Area a;
    // An entry that isn't a table still gives an all-zero frame, so later frames keep their
    // positions.
    if (!lua_istable(L, index))
        return a;
    a.dx = NumberField(L, index, "dx");
    a.dy = NumberField(L, index, "dy");
    a.u = NumberField(L, index, "u");
    a.v = NumberField(L, index, "v");
    a.cu = NumberField(L, index, "cu");
    a.cv = NumberField(L, index, "cv");
    a.w = NumberField(L, index, "w");
    a.h = NumberField(L, index, "h");
    return a;
}

// Returns 0 to the script on success, 1 for an unknown handle. A second call for a sheet replaces
// its data.
int AddTextureInfoExNodes(lua_State* L)
{
    std::vector<Sheet>* sheets = SheetsOf(L);
    const auto handle = reinterpret_cast<size_t>(lua_touserdata(L, 1));
    // Nil reads as a null pointer and so as handle 0. With three sheets, 3 passes and picks index
    // 2.
    if (handle == 0 || handle > sheets->size()) {
        lua_pushnumber(L, 1);
        return 1;
    }
    Sheet& sheet = (*sheets)[handle - 1];
    sheet.texture = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "";
    sheet.frames.clear();
    if (lua_istable(L, 3)) {
        const int n = static_cast<int>(lua_objlen(L, 3));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, 3, i);
            sheet.frames.push_back(ReadArea(L, lua_gettop(L)));
            lua_pop(L, 1);
        }
    }
    sheet.fps = lua_type(L, 4) == LUA_TNUMBER ? lua_tonumber(L, 4) : 0;
    lua_pushnumber(L, 0);
    return 1;
}

void Register(lua_State* L, const char* name, lua_CFunction function, std::vector<Sheet>& sheets)
{
    lua_pushlightuserdata(L, &sheets);
    lua_pushcclosure(L, function, 1);
    lua_setglobal(L, name);
}

} // namespace

void RegisterSheetRecorder(lua_State* L, std::vector<Sheet>& sheets)
{
    Register(L, "createTextureInfoEx", CreateTextureInfoEx, sheets);
    Register(L, "addTextureInfoExNodes", AddTextureInfoExNodes, sheets);
}

bool ReadSheets(const std::string& scriptPath, std::vector<Sheet>& sheets, std::string& error)
{
    sheets.clear();
    lua_State* L = luaL_newstate();
    if (!L) {
        error = "out of memory";
        return false;
    }
    luaL_openlibs(L);
    RegisterSheetRecorder(L, sheets);
    // Sheets recorded before a runtime failure stay in the vector.
    const bool ok = luaL_loadfile(L, scriptPath.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
    if (!ok) {
        // Null when the script raised a table, for example. The text is copied before lua_close
        // frees it.
        const char* message = lua_tostring(L, -1);
        error = message ? message : scriptPath + ": the script failed";
    }
    lua_close(L);
    return ok;
}

} // namespace contact_sheet
