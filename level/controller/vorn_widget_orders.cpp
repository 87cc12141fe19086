// Player orders: a click becomes a mark, a job cancel or an errand of the wife or the hero;
// each tick the dispatcher gives every mark the nearest free worker.
#include <string>
#include <vector>

#include "engine/sound/sound.h"
#include "engine/text/format.h"
#include "framework/game/middle.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "level/controller/vorn_widget.h"
#include "scene/base/level_stream.h"
#include "scene/objects/man.h"
#include "units/base/unit_types.h"
#include "units/characters/player_character.h"

namespace
{

constexpr float kRefusalSeconds = 4.0f;
// The starting bound for the nearest worker search: a path must be shorter than this to be chosen.
constexpr float kNoChoice = 10000.0f;

// The sign matters to ValidateOrder: any code but zero refuses a click, while a negative one can
// leave an existing mark waiting for the dispatcher.
enum CanStartWorkCode : int {
    WORK_CAN_START = 0,
    WORK_NO_PATH = 1,
    WORK_NO_STOCK = 2,
    WORK_NO_HERO = 6,
    WORK_ENOUGH_WORKERS = -2,
};

// The low bit of the game's next random state picks one of two voices.
int NextVoice()
{
    return g_Middle ? g_Middle->RandomIndex(2) : 0;
}

bool IsAllZero(const ResourceAmounts& amounts)
{
    return IsZeroResourceAmounts(amounts);
}

} // namespace

int cVornWidget::OnObjectClick(cObject* object)
{
    if (!object || !object->IsObjectType(OBJTYPE_GAME_OBJECT))
        return 0;
    cGameObject* target = static_cast<cGameObject*>(object);
    // A click on a worker who is not frozen cancels his job. A frozen one falls through to the
    // order code below, where the wife is sent to him.
    if (target->IsObjectType(UNIT_WORKER) && !IsWorkerFrozen(target)) {
        CancelWorkerJob(target);
        return 0;
    }
    if (target->IsObjectType(UNIT_BELL)) {
        RingBell(target);
        return 0;
    }
    kiln::vec2 cursor;
    GetCursorWorldPos(cursor);
    const int part = target->HitTest(cursor);
    // Parts from 2 up are first offered to the object itself. If it does not take the click, the
    // part number becomes the mode of the order.
    if (part >= 2 && ClickPart(target, part))
        return 0;
    if (!ValidateOrder(target, part, true))
        return 1;
    if (target->IsObjectType(UNIT_ENEMY))
        SendHero(target);
    else if (target->IsObjectType(UNIT_ALTAR) || target->IsObjectType(UNIT_PRISON) ||
             target->IsObjectType(UNIT_WORKER))
        SendWife(target);
    else
        AddMark(target, part);
    return 0;
}

void cVornWidget::SendHero(cGameObject* enemy)
{
    cMan* hero = dynamic_cast<cMan*>(heroUnit);
    if (!hero)
        return;
    MoveManTo(hero, enemy, 0);
    kiln::PlaySoundOnce(kiln::Format("hero_out%i", NextVoice()));
    kiln::PlaySoundOnce("worker_out");
}

void cVornWidget::SendWife(cGameObject* object)
{
    cMan* wife = dynamic_cast<cMan*>(wifeUnit);
    cPlayerCharacter* errand = Wife();
    if (!wife || !errand)
        return;
    const ResourceAmounts price = object->GetPrice();
    if (!HasResources(price)) {
        SetObjectHint(object, FormatRefusal(price, stock), 0.0f);
        return;
    }
    // An errand whose walk does not start costs nothing.
    if (!MoveManTo(wife, object, 0))
        return;
    SpendResources(price);
    // The wife remembers the price so that CancelOrders can pay it back while she is still
    // walking.
    errand->SetPayment(price);
    kiln::PlaySoundOnce(kiln::Format("wife_out%i", NextVoice()));
}

