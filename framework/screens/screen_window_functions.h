#pragma once
// The window function of each screen window, by the window's name: the game object asks
// for one as it creates every window of the screens (and the loading screen for its own).
#include <memory>
#include <string>

#include "engine/gui/window_function.h"

std::unique_ptr<kiln::cWindowFunction> MakeScreenWindowFunction(const std::string& windowName);
