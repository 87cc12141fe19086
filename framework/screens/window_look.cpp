/*
 * Applies a window's opening or closing look around a draw callback and finishes its fade. A
 * window steps its tween through StepOpenness on updates and passes the resulting look to
 * DrawWithLook when it renders.
 */
#include "framework/screens/window_look.h"

#include "engine/app/game.h"
#include "engine/core/geometry.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "engine/render/render.h"
#include "framework/game/middle.h"

using namespace kiln;

namespace
{

// The uniform scale about the centre: translate by minus the centre, scale, translate back.
Matrix4 ZoomAbout(float scale, float cx, float cy)
{
    Matrix4 toOrigin, zoom, back, first, result;
    toOrigin.SetTranslation(-cx, -cy, 0.0f);
    zoom.SetScale(scale, scale, 1.0f);
    back.SetTranslation(cx, cy, 0.0f);
    // The products apply from left to right. With centre 512 and scale 0.5, x 612 goes to 100,
    // then 50, then 562, while 512 stays put.
    Matrix4::Product(first, toOrigin, zoom);
    Matrix4::Product(result, first, back);
    return result;
}

Matrix4 Identity()
{
    Matrix4 m;
    m.SetScale(1.0f, 1.0f, 1.0f);
    return m;
}

} // namespace

void DrawWithLook(const WindowLook& look, cWindow* window, const std::function<void()>& draw)
{
    const bool styled = !look.IsPlain() && g_Render;
    if (styled) {
        g_Render->SetColorModulation(PackColor(1.0f, 1.0f, 1.0f, look.alpha));
        if (look.scale != 1.0f) {
            // Without a GUI to ask, the centre falls back to 512, 384.
            const vec2 size = window && window->gui ? window->gui->GetVirtualSize() : vec2(1024.0f, 768.0f);
            g_Render->SetTransform(TRANSFORM_WORLD, ZoomAbout(look.scale, size.x * 0.5f, size.y * 0.5f));
        }
    }
    draw();
    if (styled) {
        // The reset writes identity and opaque white, not the values found before, so a nested
        // call would end the outer look early.
        if (look.scale != 1.0f)
            g_Render->SetTransform(TRANSFORM_WORLD, Identity());
        g_Render->SetColorModulation(0xFFFFFFFFu);
    }
}

void StepOpenness(Tween& open, cWindow* window, int ms)
{
    open.Step(MsToSeconds(static_cast<unsigned>(ms)));
    // The end value is tested too, because an opening window also starts at 0 but heads for 1.
    if (open.current == 0.0f && open.end == 0.0f && window && window->gui)
        window->gui->HideWindow(window->name);
}

void ReportHidden(cWindow* window)
{
    if (g_Middle && window)
        g_Middle->OnMessageBoxResult(window->name);
}
