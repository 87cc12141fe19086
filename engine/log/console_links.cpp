#include "engine/log/console_links.h"

#include <algorithm>

#include "engine/fs/data_manager.h"
#include "engine/fs/file_system.h"
#include "engine/log/console.h"
#include "engine/script/script.h"

namespace kiln
{

bool ReadConsoleCommandList(std::string& text)
{
    const PathRecord path("{StaticPath}/conf/concom.txt");
    return cFileSystem::FileExists(path) && cDataManager::ReadTextFile(path, &text) == DATA_OK;
}

bool RunConsoleText(const std::string& text)
{
    return RunScriptText(text) == 0;
}

std::vector<std::string> ListScriptGlobals()
{
    std::vector<std::string> names;
    lua_State* L = g_LuaState;
    if (!L)
        return names;
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        // Only string keys: converting any other key in place would break the traversal.
        if (lua_type(L, -2) == LUA_TSTRING)
            names.emplace_back(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
    std::sort(names.begin(), names.end());
    return names;
}

cFont* FindConsoleFont()
{
    return nullptr;
}

bool ConsoleFontHasGlyph(const cFont*, int)
{
    return false;
}

float ConsoleFontLineHeight(const cFont*)
{
    return 0.0f;
}

void DrawConsole(const cConsole&, cFont*, float, float) {}

} // namespace kiln
