#include "engine/gui/ctrl_links.h"

#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/input_source.h"
#include "engine/gui/window.h"
#include "engine/sound/sound.h"

namespace kiln
{

CtrlTexture FindCtrlTexture(const std::string&)
{
    return nullptr;
}

cFont* FindCtrlFont(const std::string&)
{
    return nullptr;
}

Rect MeasureCtrlText(const std::string&, const cFont*)
{
    return {};
}

Rect WrapCtrlText(const std::string&, const cFont*, float, bool, std::vector<std::string>* lines,
                  std::vector<Rect>* lineRects)
{
    lines->clear();
    lineRects->clear();
    return {};
}

float CtrlFontLineHeight(const cFont*)
{
    return 0.0f;
}

bool CtrlFontHasGlyph(const cFont*, unsigned)
{
    return false;
}

bool CtrlWrapByChar()
{
    return g_Game && g_Game->cjk;
}

void DrawCtrlQuad(cTexture*, const Rect&, uint32_t, const Rect&) {}

void DrawCtrlFrame(cTexture*, const Rect&, const Rect&, const vec2&, const vec2&, bool, uint32_t) {}

void DrawCtrlText(const cFont*, const std::string&, const vec2&, uint32_t) {}

void DrawCtrlArc(cTexture*, const Rect&, const vec2&, float, float, float, uint32_t) {}

void DrawCtrlCaret(const cFont*, const vec2&, uint32_t) {}

void PlayCtrlSound(const char* name)
{
    PlaySoundOnce(name);
}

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

void PostCtrlEvent(const cCtrl& control, int code, int p1)
{
    cWindow* window = control.GetWindow();
    if (window && window->gui)
        window->gui->PostEvent(code, window, p1, control.GetId());
}

void SendCtrlEvent(const cCtrl& control, int code, int p1)
{
    if (cWindow* window = control.GetWindow(); window && window->function)
        window->function->OnEvent(window, code, p1, control.GetId());
}

} // namespace kiln
