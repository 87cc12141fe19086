#include "engine/log/console_links.h"

#include <algorithm>

#include "engine/app/game.h"
#include "engine/fs/data_manager.h"
#include "engine/fs/file_system.h"
#include "engine/log/console.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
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
    // The registry keeps the font alive until shutdown; a font script run again resets and
    // refills the same object, so the console may hold on to the pointer.
    return FindFont("a_fontsystem14").get();
}

bool ConsoleFontHasGlyph(const cFont* font, int c)
{
    return font && c >= 0 && font->HasGlyph(static_cast<uint32_t>(c));
}

float ConsoleFontLineHeight(const cFont* font)
{
    return font ? font->lineHeight : 0.0f;
}

namespace
{

constexpr uint32_t kConsoleYellow = 0xFFFFFF00u;
const Rect kNoUv(0.0f, 0.0f, 1.0f, 1.0f);

// The backdrop, its lower edge and the scroll bar, untextured and alpha blended.
void DrawConsoleFrame(RenderBatch& batch, const cConsole& console, float width, float height)
{
    const float position = console.GetSlidePosition();
    const float top = height - position;
    g_Render->SetBlendMode(1, 0.0f);
    batch.Clear();
    batch.AddQuad(nullptr, kNoUv, 0xDC000000u, Rect(0.0f, top, width, height));
    batch.AddQuad(nullptr, kNoUv, kConsoleYellow, Rect(0.0f, top - 1.0f, width, 1.0f));
    // With no lines there is nothing to scroll, and the bar's fractions would divide by 0.
    const float lines = static_cast<float>(console.GetLines().size());
    if (lines > 0.0f) {
        const float y = top + position * (lines - static_cast<float>(console.GetScroll())) / lines;
        const float h = position * std::min((static_cast<float>(console.GetVisibleLines()) - 1.0f) / lines, 1.0f);
        batch.AddQuad(nullptr, kNoUv, kConsoleYellow, Rect(width - 2.0f, y, 2.0f, h));
    }
    batch.Flush();
}

// The edit line with its caret and, above it, the newest lines up to the scroll position.
void DrawConsoleText(RenderBatch& batch, const cConsole& console, const cFont* font, float height)
{
    const float top = height - console.GetSlidePosition();
    const float lineHeight = font->lineHeight != 0.0f ? font->lineHeight : 1.0f;
    g_Render->SetBlendMode(1, 0.05f);
    batch.Clear();
    batch.AddText(font, ">" + console.GetEditLine(), vec2(0.0f, top), 0xFFFFFFFFu);
    const float cell = font->GetGlyph(' ').advance + font->spacing;
    batch.AddCaret(font, vec2(static_cast<float>(console.GetCursor() + 1) * cell, top), 0xFFFFFFFFu);
    const std::deque<std::string>& lines = console.GetLines();
    const int count = static_cast<int>(lines.size());
    const int scroll = std::min(console.GetScroll(), count);
    const int shown = std::min(console.GetVisibleLines(), count);
    for (int i = 0; i < shown && i < scroll; ++i) {
        uint32_t colour = kConsoleYellow;
        batch.AddColoredText(font, lines[scroll - i - 1], vec2(0.0f, top + static_cast<float>(i + 1) * lineHeight),
                             &colour);
    }
    batch.Flush();
}

} // namespace

void DrawConsole(const cConsole& console, cFont* font, float width, float height)
{
    RenderBatch* batch = g_Game ? g_Game->batch : nullptr;
    if (!g_Render || !batch || !font)
        return;
    const IntRect saved = g_Render->viewport;
    g_Render->Begin2D(width, height, false);
    DrawConsoleFrame(*batch, console, width, height);
    if (console.GetSlidePosition() > font->lineHeight)
        DrawConsoleText(*batch, console, font, height);
    g_Render->SetVertexFormat(kBatchVertexFormat);
    g_Render->SetViewport(saved.x, saved.y, saved.width, saved.height);
}

} // namespace kiln
