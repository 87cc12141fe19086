/*
 * Gives the scripts their game functions: the splash sequence, queued resource loading and sprite
 * sheets. Each function reads its arguments from the Lua stack, checks any handle against the
 * objects that currently exist, does its work and returns the number of results it pushed. The
 * loading functions mostly queue jobs, which the loading widget runs later, so a result of 0 means
 * accepted, not loaded. RegisterGameLuaFunctions must run before a script uses any of these names.
 */
#include "framework/lua/game_lua_api.h"

#include "engine/fs/file_system.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "engine/script/lua_api.h"
#include "engine/script/lua_args.h"
#include "engine/script/lua_handles.h"
#include "framework/controls/game_controls_lua.h"
#include "framework/game/texture_info_ex.h"
#include "framework/loading/load_data.h"
#include "framework/loading/splash_widget.h"

using namespace kiln;

namespace
{

// A positional number the call needs: missing or of another type it takes the default,
// with a warning naming the function.
float NumberArg(lua_State* L, int index, const char* function, float defaultValue)
{
    double value = 0.0;
    if (ReadLuaNumber(L, index, &value))
        return static_cast<float>(value);
    // The finished text goes through "%s", so a percent sign in it is not taken as a format.
    LogMessage("cScript", LOG_WARNING, "%s",
               Format("%s: argument %i is missing or not a number, %f is used", function, index,
                      static_cast<double>(defaultValue)));
    return defaultValue;
}

bool BooleanArg(lua_State* L, int index, const char* function)
{
    bool value = false;
    if (ReadLuaBoolean(L, index, &value))
        return value;
    LogMessage("cScript", LOG_WARNING, "%s",
               Format("%s: argument %i is missing or not a boolean, false is used", function, index));
    return false;
}

// Only light userdata counts as a handle; every other type gives null. The pointer is unverified,
// so callers compare it with known objects before using it.
const void* HandleArg(lua_State* L, int index)
{
    return lua_type(L, index) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, index) : nullptr;
}

cSplashWidget* SplashArg(lua_State* L, int index, const char* function)
{
    const void* handle = HandleArg(L, index);
    // Only the address of the living widget passes. A handle kept by the script after the splash
    // has ended is refused.
    if (handle && handle == g_SplashWidget)
        return g_SplashWidget;
    RefuseLuaCall(function, index, "the splash widget");
    return nullptr;
}

SplashNode* SplashNodeArg(lua_State* L, int index, const char* function)
{
    // The cast alone proves nothing: the node is not read until OwnsNode has found its address
    // among the widget's nodes.
    auto* node = static_cast<SplashNode*>(const_cast<void*>(HandleArg(L, index)));
    if (node && g_SplashWidget && g_SplashWidget->OwnsNode(node))
        return node;
    RefuseLuaCall(function, index, "a splash node");
    return nullptr;
}

// A sheet of the registry; null for nil, and refused when it names no registered sheet.
cTextureInfoEx* SheetArg(lua_State* L, int index, const char* function)
{
    // A number, string or missing argument also comes out as null here, so it is treated like nil
    // and gives no refusal.
    const void* handle = HandleArg(L, index);
    if (!handle)
        return nullptr;
    // Searching by address also rejects the handle of a sheet that has since been replaced under
    // its name. Empty entries, which a failed sprite lookup can leave, are skipped.
    for (const auto& [name, sheet] : TextureInfoExSheets())
        if (sheet && sheet.get() == handle)
            return sheet.get();
    RefuseLuaCall(function, index, "a sprite sheet");
    return nullptr;
}

bool IsFolder(const PathRecord& path)
{
    return cFileSystem::FolderExists(path);
}

