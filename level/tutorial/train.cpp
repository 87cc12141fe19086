/*
 * Takes one tutorial step from its start delay through showing, following and closing its hint.
 * Update drives this as a state machine with at most one change of state per call, asking IsReady
 * before the hint and IsDone while it stands. Derived steps override these and Next, which runs
 * once the window has been told to close. The arrow's place comes from GetTarget, which reads the
 * target fields.
 */
#include "level/tutorial/train.h"

#include <algorithm>

#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/sound/sound.h"
#include "framework/screens/train_wf.h"
#include "scene/base/base_widget.h"
#include "scene/objects/object.h"

namespace
{

// Update counts this much time per call, so a delay of one second takes about 30 calls.
constexpr float kStep = 1.0f / 30.0f;
constexpr const char* kHintWindow = "train";

kiln::cGUI* Gui()
{
    return kiln::g_Game ? kiln::g_Game->gui : nullptr;
}

} // namespace

cTrain::cTrain()
{
    RestartDelay(1.0f);
}

void cTrain::RestartDelay(float seconds)
{
    delay = kiln::Tween(0.0f, 1.0f);
    delay.Start(seconds);
}

bool cTrain::IsReady()
{
    return true;
}

bool cTrain::IsDone()
{
    // A step with waitClick stays until that flag is cleared; one without it is done on the first
    // update after it was shown.
    return !waitClick;
}

void cTrain::Next() {}

// An object's point is taken from the world to the virtual screen, and its radius with the
// camera's scale, so the arrow stays at the object however the camera stands.
bool cTrain::GetTarget(kiln::vec2& point, float& radius)
{
    // Comes first and returns true, so a hint without an arrow is still shown, while a step with
    // no target set ends in false below.
    if (noTarget) {
        point = {0.0f, 0.0f};
        radius = 0.0f;
        return true;
    }
    if (targetObject) {
        const kiln::Rect r = targetObject->GetFrameRect(-1);
        const kiln::vec2 centre{r.x + r.w / 2.0f, r.y + r.h / 2.0f};
        // A third of the shorter side: a 60 by 90 frame gives 20.
        const float worldRadius = std::min(r.w, r.h) / 3.0f;
        point = centre;
        radius = worldRadius;
        if (cBaseWidget* scene = targetObject->owner) {
            // A second point, one radius to the right of the centre, is converted too, and the
            // distance between both is the radius on screen: 20 at half scale gives 10.
            kiln::vec2 edge;
            scene->WorldToVirtual(point, centre);
            scene->WorldToVirtual(edge, centre + kiln::vec2(worldRadius, 0.0f));
            radius = (edge - point).Length();
        }
        return true;
    }
    if (targetControl) {
        const kiln::Rect r = targetControl->GetRect();
        point = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
        radius = r.h / 2.0f;
        return true;
    }
    return false;
}

void cTrain::Update(cTrainWF* hint)
{
    if (delay.Step(kStep) == kiln::TWEEN_RUNNING)
        return;
    switch (state) {
    case TRAIN_WAITING:
        if (IsReady())
            Place(hint, true);
        break;
    case TRAIN_SHOWN:
        if (IsDone())
            state = TRAIN_CLOSING;
        else if (follow)
            Place(hint, false);
        break;
    case TRAIN_CLOSING:
        if (kiln::cGUI* gui = Gui())
            gui->CloseWindow(kHintWindow);
        // Set before Next runs, so a state that an override sets is kept. Otherwise later updates
        // do nothing.
        state = TRAIN_IDLE;
        Next();
        break;
    default:
        break;
    }
}

// The first placement shows the window with its sound; a step without a target stops its
// chain without a hint.
void cTrain::Place(cTrainWF* hint, bool show)
{
    kiln::vec2 point{0.0f, 0.0f};
    float radius = 0.0f;
    if (!GetTarget(point, radius)) {
        // A target lost while following leaves the hint where it was last placed.
        if (show)
            state = TRAIN_IDLE;
        return;
    }
    cTrainWF::ShowHint(point, hint, text, radius, waitClick, placement);
    if (!show)
        return;
    if (kiln::cGUI* gui = Gui())
        gui->ShowWindow(kHintWindow);
    kiln::PlaySoundOnce("hint");
    state = TRAIN_SHOWN;
}
