/*
 * Drives one openness value from the window's events: showing sends it towards 1, closing towards
 * 0, updates step it and rendering draws with the look it gives. Derived windows test IsActive, do
 * their own work, then pass the event on to here.
 */
#include "framework/screens/base_wf.h"

#include "engine/app/game.h"
#include "engine/core/geometry.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/log/log.h"

using namespace kiln;

cBaseWF::cBaseWF() = default;

int cBaseWF::RequestClose(cWindow* window, const std::string& command)
{
    closing = true;
    if (!command.empty())
        LogMessage("GUI", LOG_WARNING, "[%s] %s", window ? window->name : std::string(), command);
    return 0;
}

bool cBaseWF::IsActive()
{
    if (closing)
        return false;
    // A window at rest counts as active even at 0, so derived windows still handle WE_SHOWN, which
    // reaches them before open.Start(1.0f) runs.
    return open.current == open.end || open.end != 0.0f;
}

WindowLook cBaseWF::CurrentLook() const
{
    if (open.current >= 1.0f)
        return {};
    // Size and opacity: openness 0 gives 1.1 and 0, 0.5 gives 1.05 and 0.5.
    return {1.1f - 0.1f * open.current, open.current};
}

int cBaseWF::RenderWithLook(cWindow* window, const WindowLook& look)
{
    // Calls the base class by name; going through this class's OnEvent would render again without
    // end.
    DrawWithLook(look, window, [&] { cWindowFunction::OnEvent(window, WE_RENDER, 0, 0); });
    return 0;
}

int cBaseWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    switch (code) {
    case WE_RENDER:
        return RenderWithLook(window, CurrentLook());
    case WE_UPDATE:
        StepOpenness(open, window, p1);
        break;
    case WE_KEY_DOWN:
        if (!IsActive() && p1 == 27 && window && window->gui) {
            window->gui->CloseWindow(window->name);
            return 1;
        }
        break;
    case WE_SHOWN:
        open.Start(1.0f);
        break;
    case WE_CLOSE:
        open.Start(0.0f);
        return 0;
    case WE_HIDDEN:
        ReportHidden(window);
        break;
    default:
        break;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}
