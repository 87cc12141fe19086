/*
 * Runs a level source as a Lua program and copies the table it returns into a LevelSource.
 * ReadLevelSource owns the Lua state and walks the top table, then the grid, the cut-off names and
 * the objects in list order. FieldReader does the typed reads of single fields and remembers the
 * first error, while the scale and the lists have readers of their own. Reading is strict about
 * unknown field names and stops at the first problem, whose message is passed out through the
 * error argument.
 */
#include "tools/level_builder/level_source.h"

#include "tools/level_builder/level_grid.h"

#include <cmath>
#include <memory>
#include <set>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace
{

using LuaPtr = std::unique_ptr<lua_State, void (*)(lua_State*)>;

// Reads one table field; a field of the wrong kind is an error, an absent one leaves the
// value as it is.
class FieldReader
{
  public:
    // The table index must be an absolute one. The readers push values before they look things up,
    // and a negative index would then point at something else.
    FieldReader(lua_State* L, int table, std::string where) : L_(L), table_(table), where_(std::move(where))
    {
    }

    bool Number(const char* key, float& out)
    {
        return Read(key, LUA_TNUMBER, [&] { out = static_cast<float>(lua_tonumber(L_, -1)); });
    }
    // Lua has a single number type here, so whole numbers are told apart by value: 3 and 3.0 pass,
    // 3.5 is refused, and so is NaN, which never equals itself.
    bool Integer(const char* key, int& out)
    {
        return Read(key, LUA_TNUMBER, [&] {
            const lua_Number n = lua_tonumber(L_, -1);
            if (n != std::floor(n) || n < -2147483648.0 || n > 2147483647.0)
                Fail(key, "a whole number");
            out = static_cast<int>(n);
        });
    }
    bool Text(const char* key, std::string& out)
    {
        return Read(key, LUA_TSTRING, [&] {
            size_t length = 0;
            // The length comes from Lua, so a string with zero bytes inside is copied whole.
            const char* s = lua_tolstring(L_, -1, &length);
            out.assign(s, length);
        });
    }
    // The typed reads treat an absent field as success, so a required field has to be asked for
    // here.
    bool Present(const char* key)
    {
        lua_getfield(L_, table_, key);
        const bool present = !lua_isnil(L_, -1);
        lua_pop(L_, 1);
        return present;
    }
    // Every key of the table must be one of the known ones: a misspelt field is an error.
    bool OnlyKnown(const std::set<std::string>& known)
    {
        // A nil key starts the walk. lua_next replaces the key with the next key and its value,
        // and at the end it leaves nothing on the stack.
        lua_pushnil(L_);
        while (lua_next(L_, table_) != 0) {
            // Drops the value and keeps the key, which the next lua_next call needs on top.
            lua_pop(L_, 1);
            // The type test also guards the walk: lua_tostring would turn a number key into a
            // string in place and confuse lua_next.
            if (lua_type(L_, -1) != LUA_TSTRING || !known.count(lua_tostring(L_, -1))) {
                const std::string key =
                    lua_type(L_, -1) == LUA_TSTRING ? lua_tostring(L_, -1) : "(not a name)";
                lua_pop(L_, 1);
                error = where_ + ": unknown field '" + key + "'";
                return false;
            }
        }
        return true;
    }

    // Holds the first failure. Once it is set, later typed reads do nothing and return false, so
    // calls can be chained with &&.
    std::string error;

  private:
    // The store callback runs with the value on top of the stack and must leave it there, as the
    // pop below is shared by all outcomes.
    template <class Store> bool Read(const char* key, int kind, Store store)
    {
        if (!error.empty())
            return false;
        lua_getfield(L_, table_, key);
        if (!lua_isnil(L_, -1)) {
            // Compares the exact type, so the string "5" is not taken as a number, nor 5 as a
            // string.
            if (lua_type(L_, -1) != kind)
                Fail(key, kind == LUA_TSTRING ? "a string" : "a number");
            else
                store();
        }
        lua_pop(L_, 1);
        return error.empty();
    }
    void Fail(const char* key, const char* wanted)
    {
        if (error.empty())
            error = where_ + ": field '" + key + "' must be " + wanted;
    }

    lua_State* L_;
    int table_;
    std::string where_;
};

// One number sets both axes and a pair sets them apart: 2 gives 2 and 2, {1, 3} gives 1 and 3. An
// absent field keeps the defaults. Unlike FieldReader, lua_isnumber also takes a numeric string.
bool ReadScale(lua_State* L, int table, const std::string& where, LevelSourceObject& o, std::string& error)
{
    lua_getfield(L, table, "scale");
    bool ok = true;
    if (lua_isnumber(L, -1)) {
        o.scaleX = o.scaleY = static_cast<float>(lua_tonumber(L, -1));
    } else if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, 1);
        // The first push moved the table from -1 to -2. After this one x lies at -2 and y at -1.
        lua_rawgeti(L, -2, 2);
        ok = lua_isnumber(L, -2) && lua_isnumber(L, -1);
        if (ok) {
            o.scaleX = static_cast<float>(lua_tonumber(L, -2));
            o.scaleY = static_cast<float>(lua_tonumber(L, -1));
        }
        lua_pop(L, 2);
    } else if (!lua_isnil(L, -1)) {
        ok = false;
    }
    lua_pop(L, 1);
    if (!ok)
        error = where + ": field 'scale' must be a number or {x, y}";
    return ok;
}

