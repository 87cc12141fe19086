#pragma once
// The game object's sprite lookup and random generator for the scene's links, through a
// record of plain pointers (the scene and the framework each have a sprite record type).
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"

namespace kiln
{
class cTexture;
} // namespace kiln

struct GameSpriteView {
    kiln::cTexture* texture = nullptr;
    const kiln::Rect* rects = nullptr;
    int frameCount = 0;
    float frameRate = 0.0f;
    const kiln::vec2* hotspots = nullptr;
    const kiln::vec2* sizes = nullptr;
};

// False when there is no game object.
bool GameSpriteLookup(const std::string& name, GameSpriteView& out);
// The game generator's next index in 0..n-1; false when there is no game object.
bool GameRandomIndex(int n, int& out);
