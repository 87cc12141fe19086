#include "scene/base/game_link.h"

#include "engine/app/game.h"
#include "scene/base/game_middle_bridge.h"

SpriteInfoEx SceneSpriteLookup(const std::string& name)
{
    GameSpriteView v;
    if (!GameSpriteLookup(name, v))
        return {};
    return {v.texture, v.rects, v.frameCount, v.frameRate, v.hotspots, v.sizes};
}

kiln::RenderBatch* SceneBatch()
{
    return kiln::g_Game ? kiln::g_Game->batch : nullptr;
}

int SceneRandomIndex(int n)
{
    int index = 0;
    if (GameRandomIndex(n, index))
        return index;
    static uint32_t state = 0;
    state = state * 69069u + 1u;
    return n > 0 ? static_cast<int>((state & 0x7FFFu) % static_cast<uint32_t>(n)) : 0;
}

bool SceneEditorSwitch()
{
    return false;
}

kiln::vec2 SceneCursorPos()
{
    return {};
}

int SceneResourceCount()
{
    return 4;
}

void SceneDrawWidescreenBorders(kiln::RenderBatch*) {}

void SceneDrawSystemText(const std::string&, float, float) {}
