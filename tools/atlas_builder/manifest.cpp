/*
 * Reads a manifest by running it as a Lua script in which atlas, texture and theme are global
 * functions. Each call checks its table, field by field, and appends a spec to the Manifest behind
 * the function's upvalue. The readers report a mistake by returning false with a message;
 * ManifestFunction turns that into a Lua error, which ends the script and comes back out of
 * lua_pcall in ReadManifest. Checks that span several calls, such as texture names used twice,
 * wait until the script has finished. The specs then hold names and paths that the builder can use
 * without checking them again.
 */
#include "tools/atlas_builder/manifest.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <set>

namespace atlas_builder
{

namespace
{

// A table argument being read: its stack index and what to call it in messages. Reading
// never raises a Lua error, so the C++ objects on the way unwind normally.
struct Table {
    lua_State* L;
    // An absolute index: reading pushes values, and an index counted from the top would then point
    // elsewhere.
    int index;
    std::string what;
};

bool IsNameChar(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool IsName(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), IsNameChar);
}

// Folder and file paths of the data set: name segments joined by "/", never "." or "..",
// never absolute; a file segment may also hold dots.
bool IsRelativePath(const std::string& s, bool file)
{
    if (s.empty() || s.front() == '/' || s.back() == '/')
        return false;
    size_t start = 0;
    // For "a/b", of size 3, the segments start at 0 and 2; start then becomes 4 and the loop ends.
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos)
            end = s.size();
        const std::string segment = s.substr(start, end - start);
        // An empty segment comes from a doubled slash, as in "a//b".
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment)
            if (!IsNameChar(c) && !(file && c == '.'))
                return false;
        start = end + 1;
    }
    return true;
}

