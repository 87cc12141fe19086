/*
 * Places, fades and draws a hint made of an arrow, a frame and a text. WE_FILLED looks up the
 * three controls and clears broken only when all are there; Place and Render use the pointers
 * without tests and therefore run only behind that flag. The open tween heads for 1 on show and
 * for 0 on close, updates step it, and CurrentLook turns it into the alpha. Mouse moves meanwhile
 * tell the gameplay scene whether the pointer is over the frame.
 */
#include "framework/screens/train_wf.h"

#include <cmath>

#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "framework/controls/animation_ctrl.h"
#include "framework/game/middle.h"
#include "framework/screens/gameplay_scene.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

namespace
{

void SetPointerOverHint(bool over)
{
    if (g_GameplayScene)
        g_GameplayScene->SetPointerOverHint(over);
}

} // namespace

WindowLook cTrainWF::CurrentLook() const
{
    return {1.0f, open.current < 1.0f ? open.current : 1.0f};
}

void cTrainWF::ShowHint(const vec2& point, cTrainWF* hint, const std::string& hintText, float offset,
                        bool wait, int flags)
{
    // A null or broken hint is skipped quietly, so callers can pass on whatever they have.
    if (hint && !hint->broken)
        hint->Place(point, hintText, offset, wait, flags);
}

void cTrainWF::Place(const vec2& point, const std::string& hintText, float offset, bool wait, int flags)
{
    waitClick = wait;
    // A hint without a target point has no arrow, also after one that had.
    arrow->Show(point.x != 0.0f || point.y != 0.0f);
    const Rect r = arrow->GetRect();
    // An earlier placement may have left negative sizes in the rectangle; starting from their
    // magnitudes keeps an old mirroring out of this one.
    float w = std::fabs(r.w), h = std::fabs(r.h);
    float x = point.x + offset, y = point.y + offset;
    // A negative size stands for mirroring. With point.x 300, offset 20 and width 64 the arrow
    // gets x 320 and width 64, or with kHintLeft x 280 and width -64.
    if (flags & kHintLeft) {
        x = point.x - offset;
        w = -w;
    }
    if (flags & kHintBottom) {
        y = point.y - offset;
        h = -h;
    }
    arrow->SetRect(x, y, w, h, 0);
    // The scale repeats the signs of the sizes, so the picture flips along with its rectangle.
    arrow->SetScale(w < 0.0f ? -1.0f : 1.0f, h < 0.0f ? -1.0f : 1.0f);
    std::string shown = hintText;
    if (wait)
        shown += "\n" + Text("ClickToContinue");
    text->SetText(shown, 0);
}

void cTrainWF::Render(cWindow* window)
{
    DrawWithLook(CurrentLook(), window, [&] {
        BeginControlBatch();
        if (arrow->TestFlags(CF_VISIBLE))
            arrow->Render();
        frame->Render();
        text->Render();
        EndControlBatch();
    });
}

int cTrainWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    switch (code) {
    case WE_FILLED:
        arrow = FindWindowControlOf<cAnimationCtrl>(window, "arrow");
        text = FindWindowControl(window, "text");
        frame = FindWindowControl(window, "frame");
        broken = !arrow || !text || !frame;
        break;
    case WE_SHOWN:
        open.Start(1.0f);
        break;
    case WE_CLOSE:
        open.Start(0.0f);
        // The default handling is skipped here: the window has to stay up while it fades, and
        // StepOpenness hides it once the tween is at 0.
        return 0;
    case WE_UPDATE:
        StepOpenness(open, window, p1);
        if (arrow)
            arrow->OnEvent(code, p1, p2);
        break;
    case WE_RENDER:
        if (!broken)
            Render(window);
        return 0;
    case WE_MOUSE_MOVE:
        if (frame) {
            const Rect r = frame->GetRect();
            // p2 packs the position, x in the low 16 bits and y above them: 0x00640032 is x 50, y
            // 100.
            SetPointerOverHint(r.Contains(static_cast<float>(p2 & 0xFFFF), static_cast<float>(p2 >> 16)));
        }
        break;
    case WE_LBUTTON_DOWN:
        // The hint only lies over the level: a press on it goes on to the level's own input,
        // which closes a click-to-continue hint and clicks whatever stands below.
        return 0;
    case WE_HIDDEN:
        ReportHidden(window);
        // The pointer may have been over the frame when the hint went away, so the scene's flag is
        // cleared here instead of waiting for a mouse move.
        SetPointerOverHint(false);
        break;
    default:
        break;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}
