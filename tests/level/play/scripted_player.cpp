#include "scripted_player.h"

#include <cstdio>

#include "framework/game/middle.h"
#include "framework/screens/task_list.h"
#include "level/e2e/level_entry.h"
#include "level/tutorial/train.h"
#include "level_view.h"
#include "units/base/unit_types.h"

namespace level_play
{

namespace
{

// How near an enemy comes to a worker before the hero goes for it.
constexpr float kEnemyNear = 180.0f;

cMan* FirstMan(int type)
{
    for (cGameObject* o : ObjectsOfType(type))
        if (auto* man = dynamic_cast<cMan*>(o))
            return man;
    return nullptr;
}

bool WindowUp(const char* window)
{
    return level_e2e::WindowShown(window);
}

} // namespace

ScriptedPlayer::ScriptedPlayer(Plan plan) : plan_(std::move(plan)) {}

bool ScriptedPlayer::Won() const
{
    return WindowUp("finish");
}

bool ScriptedPlayer::GameOver() const
{
    return WindowUp("game_over");
}

bool ScriptedPlayer::GaveUp() const
{
    cVornWidget* level = Level();
    return level && level->levelTime > 0.0f && level->elapsedTime > level->levelTime;
}

bool ScriptedPlayer::Frame()
{
    if (Won() || GameOver() || GaveUp())
        return true;
    cVornWidget* level = Level();
    if (!level || !screens_e2e::Playing("level"))
        return false;
    if (!seeded_ && g_Middle) {
        // Every run of a level draws the same numbers from its first frame on.
        g_Middle->randomState = kScriptedSeed;
        seeded_ = true;
    }
    ++frame;
    StepAim();
    if (frame % kLookFrames == 0 && !WindowUp("talk"))
        Look();
    if (traceFrames > 0 && frame % traceFrames == 0) {
        // Flushed at once, so that a run cut short by its timeout still shows where it stood.
        std::printf("%s\n", Status().c_str());
        std::fflush(stdout);
    }
    return false;
}

void ScriptedPlayer::Look()
{
    ++looks;
    React();
    RunGoals();
}

void ScriptedPlayer::React()
{
    ReactToHint();
    ReactToEnemies();
    ReactToFrozenWorkers();
    ReactToPrisoners();
}

void ScriptedPlayer::ReactToHint()
{
    cVornWidget* level = Level();
    if (level && level->tutorialStep && level->tutorialStep->state == TRAIN_SHOWN &&
        level->tutorialStep->waitClick)
        Key(SDLK_SPACE);
}

void ScriptedPlayer::ReactToEnemies()
{
    cMan* hero = FirstMan(UNIT_HERO);
    if (!hero)
        return;
    kiln::vec2 point;
    // Every walking enemy answers to the walking enemy's type. Bandits and succubi take no
    // clicks: aiming at them would only hold up the next enemy and every other click.
    for (cGameObject* enemy : ObjectsOfType(UNIT_ENEMY))
        if (hero->target != enemy && enemy->CanStartWork() == 0 &&
            NearestWorkerDistance(enemy) < kEnemyNear && level_e2e::ClickPoint(enemy, point)) {
            Click(enemy);
            return;
        }
}

void ScriptedPlayer::ReactToFrozenWorkers()
{
    cMan* wife = FirstMan(UNIT_WIFE);
    if (!wife || OnErrand(wife))
        return;
    for (cWorker* w : LevelWorkers())
        if (w->IsFrozen() && Affords(w->GetPrice())) {
            Click(w);
            return;
        }
}

void ScriptedPlayer::ReactToPrisoners()
{
    cMan* wife = FirstMan(UNIT_WIFE);
    if (!wife || OnErrand(wife))
        return;
    for (cGameObject* prison : ObjectsOfType(UNIT_PRISON))
        if (prison->CanStartWork() == 0 && Affords(prison->GetPrice())) {
            Click(prison);
            return;
        }
}

// The goal in turn asks first, so that its clicks come before those of the lasting goals.
void ScriptedPlayer::RunGoals()
{
    const auto& entries = plan_.Entries();
    while (next_ < entries.size()) {
        const Plan::Entry& entry = entries[next_];
        if (entry.lasting) {
            lasting_.push_back(entry.goal);
            ++next_;
            continue;
        }
        if (!entry.goal->Step(*this))
            break;
        ++next_;
    }
    for (const GoalPtr& goal : lasting_)
        goal->Step(*this);
}

bool ScriptedPlayer::Click(cGameObject* object)
{
    return Ask({object, {}, false});
}

bool ScriptedPlayer::ClickAt(cGameObject* object, const kiln::vec2& world)
{
    return Ask({object, world, true});
}

bool ScriptedPlayer::Ask(const Aim& aim)
{
    cVornWidget* level = Level();
    if (!level || !InScene(aim.object))
        return false;
    // The bell on "009" would wake the whole enemy camp.
    if (aim.object->GetObjectType() == UNIT_BELL && level->GetLevelName() == "009")
        return false;
    if (Pending(aim.object))
        return true;
    waiting_.push_back(aim);
    return true;
}

bool ScriptedPlayer::Pending(const cObject* object) const
{
    if (aimed_ == object)
        return true;
    for (const Aim& aim : waiting_)
        if (aim.object == object)
            return true;
    return false;
}

int ScriptedPlayer::PendingClicks() const
{
    return static_cast<int>(waiting_.size()) + (aimed_ != nullptr);
}

int ScriptedPlayer::SpareWorkers() const
{
    return FreeWorkers() - PendingClicks();
}

void ScriptedPlayer::Key(SDL_Keycode key)
{
    screens_e2e::PressKey(key);
}

// One aimed click at a time: the pointer moves onto the object, and the button goes down
// two frames later when the hover has found it; three misses give the click up.
void ScriptedPlayer::StepAim()
{
    if (frame < wakeAt_)
        return;
    if (!aimed_) {
        AimNext();
        return;
    }
    cVornWidget* level = Level();
    if (!InScene(aimed_)) {
        aimed_ = nullptr;
        return;
    }
    if (level->hoveredObject == aimed_) {
        screens_e2e::ClickAt(screens_e2e::WorldOnScreen(point_));
        ++clicks;
        aimed_ = nullptr;
        wakeAt_ = frame + 2;
        return;
    }
    if (++tries_ >= 3) {
        aimed_ = nullptr;
        return;
    }
    screens_e2e::MoveTo(screens_e2e::WorldOnScreen(point_));
    wakeAt_ = frame + 2;
}

void ScriptedPlayer::AimNext()
{
    while (!waiting_.empty()) {
        const Aim aim = waiting_.front();
        waiting_.pop_front();
        cGameObject* next = aim.object;
        if (!InScene(next))
            continue;
        if (aim.atPoint)
            point_ = aim.point;
        else if (!level_e2e::ClickPoint(next, point_))
            point_ = next->GetPosition();
        aimed_ = next;
        tries_ = 0;
        screens_e2e::MoveTo(screens_e2e::WorldOnScreen(point_));
        wakeAt_ = frame + 2;
        return;
    }
}

std::string ScriptedPlayer::Status() const
{
    cVornWidget* level = Level();
    if (!level)
        return "no level";
    std::string out = "goal " + std::to_string(next_) + "/" + std::to_string(plan_.Entries().size());
    if (next_ < plan_.Entries().size())
        out += " (" + plan_.Entries()[next_].goal->Name() + ")";
    char clock[64];
    std::snprintf(clock, sizeof clock, ", at %.1f of %.1f s, stock", level->elapsedTime, level->levelTime);
    out += clock;
    for (int32_t amount : level->stock)
        out += " " + std::to_string(amount);
    out += ", tasks";
    for (const TaskEntry& task : level->taskList.tasks)
        out += " " + task.name + " " + std::to_string(task.current) + "/" + std::to_string(task.target) +
               (task.done ? " done" : "");
    out += ", workers";
    for (cWorker* w : LevelWorkers())
        out += " " + std::to_string(w->state);
    out += ", clicks " + std::to_string(clicks);
    if (!level->gameOverText.empty())
        out += ", game over '" + level->gameOverText + "'";
    return out;
}

} // namespace level_play