bool IsIdentifier(const std::string& s)
{
    // These names are written into the theme's script without quotes, so the hyphen that IsName
    // allows is refused here.
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool HasExtension(const std::string& s, const char* extension)
{
    const std::string e = extension;
    // The text must be longer than the extension, so ".svg" alone doesn't count as a file name.
    return s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// Every key of the table must be one of `known`: a misspelt key is a mistake, not a default.
bool CheckKeys(const Table& t, std::initializer_list<const char*> known, std::string& error)
{
    lua_State* L = t.L;
    lua_pushnil(L);
    while (lua_next(L, t.index) != 0) {
        // Drops the value and keeps the key, which the next lua_next call needs to go on from.
        lua_pop(L, 1);
        // The type is tested before lua_tostring, which would turn a number key into a string in
        // place and confuse lua_next. Each early return pops the key, so the stack is left as it
        // was found.
        if (lua_type(L, -1) != LUA_TSTRING) {
            lua_pop(L, 1);
            error = t.what + " has an entry without a name";
            return false;
        }
        const std::string key = lua_tostring(L, -1);
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
            lua_pop(L, 1);
            error = t.what + " has an unknown field \"" + key + "\"";
            return false;
        }
    }
    return true;
}

// Pushes the field; the caller pops it.
int PushField(const Table& t, const char* key)
{
    lua_getfield(t.L, t.index, key);
    return lua_type(t.L, -1);
}

// A number is refused, although Lua would convert it. When the field isn't required and is
// missing, out keeps its value and the result is true.
bool GetString(const Table& t, const char* key, std::string& out, std::string& error, bool required = true)
{
    const int type = PushField(t, key);
    const bool ok = type == LUA_TSTRING || (!required && type == LUA_TNIL);
    // The text is copied before the pop, after which Lua may free it.
    if (type == LUA_TSTRING)
        out = lua_tostring(t.L, -1);
    lua_pop(t.L, 1);
    if (!ok)
        error = t.what + ": \"" + key + "\" must be a text";
    return ok;
}

// The field is optional: when it is missing, out keeps the default the caller put there.
bool GetNumber(const Table& t, const char* key, double& out, std::string& error)
{
    const int type = PushField(t, key);
    const bool ok = type == LUA_TNUMBER || type == LUA_TNIL;
    if (type == LUA_TNUMBER)
        out = lua_tonumber(t.L, -1);
    lua_pop(t.L, 1);
    if (!ok)
        error = t.what + ": \"" + key + "\" must be a number";
    return ok;
}

// A pair {x, y} (or {x = , y = }) at the top of the stack.
bool ReadPair(lua_State* L, const std::string& what, Point& p, std::string& error)
{
    const int index = lua_gettop(L);
    bool ok = lua_istable(L, index);
    if (ok) {
        // After these four pushes the list form is at -4 and -3 and the named form at -2 and -1.
        // If a table holds both, the list form wins.
        lua_rawgeti(L, index, 1);
        lua_rawgeti(L, index, 2);
        lua_getfield(L, index, "x");
        lua_getfield(L, index, "y");
        const bool listed = lua_isnumber(L, -4) && lua_isnumber(L, -3);
        const bool named = lua_isnumber(L, -2) && lua_isnumber(L, -1);
        ok = listed || named;
        if (ok)
            p = listed ? Point{lua_tonumber(L, -4), lua_tonumber(L, -3)}
                       : Point{lua_tonumber(L, -2), lua_tonumber(L, -1)};
        lua_pop(L, 4);
    }
    if (!ok)
        error = what + " must be a pair of numbers {x, y}";
    return ok;
}

bool GetPair(const Table& t, const char* key, Point& p, bool& present, std::string& error)
{
    // A missing pair is not an error: p keeps the caller's value, and present tells the two cases
    // apart.
    present = PushField(t, key) != LUA_TNIL;
    const bool ok = !present || ReadPair(t.L, t.what + ": \"" + std::string(key) + "\"", p, error);
    lua_pop(t.L, 1);
    return ok;
}

// Calls `each` with every element 1..n of the list field (pushed at the top of the stack).
template <typename Each>
bool ForEachElement(const Table& t, const char* key, bool required, std::string& error, Each each)
{
    const int type = PushField(t, key);
    if (type == LUA_TNIL && !required) {
        lua_pop(t.L, 1);
        return true;
    }
    const int list = lua_gettop(t.L);
    // The length is asked for only once the field is known to be a table. An empty list is refused
    // even where the field itself is optional.
    bool ok = type == LUA_TTABLE && lua_objlen(t.L, list) > 0;
    if (!ok)
        error = t.what + ": \"" + key + "\" must be a list that is not empty";
    const int n = ok ? static_cast<int>(lua_objlen(t.L, list)) : 0;
    for (int i = 1; ok && i <= n; ++i) {
        lua_rawgeti(t.L, list, i);
        // The element is at the top of the stack during the call. The callback must leave the
        // stack as it found it, or the pop below removes the wrong value. The first false ends the
        // loop.
        ok = each(i);
        lua_pop(t.L, 1);
    }
    lua_pop(t.L, 1);
    return ok;
}

bool CheckSvgName(const std::string& what, const std::string& file, std::string& error)
{
    if (IsRelativePath(file, true) && HasExtension(file, ".svg"))
        return true;
    error = what + ": \"" + file + "\" is not an SVG file of the manifest's folder";
    return false;
}

// The part that atlases, textures and themes have in common. The name becomes both the file name
// and the texture's name in the scripts, so it can't hold a slash; the folder may have several
// segments.
bool ReadPlace(const Table& t, std::string& name, std::string& folder, std::string& error)
{
    if (!GetString(t, "name", name, error) || !GetString(t, "folder", folder, error))
        return false;
    if (!IsName(name)) {
        error = t.what + ": the name \"" + name + "\" may hold only letters, digits, \"_\" and \"-\"";
        return false;
    }
    if (!IsRelativePath(folder, false)) {
        error = t.what + ": the folder \"" + folder + "\" must be a relative path of plain names";
        return false;
    }
    return true;
}

// Must run after the frames are read, since it compares the number of pairs with theirs. Both
// fields fill the same list, and one pair is accepted for any number of frames.
bool ReadHotspots(const Table& sprite, SpriteSpec& spec, std::string& error)
{
    Point one;
    bool present = false;
    if (!GetPair(sprite, "hotspot", one, present, error))
        return false;
    if (present)
        spec.hotspots.push_back(one);
    bool ok = ForEachElement(sprite, "hotspots", false, error, [&](int i) {
        Point p;
        if (!ReadPair(sprite.L, sprite.what + ": hotspot " + std::to_string(i), p, error))
            return false;
        spec.hotspots.push_back(p);
        return true;
    });
    if (ok && !spec.hotspots.empty() && spec.hotspots.size() != 1 &&
        spec.hotspots.size() != spec.frames.size()) {
        error = sprite.what + ": \"hotspots\" needs one pair for each frame";
        ok = false;
    }
    // The count check alone would miss this: one "hotspot" and a list of one pair make two, which
    // fits a sprite of two frames.
    if (ok && present && spec.hotspots.size() > 1) {
        error = sprite.what + ": give \"hotspot\" or \"hotspots\", not both";
        ok = false;
    }
    return ok;
}

bool ReadSprite(const Table& sprite, SpriteSpec& spec, std::string& error)
{
    if (!lua_istable(sprite.L, sprite.index)) {
        error = sprite.what + " must be a table";
        return false;
    }
    // The calls are chained so that the first failure skips the rest and its message isn't
    // overwritten.
    if (!CheckKeys(sprite, {"name", "frames", "hotspot", "hotspots", "fps"}, error) ||
        !GetString(sprite, "name", spec.name, error) || !GetNumber(sprite, "fps", spec.fps, error))
        return false;
    if (spec.name.empty() || spec.fps < 0) {
        error = sprite.what + ": needs a name and a frame rate of 0 or more";
        return false;
    }
    const bool framesOk = ForEachElement(sprite, "frames", true, error, [&](int i) {
        const std::string what = sprite.what + ": frame " + std::to_string(i);
        // lua_tostring would also accept a number, so the type is tested first.
        if (lua_type(sprite.L, -1) != LUA_TSTRING) {
            error = what + " must be an SVG file name";
            return false;
        }
        spec.frames.push_back(lua_tostring(sprite.L, -1));
        return CheckSvgName(what, spec.frames.back(), error);
    });
    return framesOk && ReadHotspots(sprite, spec, error);
}

bool ReadAtlas(lua_State* L, Manifest& manifest, std::string& error)
{
    // Until the name is known, messages call the atlas by its position: with two already read,
    // this is "atlas 3". Stack index 1 is the argument of the Lua call.
    const Table t{L, 1, "atlas " + std::to_string(manifest.atlases.size() + 1)};
    if (!lua_istable(L, 1)) {
        error = "atlas needs a table";
        return false;
    }
    AtlasSpec spec;
    if (!CheckKeys(t, {"name", "folder", "sprites"}, error) || !ReadPlace(t, spec.name, spec.folder, error))
        return false;
    const Table named{L, 1, "atlas \"" + spec.name + "\""};
    // Sprite names must differ within one atlas; this check doesn't compare them across atlases.
    std::set<std::string> names;
    const bool ok = ForEachElement(named, "sprites", true, error, [&](int i) {
        SpriteSpec sprite;
        const Table s{L, lua_gettop(L), named.what + ", sprite " + std::to_string(i)};
        if (!ReadSprite(s, sprite, error))
            return false;
        if (!names.insert(sprite.name).second) {
            error = s.what + ": the name \"" + sprite.name + "\" is used twice";
            return false;
        }
        spec.sprites.push_back(std::move(sprite));
        return true;
    });
    // The spec is added only when complete, so a failed call leaves no half-read atlas in the
    // manifest.
    if (ok)
        manifest.atlases.push_back(std::move(spec));
    return ok;
}

bool ReadTexture(lua_State* L, Manifest& manifest, std::string& error)
{
    const Table t{L, 1, "texture " + std::to_string(manifest.textures.size() + 1)};
    if (!lua_istable(L, 1)) {
        error = "texture needs a table";
        return false;
    }
    TextureSpec spec;
    if (!CheckKeys(t, {"name", "folder", "svg"}, error) || !ReadPlace(t, spec.name, spec.folder, error) ||
        !GetString(t, "svg", spec.svg, error) || !CheckSvgName(t.what, spec.svg, error))
        return false;
    manifest.textures.push_back(std::move(spec));
    return true;
}

bool ReadThemePart(const Table& part, ThemePart& spec, std::string& error)
{
    if (!lua_istable(part.L, part.index)) {
        error = part.what + " must be a table";
        return false;
    }
    // A part without "cells" is a single picture.
    Point cells{1, 1};
    bool present = false;
    if (!CheckKeys(part, {"name", "svg", "cells", "border"}, error) ||
        !GetString(part, "name", spec.name, error) || !GetString(part, "svg", spec.svg, error) ||
        !CheckSvgName(part.what, spec.svg, error) || !GetPair(part, "cells", cells, present, error) ||
        !GetPair(part, "border", spec.border, present, error))
        return false;
    // The casts cut off fractions, and the comparison below finds them: 2.5 becomes 2, which
    // differs from 2.5 and is refused.
    spec.columns = static_cast<int>(cells.x);
    spec.rows = static_cast<int>(cells.y);
    if (!IsIdentifier(spec.name) || spec.columns < 1 || spec.rows < 1 || cells.x != spec.columns ||
        cells.y != spec.rows || spec.border.x < 0 || spec.border.y < 0) {
        error = part.what + ": needs a Lua name, whole cell counts of 1 or more and a border of 0 or more";
        return false;
    }
    return true;
}

bool ReadTheme(lua_State* L, Manifest& manifest, std::string& error)
{
    const Table t{L, 1, "theme " + std::to_string(manifest.themes.size() + 1)};
    if (!lua_istable(L, 1)) {
        error = "theme needs a table";
        return false;
    }
    ThemeSpec spec;
    // "script" is the one field here that may be missing; it then stays empty, and BuildTheme
    // appends nothing.
    if (!CheckKeys(t, {"name", "folder", "global", "script", "parts"}, error) ||
        !ReadPlace(t, spec.name, spec.folder, error) || !GetString(t, "global", spec.global, error) ||
        !GetString(t, "script", spec.script, error, false))
        return false;
    if (!IsIdentifier(spec.global) || (!spec.script.empty() && !IsRelativePath(spec.script, true))) {
        error = t.what + ": \"global\" must be a Lua name and \"script\" a file of the manifest's folder";
        return false;
    }
    // The part names become keys of one Lua table, where a second use would replace the first.
    std::set<std::string> names;
    const bool ok = ForEachElement(t, "parts", true, error, [&](int i) {
        ThemePart part;
        const Table p{L, lua_gettop(L), t.what + ", part " + std::to_string(i)};
        if (!ReadThemePart(p, part, error))
            return false;
        if (!names.insert(part.name).second) {
            error = p.what + ": the name \"" + part.name + "\" is used twice";
            return false;
        }
        spec.parts.push_back(std::move(part));
        return true;
    });
    if (ok)
        manifest.themes.push_back(std::move(spec));
    return ok;
}

using Reader = bool (*)(lua_State*, Manifest&, std::string&);

// The manifest functions share one shape: read the table into the manifest, or raise a Lua
// error at the caller's line once every C++ object of the reading is gone.
template <Reader read> int ManifestFunction(lua_State* L)
{
    // Declared outside the block because it is still needed after the block has destroyed the
    // error text.
    bool ok = false;
    {
        auto* manifest = static_cast<Manifest*>(lua_touserdata(L, lua_upvalueindex(1)));
        std::string error;
        ok = read(L, *manifest, error);
        if (!ok) {
            // Puts the script's name and line in front of the message. lua_pushstring makes Lua's
            // own copy, so the message outlives the C++ string.
            luaL_where(L, 1);
            lua_pushstring(L, error.c_str());
            lua_concat(L, 2);
        }
    }
    // lua_error doesn't return and may jump past destructors, which is why it stands outside the
    // block.
    return ok ? 0 : lua_error(L);
}

void OpenSafeLibraries(lua_State* L)
{
    const luaL_Reg libraries[] = {{"", luaopen_base},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& lib : libraries) {
        // Each opener is called as a Lua function with the library's name as its argument. The io
        // and os libraries are not in the list, so a manifest doesn't have them.
        lua_pushcfunction(L, lib.func);
        lua_pushstring(L, lib.name);
        lua_call(L, 1, 0);
    }
    // A manifest describes art; it has no business loading other files.
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "require", "module"}) {
        // Has to come after the loop above, because opening the base library is what defines
        // dofile, loadfile, load and loadstring.
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

// Atlases, textures and themes share one set of names, whatever their folders: an atlas "ui" in
// one folder and a texture "ui" in another are refused, though their files would not collide.
bool CheckUniqueTextures(const Manifest& manifest, std::string& error)
{
    std::set<std::string> names;
    auto add = [&](const std::string& name) {
        if (names.insert(name).second)
            return true;
        error = manifest.path + ": the texture name \"" + name + "\" is used twice";
        return false;
    };
    for (const AtlasSpec& a : manifest.atlases)
        if (!add(a.name))
            return false;
    for (const TextureSpec& t : manifest.textures)
        if (!add(t.name))
            return false;
    for (const ThemeSpec& t : manifest.themes)
        if (!add(t.name))
            return false;
    return true;
}

} // namespace

