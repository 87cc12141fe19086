#pragma once
// The application's GUI as the scenes use it: null while there is no application object.
#include <string>

namespace kiln
{
class cCtrl;
class cGUI;
} // namespace kiln

kiln::cGUI* SceneGui();
// The control of a window, null when the window or the control is missing.
kiln::cCtrl* FindSceneControl(const std::string& window, const std::string& control);