// Calls `visit` for every file of the folder (sorted by name) whose extension is one of
// `extensions`, compared exactly; sub-folders are skipped.
template <class Visit>
void ForEachFileOf(const PathRecord& folder, std::initializer_list<const char*> extensions, Visit visit)
{
    FileFinder finder;
    // An empty record marks the end of the search.
    for (PathRecord entry = cFileSystem::FindFirst(finder, folder); !entry.IsEmpty();
         entry = cFileSystem::FindNext(finder)) {
        if (IsFolder(entry))
            continue;
        for (const char* extension : extensions)
            if (entry.extension == extension) {
                visit(entry);
                break;
            }
    }
}

int SetSplashBackColor(lua_State* L)
{
    cSplashWidget* splash = SplashArg(L, 1, "setSplashBackColor");
    if (!splash)
        return 0;
    const float r = NumberArg(L, 2, "setSplashBackColor", 0.0f);
    const float g = NumberArg(L, 3, "setSplashBackColor", 0.0f);
    const float b = NumberArg(L, 4, "setSplashBackColor", 0.0f);
    splash->SetBackColor(r, g, b);
    return 0;
}

int AddSplashNode(lua_State* L)
{
    cSplashWidget* splash = SplashArg(L, 1, "addSplashNode");
    if (!splash) {
        // The script still gets one value on refusal, and nil passed on to addSplashNodeImage is
        // refused there in turn.
        lua_pushnil(L);
        return 1;
    }
    // The widget keeps ownership of the node; the handle is valid until the nodes are cleared at
    // the end of the splash.
    PushLuaHandle(L, splash->AddNode(NumberArg(L, 2, "addSplashNode", 0.0f)));
    return 1;
}

int AddSplashNodeImage(lua_State* L)
{
    SplashNode* node = SplashNodeArg(L, 1, "addSplashNodeImage");
    if (!node)
        return 0;
    const std::string name = ReadLuaText(L, 2);
    float box[4];
    // Arguments 3 to 6 are x, y, width and height. Each missing one becomes 0 with its own
    // warning.
    for (int i = 0; i < 4; ++i)
        box[i] = NumberArg(L, 3 + i, "addSplashNodeImage", 0.0f);
    node->AddNodeImage(name, box[0], box[1], box[2], box[3]);
    return 0;
}

int LoadTextures(lua_State* L)
{
    const PathRecord folder(ReadLuaText(L, 1));
    const int deferred = BooleanArg(L, 2, "loadTextures") ? 1 : 0;
    // Returns 1 when the folder does not exist. An existing folder returns 0 even if no file in it
    // matched.
    if (!IsFolder(folder)) {
        lua_pushnumber(L, 1);
        return 1;
    }
    // Capturing by reference is enough, because the visits finish before this function returns;
    // each job stores its own copy of the flag.
    ForEachFileOf(folder, {"png", "jpg", "pvr"}, [&](const PathRecord& file) {
        QueueLoadJob(std::make_unique<cLoadTexture>(file.full, deferred));
    });
    lua_pushnumber(L, 0);
    return 1;
}

int UpdateTextures(lua_State* L)
{
    const PathRecord folder(ReadLuaText(L, 1));
    if (!IsFolder(folder)) {
        lua_pushnumber(L, 1);
        return 1;
    }
    // Unlike loadTextures, this reloads each file immediately, under its own file name, without
    // the queue.
    ForEachFileOf(folder, {"png", "jpg", "pvr"},
                  [](const PathRecord& file) { ReloadTexture(file, file.name); });
    lua_pushnumber(L, 0);
    return 1;
}

int ExcludeFromCompression(lua_State* L)
{
    // Names are appended as given, so excluding one twice stores it twice.
    CompressionExclusions().push_back(ReadLuaText(L, 1));
    lua_pushnumber(L, 0);
    return 1;
}

