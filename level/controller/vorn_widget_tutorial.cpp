// The controller's part of the tutorial: the first step at level start, the step's driver in
// the play tick with the close timer of click-to-continue hints, and the keys and clicks that
// close such a hint.
#include "engine/app/game.h"
#include "engine/gui/gui.h"
#include "framework/game/garden.h"
#include "framework/profile/player_base.h"
#include "framework/screens/train_wf.h"
#include "level/controller/vorn_widget.h"
#include "level/tutorial/train.h"
#include "level/tutorial/train_chains.h"
#include "units/worker/worker.h"

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kHintCloseSeconds = 10.0f;
constexpr int kEscapeKey = 27;
constexpr int kLeftButton = 0;

bool HintsOn()
{
    const cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
    return player && player->hints;
}

} // namespace

void cVornWidget::CreateTutorialStep()
{
    tutorialStep = MakeFirstTrainStep(levelName);
}

// The step that Next hands over replaces the current one only after its Update returned, so
// no step runs on once it is replaced.
void cVornWidget::RunTutorial()
{
    if (!tutorialStep)
        return;
    if (tutorialStep->finished || !HintsOn()) {
        tutorialStep.reset();
        kiln::cGUI* gui = kiln::g_Game ? kiln::g_Game->gui : nullptr;
        if (gui && gui->IsWindowVisible("train"))
            gui->CloseWindow("train");
        return;
    }
    tutorialStep->Update(dynamic_cast<cTrainWF*>(trainWindowFunction));
    if (std::unique_ptr<cTrain> next = tutorialStep->TakeSuccessor())
        tutorialStep = std::move(next);
    StepHintCloseTimer();
}

void cVornWidget::StepHintCloseTimer()
{
    if (!tutorialStep || tutorialStep->state != TRAIN_SHOWN || !tutorialStep->waitClick) {
        hintCloseTimer = kiln::Tween(0.0f, 1.0f);
        return;
    }
    const int step = hintCloseTimer.Step(kStep);
    if (step == kiln::TWEEN_IDLE)
        RestartTimer(hintCloseTimer, kHintCloseSeconds);
    else if (step == kiln::TWEEN_FINISHED)
        tutorialStep->state = TRAIN_CLOSING;
}

void cVornWidget::CloseHintOnInput(int kind, MsgParam param)
{
    if (!tutorialStep || tutorialStep->state != TRAIN_SHOWN || !tutorialStep->waitClick)
        return;
    const bool key = kind == kiln::WI_KEY_DOWN && param != kEscapeKey;
    const bool clickInFrame = kind == kiln::WI_MOUSE_DOWN && param == kLeftButton && IsPointerOverHint();
    if (key || clickInFrame)
        tutorialStep->state = TRAIN_CLOSING;
}
