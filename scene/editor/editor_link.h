#pragma once
// What the editor takes from the game object beyond the scenes' common links: the GUI's
// windows, the level writes' result, the "click" sound and the screen windows.
#include <string>

namespace kiln
{
class cCtrl;
class cGUI;
struct Matrix4;
} // namespace kiln

kiln::cGUI* EditorGui();
// The named control of a shown or hidden window; null when either is missing.
kiln::cCtrl* EditorControl(const std::string& window, const std::string& control);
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
