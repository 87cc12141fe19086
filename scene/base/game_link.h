#pragma once
// What the scenes take from the game object, answered harmlessly while there is none (the
// level builder and the tests run scenes without one): the sprite lookup, the batch, the
// random generator, the editor switch, the cursor in GUI coordinates and a few drawings.
#include <string>

#include "engine/core/geometry.h"
#include "framework/game/texture_info_ex.h"

namespace kiln
{
class RenderBatch;
}

SpriteInfoEx SceneSpriteLookup(const std::string& name);
kiln::RenderBatch* SceneBatch();
int SceneRandomIndex(int n);
bool SceneEditorSwitch();
kiln::vec2 SceneCursorPos();
int SceneResourceCount();
void SceneDrawWidescreenBorders(kiln::RenderBatch* batch);
void SceneDrawSystemText(const std::string& text, float x, float y);
