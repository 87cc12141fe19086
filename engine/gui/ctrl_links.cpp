/*
 * Forwards the controls' requests to the batch, fonts, textures, sound and GUI, and tests here for
 * a missing game, batch or window. Drawing goes into the batch held by g_Game, the same one that
 * BeginControlBatch clears and EndControlBatch flushes, so controls draw between those two.
 * Reports reach the window either queued through its GUI or straight through its function.
 */
#include "engine/gui/ctrl_links.h"

#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/input_source.h"
#include "engine/gui/window.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "engine/sound/sound.h"

namespace kiln
{

namespace
{

RenderBatch* AppBatch()
{
    return g_Game ? g_Game->batch : nullptr;
}

} // namespace

CtrlTexture FindCtrlTexture(const std::string& name)
{
    return GetTexture(name);
}

// The plain pointer holds no share in the font, unlike the texture above, so something else must
// keep the font alive while it is used.
cFont* FindCtrlFont(const std::string& name)
{
    return FindFont(name).get();
}

Rect MeasureCtrlText(const std::string& text, const cFont* font)
{
    return MeasureText(text, font, true);
}

// Both lines and lineRects must point to real vectors, as either path dereferences them.
Rect WrapCtrlText(const std::string& text, const cFont* font, float width, bool byChar,
                  std::vector<std::string>* lines, std::vector<Rect>* lineRects)
{
    return byChar ? WrapTextByChar(text, font, width, *lines, *lineRects)
                  : WrapTextByWord(text, font, width, *lines, *lineRects);
}

float CtrlFontLineHeight(const cFont* font)
{
    return font ? font->GetLineHeight() : 0.0f;
}

bool CtrlFontHasGlyph(const cFont* font, unsigned codePoint)
{
    return font && font->HasGlyph(codePoint);
}

// Without a game the answer is false, which means wrapping by word.
bool CtrlWrapByChar()
{
    return g_Game && g_Game->cjk;
}

void DrawCtrlQuad(cTexture* texture, const Rect& uv, uint32_t color, const Rect& rect)
{
    if (RenderBatch* batch = AppBatch())
        batch->AddQuad(texture, uv, color, rect);
}

void DrawCtrlFrame(cTexture* texture, const Rect& uv, const Rect& rect, const vec2& uvBorder,
                   const vec2& border, bool centre, uint32_t color)
{
    if (RenderBatch* batch = AppBatch())
        batch->AddFrame(texture, uv, rect, uvBorder, border, centre, color);
}

void DrawCtrlText(const cFont* font, const std::string& text, const vec2& position, uint32_t color)
{
    // The run's end colour comes back through the pointer; a control always starts afresh.
    if (RenderBatch* batch = AppBatch())
        batch->AddColoredText(font, text, position, &color);
}

void DrawCtrlArc(cTexture* texture, const Rect& uv, const vec2& centre, float radius, float startAngle,
                 float endAngle, uint32_t color)
{
    if (RenderBatch* batch = AppBatch())
        batch->AddArc(texture, uv, centre, radius, startAngle, endAngle, color);
}

void DrawCtrlCaret(const cFont* font, const vec2& position, uint32_t color)
{
    if (RenderBatch* batch = AppBatch())
        batch->AddCaret(font, position, color);
}

void PlayCtrlSound(const char* name)
{
    PlaySoundOnce(name);
}

// On false, x and y are left untouched.
bool ReadCtrlPointer(const cCtrl& control, float* x, float* y)
{
    cGUI* gui = control.GetGui();
    if (!gui)
        return false;
    int px = 0, py = 0;
    ReadCursorPosition(&px, &py);
    gui->ScreenToGui(px, py);
    *x = static_cast<float>(px);
    *y = static_cast<float>(py);
    return true;
}

// Goes through the window's GUI, not the control's own pointer, and a window without a GUI drops
// the report.
void PostCtrlEvent(const cCtrl& control, int code, int p1)
{
    cWindow* window = control.GetWindow();
    if (window && window->gui)
        window->gui->PostEvent(code, window, p1, control.GetId());
}

// The window's function runs before this returns, so a control should bring its own state up to
// date first.
void SendCtrlEvent(const cCtrl& control, int code, int p1)
{
    if (cWindow* window = control.GetWindow(); window && window->function)
        window->function->OnEvent(window, code, p1, control.GetId());
}

} // namespace kiln
