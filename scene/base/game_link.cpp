/*
 * Forwards scene requests to g_Middle, testing the pointer on each call so that scenes also run
 * without it. Queries then give a fixed fallback, and drawings do nothing.
 */
#include "scene/base/game_link.h"

#include "engine/app/game.h"
#include "framework/game/middle.h"

namespace
{

// The game counts four resources.
constexpr int kResourceKinds = 4;

} // namespace

SpriteInfoEx SceneSpriteLookup(const std::string& name)
{
    return g_Middle ? g_Middle->GetSpriteInfoEx(name) : SpriteInfoEx();
}

kiln::RenderBatch* SceneBatch()
{
    if (g_Middle)
        return g_Middle->GetBatch();
    // The batch has a second source, the game's own, and is null when neither object exists, so
    // callers must check it.
    return kiln::g_Game ? kiln::g_Game->batch : nullptr;
}

int SceneRandomIndex(int n)
{
    // Without a generator the first index is the answer, which makes such runs repeatable.
    return g_Middle ? g_Middle->RandomIndex(n) : 0;
}

bool SceneEditorSwitch()
{
    return g_Middle && g_Middle->editorSwitch != 0;
}

kiln::vec2 SceneCursorPos()
{
    return g_Middle ? g_Middle->GetCursorPos() : kiln::vec2();
}

int SceneResourceCount()
{
    return g_Middle ? g_Middle->GetResourceCount() : kResourceKinds;
}

void SceneDrawWidescreenBorders(kiln::RenderBatch* batch)
{
    if (g_Middle)
        g_Middle->DrawWidescreenBorders(batch);
}

void SceneDrawSystemText(const std::string& text, float x, float y)
{
    if (g_Middle)
        g_Middle->DrawSystemText(text, x, y);
}
