#include "scene/base/game_middle_bridge.h"

#include "framework/game/middle.h"

bool GameSpriteLookup(const std::string& name, GameSpriteView& out)
{
    if (!g_Middle)
        return false;
    // The view points into the sheet's frame block, which the sheet keeps until it is
    // filled again or released.
    const SpriteInfoEx info = g_Middle->GetSpriteInfoEx(name);
    out = {info.texture, info.rects, info.frameCount, info.frameRate, info.hotspots, info.sizes};
    return true;
}

bool GameRandomIndex(int n, int& out)
{
    if (!g_Middle)
        return false;
    out = g_Middle->RandomIndex(n);
    return true;
}
