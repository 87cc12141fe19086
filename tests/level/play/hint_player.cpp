#include "hint_player.h"

#include "chain_watch.h"
#include "engine/gui/ctrl.h"
#include "level/e2e/level_run.h"
#include "level/tutorial/train.h"
#include "units/buildings/build.h"
#include "units/buildings/plant.h"

namespace chains_test
{

namespace
{

using namespace screens_e2e;

constexpr int kReadFrames = 45;
constexpr int kRetryFrames = 90;
constexpr int kFreezeWater = 3;

bool Is(const std::string& name, const char* what)
{
    return name == what;
}

// An object is clicked at the middle of its picture.
void ClickObject(cObject* object)
{
    const kiln::Rect r = object->GetFrameRect(-1);
    ClickAt(WorldOnScreen({r.x + r.w / 2.0f, r.y + r.h / 2.0f}));
}

void ClickNamed(cVornWidget& level, const char* name)
{
    if (cObject* object = level.FindObject(name, -1))
        ClickObject(object);
}

// The worker whose job is at the object (a click on him calls him off).
cObject* WorkerAt(const cObject* at)
{
    for (cWorker* worker : level_e2e::Workers())
        if (worker->target == at)
            return worker;
    return nullptr;
}

} // namespace

void HintPlayer::Act(const ChainWatch& watch, cVornWidget* level, bool hold)
{
    if (!level || hold)
        return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    cTrain* step = level->tutorialStep.get();
    if (!step)
        return;
    const std::string name = StepClassName(*step);
    if (watch.Shown() == step && step->waitClick) {
        if (watch.ShownFrames() >= kReadFrames)
            Continue();
    } else if (watch.Shown() == step) {
        DoTheJob(*step, name);
        wait_ = kRetryFrames;
    } else if (step->state == TRAIN_WAITING) {
        Prepare(*level, name);
    }
}

// Every other hint goes by a click in its frame, the rest by a key.
void HintPlayer::Continue()
{
    if (++closed_ % 2 == 0) {
        ClickAt(ControlCentre("train", "frame"));
        ++frameClicks;
    } else {
        PressKey(SDLK_SPACE);
        ++keysPressed;
    }
    wait_ = kReadFrames;
}

void HintPlayer::DoTheJob(cTrain& step, const std::string& name)
{
    if (Is(name, "train037::cAddWorker") || Is(name, "train037::cFreeWorker")) {
        if (auto* mill = dynamic_cast<cPlant*>(step.targetObject))
            ClickAt(WorldOnScreen(mill->GetSeatPosition(0)));
    } else if (Is(name, "train035::cBonfireStew0") || Is(name, "train035::cBonfireStew1")) {
        if (cObject* worker = WorkerAt(step.targetObject))
            ClickObject(worker);
    } else if (step.targetObject) {
        ClickObject(step.targetObject);
    } else if (step.targetControl) {
        const kiln::Rect r = step.targetControl->GetRect();
        ClickAt({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
    }
}

// What some steps wait for is the player's doing: the freezing spell before the bell hint,
// a standing house before the upgrade hint, a worker at the key altar before its hints.
void HintPlayer::Prepare(cVornWidget& level, const std::string& name)
{
    if (Is(name, "train009::cBellInfo") && level.spellTimers[kFreezeWater] < 0.0f) {
        ClickNamed(level, "altar0");
    } else if (Is(name, "train009::cUpgradeHouse")) {
        auto* house = dynamic_cast<cBuild*>(level.FindObject("house0", -1));
        if (house && house->level < 0)
            ClickObject(house);
    } else if (Is(name, "train011::cAddWorker")) {
        cObject* altar = level.FindObject("key_altar0", -1);
        if (altar && altar->GetUsedPlaces() == 0)
            ClickObject(altar);
    } else {
        return;
    }
    wait_ = kRetryFrames;
}

} // namespace chains_test