bool ReadManifest(const std::string& path, Manifest& manifest, std::string& error)
{
    // Starts from an empty manifest, so nothing from an earlier read remains.
    manifest = Manifest{};
    manifest.path = path;
    manifest.folder = std::filesystem::path(path).parent_path().string();
    lua_State* L = luaL_newstate();
    if (!L) {
        error = path + ": out of memory";
        return false;
    }
    OpenSafeLibraries(L);
    // Lua gets a bare pointer and doesn't own the manifest, which outlives the state because that
    // is closed before this function returns.
    lua_pushlightuserdata(L, &manifest);
    lua_pushcclosure(L, ManifestFunction<ReadAtlas>, 1);
    lua_setglobal(L, "atlas");
    lua_pushlightuserdata(L, &manifest);
    lua_pushcclosure(L, ManifestFunction<ReadTexture>, 1);
    lua_setglobal(L, "texture");
    lua_pushlightuserdata(L, &manifest);
    lua_pushcclosure(L, ManifestFunction<ReadTheme>, 1);
    lua_setglobal(L, "theme");
    // Loading finds syntax errors, and the protected call runs the script, during which the three
    // functions fill the manifest. Either failure leaves its message on the stack.
    bool ok = luaL_loadfile(L, path.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
    if (!ok) {
        // The message is null when the script raised something that isn't text, such as a table.
        const char* message = lua_tostring(L, -1);
        error = message ? message : path + ": the manifest failed";
        // Lua's messages often begin with the script's path already; it is added only when it
        // doesn't appear.
        if (error.find(path) == std::string::npos)
            error = path + ": " + error;
    }
    // Closing frees the memory message points to, so this has to come after the copy into error.
    lua_close(L);
    // A script that runs without error but calls none of the three functions counts as a failure.
    if (ok && manifest.atlases.empty() && manifest.textures.empty() && manifest.themes.empty()) {
        error = path + ": the manifest describes no atlas, texture or theme";
        ok = false;
    }
    return ok && CheckUniqueTextures(manifest, error);
}

} // namespace atlas_builder
