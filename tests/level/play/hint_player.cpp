#include "hint_player.h"

#include "chain_watch.h"
#include "engine/gui/ctrl.h"
#include "level/e2e/level_entry.h"
#include "level/tutorial/train.h"
#include "scripted_player.h"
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
constexpr int kAimFrames = 3;
constexpr int kHoldFrames = 20;

bool Is(const std::string& name, const char* what)
{
    return name == what;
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

void HintPlayer::ClickObject(cObject* object)
{
    if (auto* g = dynamic_cast<cGameObject*>(object))
        hands_.Click(g);
}

// The pointer rests on the point a few frames before the button goes down there, so the
// level's hover has found what lies under it.
void HintPlayer::AimAt(const kiln::vec2& world)
{
    aim_ = world;
    aimFrames_ = kAimFrames;
    MoveTo(WorldOnScreen(aim_));
}

bool HintPlayer::StepAim()
{
    if (aimFrames_ <= 0)
        return false;
    if (--aimFrames_ == 0)
        ClickAt(WorldOnScreen(aim_));
    return true;
}

void HintPlayer::Act(const ChainWatch& watch, cVornWidget* level)
{
    if (hold_ > 0)
        --hold_;
    if (!level || StepAim())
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
            AimAt(mill->GetSeatPosition(0));
    } else if (Is(name, "train035::cBonfireStew0") || Is(name, "train035::cBonfireStew1")) {
        if (cObject* worker = WorkerAt(step.targetObject))
            ClickObject(worker);
    } else if (step.targetObject) {
        ClickObject(step.targetObject);
    } else if (step.targetControl) {
        // A control of the level window answers the pointer resting on it.
        const kiln::Rect r = step.targetControl->GetRect();
        MoveTo({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
        hold_ = kHoldFrames;
    }
}

// What some steps wait for is the player's doing: the freezing spell before the bell hint,
// a standing house before the upgrade hint, a worker at the key altar before its hints.
void HintPlayer::Prepare(cVornWidget& level, const std::string& name)
{
    if (Is(name, "train009::cBellInfo") && level.spellTimers[kFreezeWater] < 0.0f) {
        ClickObject(level.FindObject("altar0", -1));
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
