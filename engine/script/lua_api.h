#pragma once
// The engine's functions for Lua scripts: the locale scripts fill the locale texts and
// switch locales, the font scripts make and fill fonts, and the GUI layout scripts (one per
// window, each defining FillWindow, which is called with the window's handle) create the
// window's controls and set their looks. The game registers its own functions after these.
#include "engine/script/script.h"

namespace kiln
{

// Defines the table align, then registers the engine's functions as globals of the
// script state. Does nothing without a state.
void RegisterEngineLuaFunctions();

} // namespace kiln