bool ReadObject(lua_State* L, int table, const std::string& where, LevelSourceObject& o, std::string& error)
{
    FieldReader f(L, table, where);
    // Goes before the test for 'type', so a misspelt "tpye" is reported as an unknown field and
    // not as a missing type.
    if (!f.OnlyKnown({"type", "kind", "name", "tag", "data", "layer", "x", "y", "angle", "scale"})) {
        error = f.error;
        return false;
    }
    if (!f.Present("type")) {
        error = where + ": field 'type' is missing";
        return false;
    }
    // The chain stops at the first bad field. Its result is not needed, because the reader's error
    // tells the same.
    f.Integer("type", o.type) && f.Text("kind", o.kind) && f.Text("name", o.name) && f.Text("tag", o.tag) &&
        f.Integer("data", o.data) && f.Integer("layer", o.layer) && f.Number("x", o.x) &&
        f.Number("y", o.y) && f.Number("angle", o.angle);
    if (!f.error.empty()) {
        error = f.error;
        return false;
    }
    return ReadScale(L, table, where, o, error);
}

// An absent list counts as an empty one. Names are added to what the vector already holds, so the
// caller passes an empty one.
bool ReadNameList(lua_State* L, int table, const char* key, const std::string& file,
                  std::vector<std::string>& names, std::string& error)
{
    lua_getfield(L, table, key);
    bool ok = lua_isnil(L, -1) || lua_istable(L, -1);
    const size_t count = lua_istable(L, -1) ? lua_objlen(L, -1) : 0;
    for (size_t i = 1; ok && i <= count; ++i) {
        lua_rawgeti(L, -1, static_cast<int>(i));
        ok = lua_type(L, -1) == LUA_TSTRING;
        if (ok)
            names.emplace_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (!ok)
        error = file + ": field '" + key + "' must be a list of names";
    return ok;
}

} // namespace

bool ReadLevelSource(const std::string& file, LevelSource& source, std::string& error)
{
    // Clears what an earlier read left, since the readers below add to the lists or keep the
    // values of absent fields.
    source = LevelSource{};
    source.file = file;
    // Closes the state on every return, so the error paths below need not pop what they pushed.
    LuaPtr state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    if (!L) {
        error = file + ": no Lua state";
        return false;
    }
    // The standard libraries are open to the source, so it can compute its objects, in a loop for
    // example.
    luaL_openlibs(L);
    if (luaL_dofile(L, file.c_str()) != 0) {
        // A Lua error can be a value other than a string, which has no text to show.
        error = file + ": " + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "cannot be run");
        return false;
    }
    if (!lua_istable(L, -1)) {
        error = file + ": the source must return a table";
        return false;
    }
    // Turned into an absolute index, which stays right while fields are pushed above the table.
    const int level = lua_gettop(L);
    FieldReader top(L, level, file);
    if (!top.OnlyKnown({"name", "objects", "grid", "cut_off"}) || !top.Text("name", source.name)) {
        error = top.error;
        return false;
    }
    if (!ReadLevelGrid(L, level, file, source.grid, source.hasGrid, error) ||
        !ReadNameList(L, level, "cut_off", file, source.cutOff, error))
        return false;
    lua_getfield(L, level, "objects");
    if (!lua_isnil(L, -1) && !lua_istable(L, -1)) {
        error = file + ": field 'objects' must be a list";
        return false;
    }
    const int objects = lua_gettop(L);
    // Without an 'objects' field the index holds nil and the count is 0, which is a valid, empty
    // level.
    const size_t count = lua_istable(L, objects) ? lua_objlen(L, objects) : 0;
    for (size_t i = 1; i <= count; ++i) {
        const std::string where = file + ": object " + std::to_string(i);
        lua_rawgeti(L, objects, static_cast<int>(i));
        if (!lua_istable(L, -1)) {
            error = where + ": not a table";
            return false;
        }
        // A fresh object each time, so a field left out gets its default and not the previous
        // object's value.
        LevelSourceObject o;
        if (!ReadObject(L, lua_gettop(L), where, o, error))
            return false;
        source.objects.push_back(o);
        // ReadObject leaves the stack balanced, so one pop per object keeps it from growing with
        // the list.
        lua_pop(L, 1);
    }
    return true;
}
