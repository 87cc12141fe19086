/*
 * Each binding reads its arguments from fixed positions on the Lua stack. The font travels through
 * the script as a light userdata: CreateFont pushes the pointer, and the other four bindings take
 * it back as argument 1. A script therefore has to create a font before it can set it up, and
 * RegisterFontScriptFunctions has to run before such a script does.
 */
#pragma once
// The five Lua functions font scripts call, bound for the tests straight onto the font
// registry so a font script of the data set can run without the rest of the engine's Lua
// API.
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"

namespace kiln_test
{

namespace font_script_detail
{

// Gives null when argument 1 is no userdata, so each caller tests the result before using it.
inline kiln::cFont* FontArg(lua_State* L)
{
    return static_cast<kiln::cFont*>(lua_touserdata(L, 1));
}

// Lua counts numbers as strings here, so 12 arrives as "12". Anything else gives "", because a
// std::string must not be built from a null pointer.
inline std::string TextArg(lua_State* L, int index)
{
    const char* s = lua_isstring(L, index) ? lua_tostring(L, index) : nullptr;
    return s ? s : "";
}

inline int CreateFont(lua_State* L)
{
    // A light userdata is a bare pointer: Lua neither owns nor collects the font.
    lua_pushlightuserdata(L, kiln::RegisterFont(TextArg(L, 1)));
    return 1;
}

inline int InitFont(lua_State* L)
{
    if (kiln::cFont* font = FontArg(L))
        font->Init(TextArg(L, 2), TextArg(L, 3), static_cast<int32_t>(lua_tonumber(L, 4)),
                   static_cast<float>(lua_tonumber(L, 5)));
    return 0;
}

inline int SetFontTexture(lua_State* L)
{
    const auto width = static_cast<uint32_t>(lua_tonumber(L, 3));
    // Without a fourth argument the texture is taken as square: 256 alone means 256 x 256.
    const auto height = lua_isnumber(L, 4) ? static_cast<uint32_t>(lua_tonumber(L, 4)) : width;
    if (kiln::cFont* font = FontArg(L))
        font->SetTexture(TextArg(L, 2), kiln::GetTexture(TextArg(L, 2)), width, height);
    return 0;
}

inline int SetFontTransform(lua_State* L)
{
    if (kiln::cFont* font = FontArg(L))
        font->SetTransform(static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)),
                           static_cast<float>(lua_tonumber(L, 4)));
    return 0;
}

// Expects the row's table on top of the stack and leaves it there, so calls can follow each other
// in any order. A missing field reads as 0.
inline float Field(lua_State* L, const char* name)
{
    lua_getfield(L, -1, name);
    const float value = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

// Returns 1 to the script when the font or the table is missing and 0 once the rows were handed
// over, whether or not AddSymbol accepted each symbol.
inline int FillFont(lua_State* L)
{
    kiln::cFont* font = FontArg(L);
    if (!font || !lua_istable(L, 2)) {
        lua_pushnumber(L, 1);
        return 1;
    }
    const int n = static_cast<int>(lua_objlen(L, 2));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, 2, i);
        lua_getfield(L, -1, "ch");
        // The text is copied before the pop, after which Lua may collect the original.
        const std::string symbol = TextArg(L, -1);
        lua_pop(L, 1);
        const kiln::GlyphRect rect{static_cast<int32_t>(Field(L, "u")), static_cast<int32_t>(Field(L, "v")),
                                   static_cast<int32_t>(Field(L, "cu")),
                                   static_cast<int32_t>(Field(L, "cv"))};
        font->AddSymbol(rect, symbol, Field(L, "fWidth"), Field(L, "fBearingX"), Field(L, "dx"));
        // Drops the row itself, so the stack does not grow with the length of the table.
        lua_pop(L, 1);
    }
    lua_pushnumber(L, 0);
    return 1;
}

} // namespace font_script_detail

inline void RegisterFontScriptFunctions()
{
    using namespace font_script_detail;
    kiln::RegisterScriptFunction("createFont", CreateFont);
    kiln::RegisterScriptFunction("initFont", InitFont);
    kiln::RegisterScriptFunction("setFontTexture", SetFontTexture);
    kiln::RegisterScriptFunction("setFontTransform", SetFontTransform);
    kiln::RegisterScriptFunction("fillFont", FillFont);
}

} // namespace kiln_test
