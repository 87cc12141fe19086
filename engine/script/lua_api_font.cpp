// The font scripts' functions: a font is made (or emptied) by name, given its texture, line
// height and spacing, and filled from a list of glyph tables.
#include <vector>

#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/script/lua_api_functions.h"
#include "engine/script/lua_handles.h"

namespace kiln::lua_api
{

namespace
{

struct GlyphRecord {
    std::string symbol;
    GlyphRect rect;
    float width = 0.0f, bearing = 0.0f, advance = 0.0f;
};

// The fraction is cut, not rounded, and a text that reads as a number counts: "7.9" gives 7.
int FieldInt(lua_State* L, int table, const char* key)
{
    return TruncateToInt(ReadLuaNumberField(L, table, key));
}

float FieldFloat(lua_State* L, int table, const char* key)
{
    return static_cast<float>(ReadLuaNumberField(L, table, key));
}

// The glyph table on top of the stack; a missing field counts as empty or 0.
GlyphRecord ReadGlyph(lua_State* L)
{
    const int t = lua_gettop(L);
    GlyphRecord g;
    g.symbol = ReadLuaTextField(L, t, "ch");
    g.rect = {FieldInt(L, t, "u"), FieldInt(L, t, "v"), FieldInt(L, t, "cu"), FieldInt(L, t, "cv")};
    g.width = FieldFloat(L, t, "fWidth");
    g.bearing = FieldFloat(L, t, "fBearingX");
    g.advance = FieldFloat(L, t, "dx");
    return g;
}

std::vector<GlyphRecord> ReadGlyphList(lua_State* L, int index)
{
    std::vector<GlyphRecord> glyphs;
    if (lua_type(L, index) != LUA_TTABLE)
        return glyphs;
    // lua_objlen takes the raw length, while the elements are read through __index, so entries
    // that only a metatable supplies don't add to n.
    const int n = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= n; ++i) {
        PushLuaElement(L, index, i);
        // An entry that is not a table is skipped and the rest are still read: {a, 5, b}, with a
        // and b tables, gives two records.
        if (lua_type(L, -1) == LUA_TTABLE)
            glyphs.push_back(ReadGlyph(L));
        lua_pop(L, 1);
    }
    return glyphs;
}

// A failure logs the warning here and leaves *value as it was. Callers chain these checks with &&
// or ||, so the first bad argument ends the call with a single warning.
bool NeedNumber(lua_State* L, int index, const char* function, double* value)
{
    if (ReadLuaNumber(L, index, value))
        return true;
    RefuseLuaCall(function, index, "a number");
    return false;
}

// Texture sizes in pixels: truncated, and never below 0.
uint32_t PixelSize(double value)
{
    // Cut to an int first, since converting a negative double straight to unsigned is undefined;
    // 12.9 gives 12 and -3 gives 0.
    const int n = TruncateToInt(value);
    return n > 0 ? static_cast<uint32_t>(n) : 0u;
}

} // namespace

int CreateFont(lua_State* L)
{
    PushLuaHandle(L, RegisterFont(ReadLuaText(L, 1)));
    return 1;
}

// The texts at 2 and 3 may be missing and are then passed on empty; both numbers are required, or
// Init is not called.
int InitFont(lua_State* L)
{
    cFont* font = ReadLuaFont(L, 1, "initFont");
    double number = 0.0, lineHeight = 0.0;
    if (font && NeedNumber(L, 4, "initFont", &number) && NeedNumber(L, 5, "initFont", &lineHeight))
        font->Init(ReadLuaText(L, 2), ReadLuaText(L, 3), TruncateToInt(number),
                   static_cast<float>(lineHeight));
    return 0;
}

int SetFontTexture(lua_State* L)
{
    cFont* font = ReadLuaFont(L, 1, "setFontTexture");
    double width = 0.0;
    if (!font || !NeedNumber(L, 3, "setFontTexture", &width))
        return 0;
    // The height is optional: ReadLuaNumber leaves it alone when argument 4 is no number, so a
    // lone width of 256 means 256 by 256.
    double height = width;
    ReadLuaNumber(L, 4, &height);
    const std::string name = ReadLuaText(L, 2);
    font->SetTexture(name, GetTexture(name), PixelSize(width), PixelSize(height));
    return 0;
}

int SetFontTransform(lua_State* L)
{
    cFont* font = ReadLuaFont(L, 1, "setFontTransform");
    double spacing = 0.0, x = 0.0, y = 0.0;
    if (font && NeedNumber(L, 2, "setFontTransform", &spacing) && NeedNumber(L, 3, "setFontTransform", &x) &&
        NeedNumber(L, 4, "setFontTransform", &y))
        font->SetTransform(static_cast<float>(spacing), static_cast<float>(x), static_cast<float>(y));
    return 0;
}

int FillFont(lua_State* L)
{
    // Reading the entries can run script metamethods and can throw, so it is finished before the
    // font is looked up: a failure midway adds no glyphs, and the pointer is fetched after the
    // last script code has run.
    const std::vector<GlyphRecord> glyphs = ReadGlyphList(L, 2);
    cFont* font = ReadLuaFont(L, 1, "fillFont");
    if (!font) {
        lua_pushnumber(L, 1);
        return 1;
    }
    for (const GlyphRecord& g : glyphs)
        font->AddSymbol(g.rect, g.symbol, g.width, g.bearing, g.advance);
    // 0 reports success, even when entries of the list were skipped; 1 above means the font was
    // refused.
    lua_pushnumber(L, 0);
    return 1;
}

} // namespace kiln::lua_api