int LoadSounds(lua_State* L)
{
    const PathRecord folder(ReadLuaText(L, 1));
    if (!IsFolder(folder)) {
        lua_pushnumber(L, 1);
        return 1;
    }
    // These jobs keep the constructor's limit of one simultaneous playback; loadSound is the way
    // to set another.
    ForEachFileOf(folder, {"ogg"},
                  [](const PathRecord& file) { QueueLoadJob(std::make_unique<cLoadSound>(file.full)); });
    lua_pushnumber(L, 0);
    return 1;
}

int LoadSound(lua_State* L)
{
    const PathRecord path(ReadLuaText(L, 1));
    // Read before the path is checked, so a missing count is logged even when the file is then
    // refused. The script's number is cut to a whole one.
    const int playbacks = TruncateToInt(NumberArg(L, 2, "loadSound", 1.0f));
    // Only the folder test and the extension decide here. Whether the file can be read shows when
    // the job runs.
    if (IsFolder(path) || path.extension != "ogg") {
        lua_pushnumber(L, 1);
        return 1;
    }
    auto job = std::make_unique<cLoadSound>(path.full);
    job->SetFlag(playbacks);
    QueueLoadJob(std::move(job));
    lua_pushnumber(L, 0);
    return 1;
}

// Music and streams: only existing "ogg" files that are not folders get a job.
bool IsQueueableTrack(const PathRecord& path)
{
    return cFileSystem::FileExists(path) && !IsFolder(path) && path.extension == "ogg";
}

int LoadMusic(lua_State* L)
{
    const PathRecord path(ReadLuaText(L, 1));
    // A path that fails the test is skipped quietly: the script receives 0 either way, unlike
    // loadSound, which returns 1.
    if (IsQueueableTrack(path))
        QueueLoadJob(std::make_unique<cLoadMusic>(path.full));
    lua_pushnumber(L, 0);
    return 1;
}

int LoadStream(lua_State* L)
{
    const PathRecord path(ReadLuaText(L, 1));
    if (IsQueueableTrack(path))
        QueueLoadJob(std::make_unique<cLoadStream>(path.full));
    lua_pushnumber(L, 0);
    return 1;
}

int CreateTextureInfoExLua(lua_State* L)
{
    // The temporary shared pointer ends here, but the registry holds its own share, so the handle
    // stays valid until the name is registered again or the registry is emptied.
    PushLuaHandle(L, CreateTextureInfoEx(ReadLuaText(L, 1)).get());
    return 1;
}

// Despite its name, this replaces the sheet's frames rather than adding to them. A third argument
// that is not a table leaves the sheet with no frames.
int AddTextureInfoExNodes(lua_State* L)
{
    std::vector<LuaArea> areas;
    GetLuaNumberArray(L, 3, &areas);
    cTextureInfoEx* sheet = SheetArg(L, 1, "addTextureInfoExNodes");
    if (!sheet) {
        lua_pushnumber(L, 1);
        return 1;
    }
    const auto& textures = Textures();
    const auto texture = textures.find(ReadLuaText(L, 2));
    // The sheet borrows the texture from the registry. An unknown name stores null, which makes
    // HasFrame false for records taken from this sheet.
    sheet->texture = texture != textures.end() ? texture->second.get() : nullptr;
    SpriteFrames frames;
    // Each area feeds all three lists, which keeps them equal in length: u, v, cu, cv form the
    // texture rectangle, dx, dy the hotspot, and w, h the size.
    for (const LuaArea& a : areas) {
        frames.rects.emplace_back(a.u, a.v, a.cu, a.cv);
        frames.hotspots.emplace_back(a.dx, a.dy);
        frames.sizes.emplace_back(a.w, a.h);
    }
    sheet->SetFrames(std::move(frames));
    sheet->frameRate = NumberArg(L, 4, "addTextureInfoExNodes", 0.0f);
    lua_pushnumber(L, 0);
    return 1;
}

struct GameFunction {
    const char* name;
    lua_CFunction function;
};

