#pragma once
// What the console needs of the file system, the script host, the fonts and the renderer.
#include <string>
#include <vector>

namespace kiln
{

class cConsole;
class cFont;

// The text of "{StaticPath}/conf/concom.txt"; false when it is missing or unreadable.
bool ReadConsoleCommandList(std::string& text);
// Runs Lua text; true when it loaded and ran without error.
bool RunConsoleText(const std::string& text);
// The names of the script host's global variables.
std::vector<std::string> ListScriptGlobals();

// The font "a_fontsystem14", or null.
cFont* FindConsoleFont();
bool ConsoleFontHasGlyph(const cFont* font, int c);
float ConsoleFontLineHeight(const cFont* font);
void DrawConsole(const cConsole& console, cFont* font, float width, float height);

} // namespace kiln
