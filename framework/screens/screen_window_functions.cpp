#include "framework/screens/screen_window_functions.h"

std::unique_ptr<kiln::cWindowFunction> MakeScreenWindowFunction(const std::string& windowName)
{
    // Every window gets the engine's default handling until the screens' own window
    // functions take their places here.
    (void)windowName;
    return std::make_unique<kiln::cWindowFunction>();
}
