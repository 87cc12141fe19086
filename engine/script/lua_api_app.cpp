// The application's title and locale, and the texture dump.
#include "engine/app/game.h"
#include "engine/gui/locale_texts.h"
#include "engine/render/texture.h"
#include "engine/script/lua_api_functions.h"
#include "engine/script/lua_args.h"

namespace kiln::lua_api
{

int SetWindowTitle(lua_State* L)
{
    if (g_Game)
        g_Game->SetWindowTitle(ReadLuaText(L, 1));
    // The script gets true even when there is no game object to take the title. The 1 returned
    // below is the number of results, not a status.
    lua_pushboolean(L, 1);
    return 1;
}

int SetLocale(lua_State* L)
{
    LocaleTexts.Set(ReadLuaText(L, 1), ReadLuaText(L, 2));
    lua_pushboolean(L, 1);
    return 1;
}

int ChangeLocale(lua_State* L)
{
    if (g_Game)
        g_Game->SetLocale(ReadLuaText(L, 1));
    lua_pushboolean(L, 1);
    return 1;
}

int Dump(lua_State* L)
{
    // DumpTextures gives 0 with or without a logger, so the script receives 0.
    lua_pushnumber(L, DumpTextures());
    return 1;
}

} // namespace kiln::lua_api
