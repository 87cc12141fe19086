/*
 * Steps through the lines of a talk held by the gameplay scene and fades each one in. The fade
 * value restarts at 0 when the window is shown or a next line is asked for, Update raises it, and
 * CurrentLook hands it to Render as the alpha. A close is delayed by a countdown that Update also
 * runs.
 */
#include "framework/screens/talk_wf.h"

#include "engine/core/geometry.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "framework/controls/face_ctrl.h"
#include "framework/screens/gameplay_scene.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

WindowLook cTalkWF::CurrentLook() const
{
    return {1.0f, fade < 1.0f ? fade : 1.0f};
}

void cTalkWF::Render(cWindow* window)
{
    auto isFace = [&](const cCtrl* c) { return c == leftFace || c == rightFace; };
    // The portraits are left out of this pass because everything drawn in it takes the fade. The
    // batch begins and ends inside the callback, so faded and unfaded controls never share one.
    DrawWithLook(CurrentLook(), window, [&] {
        BeginControlBatch();
        for (auto& c : window->controls)
            if (c && !isFace(c.get()) && c->TestFlags(CF_VISIBLE))
                c->Render();
        EndControlBatch();
    });
    BeginControlBatch();
    // Drawn second, the portraits lie over the other controls. Either pointer is null when the
    // window has no such control.
    for (cFaceCtrl* face : {leftFace, rightFace})
        if (face && face->TestFlags(CF_VISIBLE))
            face->Render();
    EndControlBatch();
}

void cTalkWF::Update(cWindow* window, int ms)
{
    // WE_CLOSE sets the counter to 2: the next update lowers it to 1, the one after reaches 0 and
    // hides the window. At 0 the first test stops the countdown, so one close hides once.
    if (closeDelay > 0 && --closeDelay == 0 && window->gui)
        window->gui->HideWindow(window->name);
    if (fade < 1.0f) {
        // At 3 per second a 100 ms update adds 0.3, so a line is fully visible after about a third
        // of a second.
        fade += 3.0f * MsToSeconds(static_cast<unsigned>(ms));
        if (fade > 1.0f)
            fade = 1.0f;
    }
    // The portraits' mouths move on the controls' own updates.
    cWindowFunction::OnEvent(window, WE_UPDATE, ms, 0);
}

void cTalkWF::Advance()
{
    if (!g_GameplayScene)
        return;
    if (g_GameplayScene->IsTalkFinished()) {
        g_GameplayScene->ReturnToLevelWindow();
    } else {
        // The fade restarts together with the line change, so the new text starts out transparent.
        fade = 0.0f;
        g_GameplayScene->NextTalkLine();
    }
}

int cTalkWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (!window)
        return 0;
    switch (code) {
    case WE_FILLED:
        leftFace = FindWindowControlOf<cFaceCtrl>(window, "left_face");
        rightFace = FindWindowControlOf<cFaceCtrl>(window, "right_face");
        break;
    case WE_SHOWN:
        fade = 0.0f;
        break;
    case WE_RENDER:
        Render(window);
        return 0;
    case WE_UPDATE:
        Update(window, p1);
        return 0;
    case WE_CLOSE:
        closeDelay = 2;
        return 0;
    // The talk takes the keys and clicks it acts on: the scene under it must not see the
    // Escape that ends the talk as the Escape that pauses the level, nor a click as an order.
    case WE_LBUTTON_DOWN:
        Advance();
        return 1;
    case WE_KEY_DOWN:
        if (p1 == 27) {
            if (g_GameplayScene)
                g_GameplayScene->ReturnToLevelWindow();
        } else {
            Advance();
        }
        return 1;
    default:
        break;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}