bool cVornWidget::ValidateOrder(cGameObject* object, int mode, bool byClick)
{
    if (mode >= 2 && object->IsObjectType(UNIT_PLANT))
        return true;
    int code = object->CanStartWork();
    if (!byClick && code < 0) {
        if (code != WORK_ENOUGH_WORKERS)
            return true;
        // Having enough workers drops a mark only when the object is past state 0, nobody is
        // heading for it and its price cannot be paid. With a price of 5 wood and a stock of 3,
        // the code becomes WORK_NO_STOCK and the player sees the shortage.
        if (object->state == 0 || HasWorkerHeadingFor(object))
            return true;
        const ResourceAmounts price = object->GetPrice();
        if (IsAllZero(price) || HasResources(price))
            return true;
        code = WORK_NO_STOCK;
    }
    // This also runs when the order is accepted; WORK_CAN_START leaves the text empty, so no hint
    // appears.
    ShowRefusal(object, code);
    return code == WORK_CAN_START;
}

void cVornWidget::ShowRefusal(cGameObject* object, int code)
{
    std::string text;
    if (code == WORK_NO_PATH)
        text = Text("PathIsBlocked");
    else if (code == WORK_NO_STOCK)
        text = FormatRefusal(object->GetPrice(), stock);
    else if (code == WORK_NO_HERO)
        text = Text("NoHero");
    if (!text.empty())
        SetObjectHint(object, text, kRefusalSeconds);
}

bool cVornWidget::HasWorkerHeadingFor(cGameObject* object)
{
    for (cObject* worker : LiveObjectsOfType(UNIT_WORKER, 6))
        if (static_cast<cMan*>(worker)->target == object)
            return true;
    return false;
}

void cVornWidget::DispatchWorkers()
{
    if (marks.empty())
        return;
    std::vector<cMan*> candidates;
    for (cObject* worker : LiveObjectsOfType(UNIT_WORKER, -1))
        if (IsWorkerFreeForJob(worker))
            candidates.push_back(static_cast<cMan*>(worker));
    // Marks are served in list order, each taking the nearest worker still free, so an earlier
    // mark can take a worker who stands closer to a later one.
    for (auto mark = marks.begin(); mark != marks.end() && !candidates.empty();) {
        if (mark->man || IsListedForRemoval(mark->object)) {
            ++mark;
            continue;
        }
        if (!ValidateOrder(mark->object, mark->mode, false)) {
            // Modes 0 and 1 give back their count on the object when the mark goes; modes from 2
            // up have none to return here.
            if (mark->mode <= 1)
                mark->object->DecCounter();
            mark = marks.erase(mark);
            continue;
        }
        const auto chosen = NearestCandidate(candidates, mark->object);
        // A worker leaves the candidates only once his walk has started, so one tick cannot send
        // him to two marks. If the start fails, he stays available for the marks after this one.
        if (chosen != candidates.end() && SendWorker(*chosen, *mark))
            candidates.erase(chosen);
        ++mark;
    }
}

std::vector<cMan*>::iterator cVornWidget::NearestCandidate(std::vector<cMan*>& candidates,
                                                           cGameObject* object)
{
    float best = kNoChoice;
    auto choice = candidates.end();
    std::vector<kiln::vec2> path;
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        path.clear();
        if (!FindPath(path, *it, object, true))
            continue;
        const float length = GetPathLength(path);
        // The strict comparison keeps the earlier worker on a tie: lengths 320, 150 and 150 choose
        // the second. If no path is found, the end iterator is returned and the mark waits.
        if (length < best) {
            best = length;
            choice = it;
        }
    }
    return choice;
}

bool cVornWidget::SendWorker(cMan* worker, OrderMark& mark)
{
    cGameObject* object = mark.object;
    // Spend only for a walk that starts: a worker who cannot set out carries no payment
    // and the mark waits for the next one.
    if (!MoveManTo(worker, object, mark.mode))
        return false;
    if (mark.mode == 1) {
        // The payment starts at zero and takes the price only if it was really spent, so a later
        // refund cannot return more than was paid. An object in state 0 costs nothing at this
        // point.
        ResourceAmounts paid = NewResourceAmounts();
        if (object->state != 0) {
            const ResourceAmounts price = object->GetPrice();
            if (SpendResources(price))
                paid = price;
        }
        SetWorkerPayment(worker, paid);
    }
    kiln::PlaySoundOnce("worker_out");
    // A mark with a man is skipped by DispatchWorkers, which keeps a second worker from being sent
    // for it.
    mark.man = worker;
    return true;
}
