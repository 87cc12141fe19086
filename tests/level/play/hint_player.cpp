#include "hint_player.h"

#include "chain_watch.h"
#include "engine/gui/ctrl.h"
#include "level/e2e/level_entry.h"
#include "level/tutorial/train.h"
#include "scripted_player.h"
#include "units/base/unit_types.h"
#include "units/buildings/build.h"
#include "units/buildings/plant.h"
#include "units/obstacles/barrier.h"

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

// A mill still to be built is built first; then the first seat in the state is clicked in
// the middle of its icon.
void HintPlayer::UseSeat(cPlant& mill, int seatState)
{
    if (mill.level < 0 || mill.GetState() != BUILD_READY) {
        ClickObject(&mill);
        return;
    }
    for (size_t seat = 0; seat < mill.seats.size(); ++seat)
        if (mill.seats[seat] == seatState) {
            const kiln::Rect r = mill.GetSeatRect(static_cast<int>(seat));
            AimAt({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
            return;
        }
}

// The nearest standing barrier that can be reached is cleared, until the object is reached.
void HintPlayer::OpenTheWayTo(cVornWidget& level, cObject* to)
{
    if (!to)
        return;
    ObjectList barriers;
    level.FindObjectsByType(barriers, UNIT_BARRIER, -1);
    cObject* nearest = nullptr;
    float best = 0.0f;
    for (cObject* b : barriers) {
        auto* g = dynamic_cast<cGameObject*>(b);
        if (!g || b == to || g->workFlag == 0 || b->GetState() != BARRIER_STANDING)
            continue;
        const float d = (b->GetPosition() - to->GetPosition()).Length();
        if (!nearest || d < best) {
            nearest = b;
            best = d;
        }
    }
    if (nearest)
        ClickObject(nearest);
}

void HintPlayer::Act(const ChainWatch& watch, cVornWidget* level)
{
    if (hold_ > 0 && --hold_ % 5 == 0)
        MoveTo(rest_);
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
            UseSeat(*mill, Is(name, "train037::cAddWorker") ? SEAT_FREE : SEAT_WORKING);
    } else if (Is(name, "train035::cBonfireStew0") || Is(name, "train035::cBonfireStew1")) {
        if (cObject* worker = WorkerAt(step.targetObject))
            ClickObject(worker);
    } else if (step.targetObject) {
        ClickObject(step.targetObject);
    } else if (step.targetControl) {
        // A control of the level window answers the pointer resting on it.
        const kiln::Rect r = step.targetControl->GetRect();
        rest_ = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
        MoveTo(rest_);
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
    } else if (Is(name, "train010::cAchieve0")) {
        OpenTheWayTo(level, level.FindObject("stone0", -1));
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
