#pragma once
// What the controls take from the rest of the engine: textures and fonts by name, text
// measuring and wrapping, the render batch they draw into, the interface sounds, the
// pointer position, and the reports to their window's function.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kiln
{

class cCtrl;
class cFont;
class cTexture;
class RenderBatch;

using CtrlTexture = std::shared_ptr<cTexture>;

// The registered texture of that name, or none.
CtrlTexture FindCtrlTexture(const std::string& name);
// The registered font of that name, or null.
cFont* FindCtrlFont(const std::string& name);

// The measured rectangle of a text with its colour markup skipped; all zero without a font.
Rect MeasureCtrlText(const std::string& text, const cFont* font);
// Splits a text into lines no wider than width, between any two characters or at spaces;
// returns the block (0, 0, widest line, lines x line height).
Rect WrapCtrlText(const std::string& text, const cFont* font, float width, bool byChar,
                  std::vector<std::string>* lines, std::vector<Rect>* lineRects);
float CtrlFontLineHeight(const cFont* font);
// Whether the font has a glyph of its own for a code point up to U+FFFF.
bool CtrlFontHasGlyph(const cFont* font, unsigned codePoint);
// The application's switch for locales whose texts wrap between any two characters.
bool CtrlWrapByChar();

// Drawing into the application's render batch; nothing while there is none.
void DrawCtrlQuad(cTexture* texture, const Rect& uv, uint32_t color, const Rect& rect);
// A nine-slice frame; the centre cell only with the centre flag.
void DrawCtrlFrame(cTexture* texture, const Rect& uv, const Rect& rect, const vec2& uvBorder,
                   const vec2& border, bool centre, uint32_t color);
// A text with colour markup, starting in the given colour.
void DrawCtrlText(const cFont* font, const std::string& text, const vec2& position, uint32_t color);
// A filled pie sector; angles in radians.
void DrawCtrlArc(cTexture* texture, const Rect& uv, const vec2& centre, float radius, float startAngle,
                 float endAngle, uint32_t color);
// The font's text cursor, one line high.
void DrawCtrlCaret(const cFont* font, const vec2& position, uint32_t color);

// Plays one of the interface sounds ("click", "mouse_in", "typing") once.
void PlayCtrlSound(const char* name);

// The pointer in the GUI coordinates of the control's GUI; false when it has none.
bool ReadCtrlPointer(const cCtrl& control, float* x, float* y);

// Posts an event from the control to its window (p2 = the control's id), delivered at the
// GUI's next tick; a control without a window reports nothing.
void PostCtrlEvent(const cCtrl& control, int code, int p1);
// The same, delivered to the window function at once.
void SendCtrlEvent(const cCtrl& control, int code, int p1);

} // namespace kiln
