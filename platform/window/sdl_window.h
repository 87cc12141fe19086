#pragma once
// Platform-internal: the SDL window behind a window handle, for the graphics device.
#include <SDL.h>

#include "platform/window/window.h"

namespace plat
{

// The SDL window of a window handle, created on first use (always GL-capable); null for a
// handle that is not a live window or whose SDL window cannot be made.
SDL_Window* GetSdlWindow(HWND window);

} // namespace plat