// The left column is the name scripts call. A new function needs a row here to be registered,
// wrapped like the others.
constexpr GameFunction kGameFunctions[] = {
    {"setSplashBackColor", LuaBoundary<SetSplashBackColor>},
    {"addSplashNode", LuaBoundary<AddSplashNode>},
    {"addSplashNodeImage", LuaBoundary<AddSplashNodeImage>},
    {"loadTextures", LuaBoundary<LoadTextures>},
    {"updateTextures", LuaBoundary<UpdateTextures>},
    {"excludeFromCompression", LuaBoundary<ExcludeFromCompression>},
    {"loadSounds", LuaBoundary<LoadSounds>},
    {"loadSound", LuaBoundary<LoadSound>},
    {"loadMusic", LuaBoundary<LoadMusic>},
    {"loadStream", LuaBoundary<LoadStream>},
    {"createTextureInfoEx", LuaBoundary<CreateTextureInfoExLua>},
    {"addTextureInfoExNodes", LuaBoundary<AddTextureInfoExNodes>},
    {"createEditorToolbarCtrl", LuaBoundary<CreateEditorToolbarCtrlLua>},
    {"createFaceCtrl", LuaBoundary<CreateFaceCtrlLua>},
    {"createCupCtrl", LuaBoundary<CreateCupCtrlLua>},
    {"createAnimationCtrl", LuaBoundary<CreateAnimationCtrlLua>},
};

} // namespace

// One list for the whole process, returned by reference so that callers can add to it.
std::vector<std::string>& CompressionExclusions()
{
    static std::vector<std::string> names;
    return names;
}

// A negative index is made absolute before the key is pushed, because the push would shift it:
// with three values on the stack, -1 becomes 3. The registry index and those below it are not
// stack positions and stay as they are. Returns false and leaves the value untouched when the
// field is not a number.
bool GetLuaNumberField(lua_State* L, int index, const char* field, float* value)
{
    // Raw access: a script's metamethods never run (nor raise errors) inside this reader.
    if (index == 0)
        index = LUA_GLOBALSINDEX;
    else if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(L) + index + 1;
    lua_pushstring(L, field);
    lua_rawget(L, index);
    // The type is tested exactly, so a string such as "5" is not converted.
    const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
    if (isNumber)
        *value = static_cast<float>(lua_tonumber(L, -1));
    // Removes the fetched value in both cases, so the stack is as the caller left it.
    lua_pop(L, 1);
    return isNumber;
}

// The old contents of the list are dropped first. A value that is not a table counts as an empty
// array, and the result is true in both cases.
bool GetLuaNumberArray(lua_State* L, int index, std::vector<LuaArea>* areas)
{
    areas->clear();
    if (lua_type(L, index) != LUA_TTABLE)
        return true;
    const int count = static_cast<int>(lua_objlen(L, index));
    areas->reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        LuaArea area;
        // An element that is not a table still adds a default area, so element i of the script
        // remains entry i - 1 here. Missing fields keep their defaults too.
        if (lua_type(L, -1) == LUA_TTABLE) {
            const int element = lua_gettop(L);
            GetLuaNumberField(L, element, "dx", &area.dx);
            GetLuaNumberField(L, element, "dy", &area.dy);
            GetLuaNumberField(L, element, "u", &area.u);
            GetLuaNumberField(L, element, "v", &area.v);
            GetLuaNumberField(L, element, "cu", &area.cu);
            GetLuaNumberField(L, element, "cv", &area.cv);
            GetLuaNumberField(L, element, "w", &area.w);
            GetLuaNumberField(L, element, "h", &area.h);
        }
        // One element is popped per pass, so a long array does not pile up on the Lua stack.
        lua_pop(L, 1);
        areas->push_back(area);
    }
    return true;
}

// The engine's functions are registered first, then the game's rows in table order.
void RegisterGameLuaFunctions()
{
    RegisterEngineLuaFunctions();
    for (const GameFunction& f : kGameFunctions)
        RegisterScriptFunction(f.name, f.function);
}
