#pragma once
// What the editor takes from the game object beyond the scenes' common links: the level
// writes' result, the "click" sound, the screen windows, the weather and its font.
#include <string>

namespace kiln
{
struct Matrix4;
}

void EditorClick();
void EditorHideScreenWindows();
// Forgets the last level write's result, so that a save reports only its own writes.
void EditorBeginLevelWrite();
// True when a level write failed since EditorBeginLevelWrite; *file gets its file name.
bool EditorLevelWriteFailed(std::string* file);
// True while a game object exists (the level builder and some tests run without one).
bool EditorHasGame();
// The version pasted records are read with.
int EditorLevelVersion();
// The four weather particle counters (rain, snow, stars, shine); zeros without weather.
void EditorWeatherCounts(int counts[4]);
// The weather particles of one layer under the view.
void EditorDrawWeather(int layer, const kiln::Matrix4& view);
// Loads the font from the "en" fonts when no font of that name is registered (a locale
// whose fonts lack it), so the overlay and its notices are drawn; logs when there is none.
void EditorEnsureFont(const std::string& name);
