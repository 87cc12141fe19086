#pragma once
// What the scenes take from the game object: the sprite lookup, the batch, the random
// generator, the editor switch and the cursor in GUI coordinates.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"

namespace kiln
{
class cTexture;
class RenderBatch;
} // namespace kiln

struct SpriteInfoEx {
    kiln::cTexture* texture = nullptr;
    const kiln::Rect* rectangles = nullptr;
    int frameCount = 0;
    float frameRate = 0.0f;
    const kiln::vec2* hotspots = nullptr;
    const kiln::vec2* sizes = nullptr;
};

SpriteInfoEx SceneSpriteLookup(const std::string& name);
kiln::RenderBatch* SceneBatch();
int SceneRandomIndex(int n);
bool SceneEditorSwitch();
kiln::vec2 SceneCursorPos();
int SceneResourceCount();
void SceneDrawWidescreenBorders(kiln::RenderBatch* batch);
void SceneDrawSystemText(const std::string& text, float x, float y);
