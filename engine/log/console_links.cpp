#include "engine/log/console_links.h"

#include "engine/log/console.h"

namespace kiln
{

bool ReadConsoleCommandList(std::string&)
{
    return false;
}

bool RunConsoleText(const std::string&)
{
    return false;
}

std::vector<std::string> ListScriptGlobals()
{
    return {};
}

cFont* FindConsoleFont()
{
    return nullptr;
}

bool ConsoleFontHasGlyph(const cFont*, int)
{
    return false;
}

float ConsoleFontLineHeight(const cFont*)
{
    return 0.0f;
}

void DrawConsole(const cConsole&, cFont*, float, float) {}

} // namespace kiln
