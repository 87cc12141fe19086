// The controller's play input: the cancel click, the task recount, the end of a level and
// the units' game messages.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/gui/ctrl.h"
#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "engine/text/format.h"
#include "framework/game/garden.h"
#include "framework/profile/player_base.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"
#include "level/controller/finish_achievements.h"
#include "level/controller/vorn_widget.h"
#include "level/spells/spell_table.h"
#include "scene/effects/fireworks.h"
#include "scene/effects/weather.h"
#include "units/base/game_messages.h"
#include "units/base/unit_types.h"
#include "units/characters/player_character.h"
#include "units/worker/worker.h"

namespace
{

const char* const kSender = "cVornWidget";
constexpr int kRightButton = 2;
// The position of each name is also its index into stock, so RecountTasks reads the mana task from
// stock[3]. Reordering the names alone would give tasks the wrong amounts.
const char* const kStockTasks[] = {"wood", "food", "money", "mana"};

constexpr int kCharacterStopped = 5;

// The man when he walks toward a target, else null.
cMan* WalkingToTarget(cGameObject* unit)
{
    cMan* man = dynamic_cast<cMan*>(unit);
    // The cast also yields null for a null unit, so CancelOrders can pass wifeUnit and heroUnit
    // without checking them first.
    return man && man->target && man->state == 2 ? man : nullptr;
}

// Tasks of these kinds are counted by CountBuildings, when a units-changed message names their own
// kind.
bool IsBuildingTaskKind(int kind)
{
    return kind == UNIT_BUILD || kind == UNIT_PLANT || kind == UNIT_TOWER || kind == UNIT_TUNNEL_BUILD;
}

int32_t SaturatedAdd(int32_t a, int32_t b)
{
    // The sum is taken in 64 bits so it cannot overflow before the clamp: 2147483600 + 100 gives
    // 2147483700, which is cut to 2147483647 instead of wrapping to a negative number.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void StarBurstAt(const std::string& window, const std::string& control, int count, float spread)
{
    kiln::cCtrl* ctrl = FindControl(window, control);
    Weather* weather = g_Middle ? g_Middle->weather.get() : nullptr;
    // The burst is only decoration, so a control that is not found or a scene without weather
    // skips it quietly.
    if (!ctrl || !weather)
        return;
    const kiln::Rect r = ctrl->GetRect();
    weather->AddStarBurst(count, spread, 0xFFFFFFFFu, kiln::vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

} // namespace

bool cVornWidget::IsListedForRemoval(const cObject* object) const
{
    // Either sign is enough, so an object already queued in removalList counts as gone even while
    // its state says otherwise.
    return object->state == STATE_REMOVED ||
           std::find(removalList.begin(), removalList.end(), object) != removalList.end();
}

// The result is the caller's own list, so a loop over it may change states or call RemoveObject,
// as EndWalkingEnemies does, without disturbing its iteration.
ObjectList cVornWidget::LiveObjectsOfType(int type, int layer)
{
    ObjectList found;
    FindObjectsByType(found, type, layer);
    found.erase(
        std::remove_if(found.begin(), found.end(), [this](cObject* o) { return IsListedForRemoval(o); }),
        found.end());
    return found;
}

void cVornWidget::LoseLevel(const std::string& key)
{
    // The loss shares its closing message with a win, and EndLevel tells them apart by this flag
    // alone. If the tasks are met before the message is handled, the level still ends as a loss.
    gameOver = true;
    gameOverText = Text(key);
    // A reason the locale lacks still ends the level as a loss, under its key.
    if (gameOverText.empty())
        gameOverText = key;
    QueueMessage(WIDMSG_ALL_TASKS_DONE, 0);
}

int cVornWidget::OnPlayInput(int kind, MsgParam param)
{
    // Closing a hint does not use up the input: the same key or click goes on to the rules below.
    // Apart from a worker's delivery, the result is 0 whether or not a rule handled the input.
    CloseHintOnInput(kind, param);
    if (kind == GAMEMSG_WORKER_DELIVERED)
        return OnWorkerDelivered(param);
    OnRulesInput(kind, param);
    return 0;
}

bool cVornWidget::OnRulesInput(int kind, MsgParam param)
{
    switch (kind) {
    case kiln::WI_MOUSE_DOWN:
        if (param == kRightButton)
            CancelOrders();
        return true;
    case WIDMSG_TARGET_CHANGED:
        OnTargetChanged(*FromParam<ManTargetRecord>(param));
        return true;
    case WIDMSG_UNITS_CHANGED:
        RecountTasks(static_cast<int>(param));
        return true;
    case WIDMSG_TASK_DONE:
        OnTaskDone(static_cast<int>(param));
        return true;
    case WIDMSG_ALL_TASKS_DONE:
        EndLevel();
        return true;
    default:
        return OnGameMessage(kind, param);
    }
}

void cVornWidget::CancelOrders()
{
    ClearMarks();
    for (cObject* object : LiveObjectsOfType(UNIT_WORKER, 6)) {
        cMan* worker = static_cast<cMan*>(object);
        // Only a worker still on the way to a target is called back. One who is already working,
        // or is held, keeps his job and his payment.
        if (IsWorkerHeld(worker) || !worker->target || worker->state != WORKER_WALKING)
            continue;
        RefundWorker(worker);
        worker->SetState(WORKER_IDLE);
    }
    // The wife pays back what she carries; the hero carries nothing.
    if (cMan* wife = WalkingToTarget(wifeUnit)) {
        // The refund returns what SendWife stored with SetPayment when the errand began.
        if (cPlayerCharacter* errand = Wife())
            errand->RefundPayment();
        wife->SetState(kCharacterStopped);
    }
    if (cMan* hero = WalkingToTarget(heroUnit))
        hero->SetState(kCharacterStopped);
}

void cVornWidget::OnTargetChanged(const ManTargetRecord& change)
{
    FreeSeatOnLeave(change);
}

void cVornWidget::RecountTasks(int param)
{
    // A param of 0 recounts the workers and the stock but no buildings, because 0 is not a
    // building kind. Stranded workers do not count toward the task, which is why OnPathsOpened
    // asks for a new count after freeing some.
    if (param == 0 || param == UNIT_WORKER)
        if (TaskEntry* task = FindTask(taskList, UNIT_WORKER, "")) {
            int count = 0;
            for (cObject* worker : LiveObjectsOfType(UNIT_WORKER, 6))
                if (worker->state != WORKER_STRANDED)
                    ++count;
            task->current = count;
        }
    if (IsBuildingTaskKind(param))
        if (TaskEntry* task = FindTask(taskList, param, ""))
            task->current = CountBuildings(param, task->name, task->level);
    if (param == 0 || param == kStockChanged)
        for (size_t k = 0; k < std::size(kStockTasks); ++k)
            if (TaskEntry* task = FindTask(taskList, 0, kStockTasks[k]))
                task->current = k < stock.size() ? stock[k] : 0;
    // Several recounts may queue this message before the first is handled. EndLevel returns at
    // once when the level has already ended, so the extra ones change nothing.
    if (UpdateTasks(taskList))
        QueueMessage(WIDMSG_ALL_TASKS_DONE, 0);
    SendMessage("level");
}

int cVornWidget::CountBuildings(int type, const std::string& typeString, int level)
{
    int count = 0;
    for (cObject* object : LiveObjectsOfType(type, -1))
        if (object->GetType() == typeString && GetBuildLevel(object) == level)
            ++count;
    return count;
}

void cVornWidget::OnTaskDone(int index)
{
    kiln::PlaySoundOnce("task_done");
    StarBurstAt("level", kiln::Format("image_task%i", index), 60, 20.0f);
}

void cVornWidget::EndLevel()
{
    if (IsLevelEnded())
        return;
    // Bit 0 is the one IsLevelEnded reads. Setting it before the rest makes a second call return
    // early, and it stops RunLevelRules and the tutorial in TickPlay.
    inputFlags |= 3;
    if (weatherSound) {
        kiln::StopLoopedSound(weatherSound);
        weatherSound = nullptr;
    }
    EndWalkingEnemies();
    ClearMarks();
    // Workers in other states, such as stranded ones, keep their state and their bag. The bag is
    // emptied before the worker starts to rejoice.
    for (cObject* worker : LiveObjectsOfType(UNIT_WORKER, -1))
        if (worker->state == WORKER_WORKING || worker->state == WORKER_WALKING) {
            EmptyWorkerBag(worker);
            worker->SetState(WORKER_REJOICING);
        }
    if (gameOver)
        EndAsGameOver();
    else
        EndAsFinish();
    std::vector<int32_t> finishList;
    GetFinishList(finishList);
}

void cVornWidget::EndAsGameOver()
{
    cPlayerBase* player = CurrentPlayer();
    // Without a player or a progress record nothing is stored, but the game over screen still
    // opens.
    if (LevelProgress* record = player ? player->CurrentLevelProgress() : nullptr) {
        record->RecordLoss();
        player->Save();
    }
    if (kiln::cCtrl* text = FindControl("game_over", "text"))
        text->SetText(gameOverText, 0);
    ShowScreen("game_over", 2);
}

void cVornWidget::EndAsFinish()
{
    const float time = GetElapsedTime();
    const int32_t score = GetScore();
    cPlayerBase* player = CurrentPlayer();
    LevelProgress* record = player ? player->CurrentLevelProgress() : nullptr;
    if (record)
        record->RecordWin(time, score, GetCupGrade());
    // The results window counts from the total before this level, so the score joins the
    // total only once the window has read it.
    ShowScreen("finish", 2);
    if (player) {
        player->totalScore = SaturatedAdd(player->totalScore, score);
        player->Save();
    }
    if (g_Garden)
        for (const std::string& achievement : FinishAchievements(levelName, flags, elapsedTime))
            g_Garden->UnlockAchievement(achievement);
}

bool cVornWidget::OnGameMessage(int code, MsgParam param)
{
    switch (code) {
    case GAMEMSG_PATHS_CLOSED:
        OnPathsClosed();
        return true;
    case GAMEMSG_PATHS_OPENED:
        OnPathsOpened();
        return true;
    case GAMEMSG_SPELL_CAST:
        OnSpellCast(static_cast<int>(param));
        NoteTutorialSpellCast(static_cast<int>(param));
        return true;
    case GAMEMSG_SPELL_ENDED:
        // The param is checked before it is used as a spell kind, as in OnSpellCast, so StopBonus
        // gets known kinds only.
        if (IsSpellKind(static_cast<int>(param)))
            StopBonus(static_cast<int>(param));
        return true;
    case GAMEMSG_ENEMY_KILL_WORKERS:
        // This starts a chain: when the timer runs out, StepKillWorkers takes one worker and
        // starts it again with the same length. StepKillTowers works the same way for towers.
        RestartTimer(killWorkersTimer, 0.5f);
        return true;
    case GAMEMSG_ENEMY_KILL_TOWERS:
        RestartTimer(killTowersTimer, 0.5f);
        return true;
    case GAMEMSG_TIME_WARNING:
        // WarnTime sends 3 when two thirds of the level time have passed and 2 when it is used up;
        // only the first sounds the alarm here.
        if (param == 3) {
            kiln::PlaySoundOnce("alarm");
            StarBurstAt("level", "spin", 30, 5.0f);
        }
        return true;
    default:
        return false;
    }
}

void cVornWidget::OnPathsClosed()
{
    if (mode == SCENE_PLAY) {
        UpdateReachability(2);
        if (!IsEditor()) {
            if (cPlayerCharacter* wife = Wife())
                wife->ReturnHome();
            if (cPlayerCharacter* hero = Hero())
                hero->ReturnHome();
        }
    }
    // Sent in every mode, since workers who became stranded change the worker count.
    QueueMessage(WIDMSG_UNITS_CHANGED, UNIT_WORKER);
}

void cVornWidget::OnPathsOpened()
{
    UpdateReachability(1);
    if (homeBuilding)
        for (cObject* worker : LiveObjectsOfType(UNIT_WORKER, -1)) {
            std::vector<kiln::vec2> path;
            // A worker is freed only if he is stranded and a path to the home building now exists,
            // so opening one barrier may leave others shut in behind another.
            if (!IsWorkerStranded(worker) || !FindPath(path, worker, homeBuilding, true))
                continue;
            worker->SetState(WORKER_REJOICING);
            if (fireworks)
                fireworks->Launch(worker->GetPosition() + kiln::vec2{0.0f, 80.0f}, 30.0f, 3, 0.65f);
            ++freedWorkers;
        }
    QueueMessage(WIDMSG_UNITS_CHANGED, UNIT_WORKER);
}

void cVornWidget::OnSpellCast(int kind)
{
    // An altar whose tag names no spell casts a kind no timer belongs to.
    if (!IsSpellKind(kind)) {
        kiln::LogMessage(kSender, kiln::LOG_WARNING, "Cast of an unknown spell kind %i ignored", kind);
        return;
    }
    // A new cast sets the full duration rather than adding to it: with 3 seconds left of a 10
    // second spell, the timer goes back to 10. StepSpellTimers counts it down and reports the end,
    // which stops the bonus started here.
    spellTimers[kind] = GetSpellDuration(kind);
    StartBonus(kind);
}
