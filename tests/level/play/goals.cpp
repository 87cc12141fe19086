/*
 * Supplies the goals that level plans are made of, each a named lambda wrapped by Custom and run
 * again at every Step. A step looks the scene up afresh, returns true if its aim is met, and
 * otherwise asks the player for clicks whose effect a later step sees. Goals that need a price
 * paid go through WorkOrGather, which falls back to StaffShortfall and StaffResource to send free
 * workers after what is lacking. Standing goals, such as KeepOn and KeepAllBusy, return false
 * every time and so are never reached.
 */
#include "goals.h"

#include <algorithm>

#include "framework/screens/task_list.h"
#include "scripted_player.h"
#include "units/base/unit_types.h"
#include "units/buildings/build.h"
#include "units/buildings/plant.h"
#include "units/obstacles/barrier.h"
#include "units/resources/source.h"

namespace level_play
{

namespace
{

// As many workers as are free.
constexpr int kEveryWorker = 1000;

// Adapts a function to the Goal interface. Whatever the function captures lives as long as the
// goal does.
class LambdaGoal : public Goal
{
  public:
    LambdaGoal(std::string name, std::function<bool(ScriptedPlayer&)> step)
        : name_(std::move(name)), step_(std::move(step))
    {
    }
    bool Step(ScriptedPlayer& player) override { return step_(player); }
    std::string Name() const override { return name_; }

  private:
    std::string name_;
    std::function<bool(ScriptedPlayer&)> step_;
};

// Objects a worker can be sent to for a resource: sources and fields that yield it.
std::vector<cGameObject*> YieldingObjects(int resource)
{
    std::vector<cGameObject*> out;
    for (int type : {UNIT_SOURCE, UNIT_FIELD})
        for (cGameObject* o : ObjectsOfType(type))
            if (Yields(o, resource))
                out.push_back(o);
    return out;
}

// Ready for work and payable from the present stock; whether a worker is free is left to the
// callers.
bool Workable(cGameObject* object)
{
    return object->CanStartWork() == 0 && Affords(object->GetPrice());
}

// The workable object of the list nearest the home, not yet ordered or asked for.
cGameObject* NextFree(ScriptedPlayer& player, const std::vector<cGameObject*>& objects,
                      const std::function<bool(cGameObject*)>& allow = nullptr)
{
    // Without a home every distance is 0, and since only a strictly smaller one replaces the best,
    // the first suitable object wins. Ties go to the earlier object in the same way.
    cGameObject* home = FindObject("base00");
    cGameObject* best = nullptr;
    float bestDistance = 1e9f;
    for (cGameObject* o : objects) {
        // Objects already ordered or pending are passed over, so that repeated calls spread the
        // workers instead of asking for the same object twice.
        if (!Workable(o) || Ordered(o) || player.Pending(o) || (allow && !allow(o)))
            continue;
        const float d = home ? (o->GetPosition() - home->GetPosition()).Length() : 0.0f;
        if (d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

// Declared ahead because it and StaffResource call each other; depth ends that recursion.
void StaffShortfall(ScriptedPlayer& player, const ResourceAmounts& price, int depth = 0);

// An object of the resource that only its price keeps from being worked.
cGameObject* Unpaid(const std::vector<cGameObject*>& objects)
{
    // Code 2 is taken as work held up by the price, and code 0 still needs the stock to cover it.
    // Any other code means something else is in the way, and gathering would not help.
    for (cGameObject* o : objects)
        if (o->CanStartWork() == 2 || (o->CanStartWork() == 0 && !Affords(o->GetPrice())))
            return o;
    return nullptr;
}

// Sends free workers to the resource until `workers` are on it, only to allowed sources;
// when the resource's own price (food for an axe) is lacking, after that first.
void StaffResource(ScriptedPlayer& player, int resource, int workers, const ObjectTest& allowed = {},
                   int depth = 0)
{
    // Counts workers on every source and field of the resource, including those that the allowed
    // test would refuse.
    const int on = WorkersOn([resource](cObject* o) {
        auto* g = dynamic_cast<cGameObject*>(o);
        return g && (g->IsObjectType(UNIT_SOURCE) || g->IsObjectType(UNIT_FIELD)) && Yields(g, resource);
    });
    int free = FreeWorkers();
    std::vector<cGameObject*> objects = YieldingObjects(resource);
    // An empty test allows everything. Filtering the list here also keeps the unpaid search below
    // to allowed objects.
    if (allowed)
        std::erase_if(objects, [&allowed](cGameObject* o) { return !allowed(o); });
    // Stops at whichever runs out first: 5 wanted with 2 already there and 1 free gives a single
    // click.
    for (int wanted = workers - on; wanted > 0 && free > 0; --wanted, --free) {
        cGameObject* next = NextFree(player, objects);
        if (!next) {
            // Only the outermost call goes after a missing price. If wood needs food, workers are
            // sent for food at depth 1, and a price that food itself lacks is not followed
            // further.
            if (cGameObject* unpaid = Unpaid(objects); unpaid && depth == 0)
                StaffShortfall(player, unpaid->GetPrice(), depth + 1);
            return;
        }
        player.Click(next);
    }
}

// Free workers sent after every resource the price lacks.
void StaffShortfall(ScriptedPlayer& player, const ResourceAmounts& price, int depth)
{
    // The position in the price is the resource number. A price of 5 and 2 against a stock of 3
    // and 4 sends workers only for resource 0.
    for (size_t i = 0; i < price.size(); ++i)
        if (price[i] > Stock(static_cast<int>(i)))
            StaffResource(player, static_cast<int>(i), kEveryWorker, {}, depth);
}

// Asks for a click on a workable object, or gathers what its price lacks.
void WorkOrGather(ScriptedPlayer& player, cGameObject* object)
{
    // An object already ordered or asked for needs nothing more, so neither a second click nor
    // more gathering follows.
    if (Ordered(object) || player.Pending(object))
        return;
    const int code = object->CanStartWork();
    if (code == 0 && Affords(object->GetPrice())) {
        // Payable but with nobody free, the object just waits for a later step.
        if (FreeWorkers() > 0)
            player.Click(object);
    } else if (code == 0 || code == 2) {
        StaffShortfall(player, object->GetPrice());
    }
}

const char* ResourceName(int resource)
{
    static const char* const names[] = {"wood", "food", "money", "mana"};
    // A number outside the four gets a general word, so a goal's label never reads past the table.
    return resource >= 0 && resource < 4 ? names[resource] : "resource";
}

bool BuiltTo(cGameObject* object, int toLevel)
{
    auto* build = dynamic_cast<cBuild*>(object);
    // The wanted level is capped at what the building can reach: asking for 5 where the maximum is
    // 3 is met at 3. The ready state is required too, so a building still being worked on does not
    // count.
    return build && build->level >= std::min(toLevel, build->maxLevel) && build->state == BUILD_READY;
}

// Clicks the building when it can be worked on next; true once it stands at the level.
bool StepBuilding(ScriptedPlayer& player, cGameObject* object, int toLevel)
{
    // A building that cannot be found leaves the goal open, and the next step looks again.
    if (!object)
        return false;
    if (BuiltTo(object, toLevel))
        return true;
    WorkOrGather(player, object);
    return false;
}

} // namespace

GoalPtr Gather(int resource, int workers, int until)
{
    return Custom(std::string(ResourceName(resource)) + " " + std::to_string(until) + " with " +
                      std::to_string(workers),
                  [resource, workers, until](ScriptedPlayer& player) {
                      // The stock is tested before anyone is sent, so a goal that is already met
                      // costs no clicks.
                      if (Stock(resource) >= until)
                          return true;
                      StaffResource(player, resource, workers);
                      return false;
                  });
}

GoalPtr KeepOn(int resource, int workers)
{
    return Custom(std::to_string(workers) + " on " + ResourceName(resource),
                  [resource, workers](ScriptedPlayer& player) {
                      StaffResource(player, resource, workers);
                      return false;
                  });
}

GoalPtr KeepOn(int resource, int workers, ObjectTest allowed)
{
    // The test is captured by value because the lambda outlives this call.
    return Custom(std::to_string(workers) + " on allowed " + ResourceName(resource),
                  [resource, workers, allowed](ScriptedPlayer& player) {
                      StaffResource(player, resource, workers, allowed);
                      return false;
                  });
}

GoalPtr Build(const std::string& nameOrKind, int toLevel)
{
    return Custom("build " + nameOrKind + " to " + std::to_string(toLevel),
                  [nameOrKind, toLevel](ScriptedPlayer& player) {
                      // Looked up by name at each step, so no object pointer is held between
                      // steps.
                      return StepBuilding(player, FindObject(nameOrKind), toLevel);
                  });
}

GoalPtr BuildAll(const std::string& kind, int toLevel)
{
    return Custom("build every " + kind + " to " + std::to_string(toLevel),
                  [kind, toLevel](ScriptedPlayer& player) {
                      // Every unfinished building gets its turn in the same step, rather than one
                      // after another. With no building of the kind in the scene, nothing clears
                      // the flag and the goal counts as reached.
                      bool all = true;
                      for (cGameObject* o : ObjectsOfType(UNIT_BUILD))
                          if (o->type == kind && !BuiltTo(o, toLevel)) {
                              all = false;
                              StepBuilding(player, o, toLevel);
                          }
                      return all;
                  });
}

GoalPtr Repair(const std::string& name)
{
    return Custom("repair " + name, [name](ScriptedPlayer& player) {
        cGameObject* barrier = FindObject(name);
        if (!barrier)
            return false;
        // Checked before any work is asked for, so a barrier that is already done gets no click.
        if (barrier->GetState() == BARRIER_DONE)
            return true;
        WorkOrGather(player, barrier);
        return false;
    });
}

GoalPtr Cast(const std::string& altar)
{
    return Custom("cast at " + altar, [altar](ScriptedPlayer& player) {
        cGameObject* object = FindObject(altar);
        if (!object)
            return false;
        // The goal is reached as soon as a UNIT_WIFE object has the altar as its target, not when
        // the cast is over.
        for (cGameObject* o : ObjectsOfType(UNIT_WIFE))
            if (auto* wife = dynamic_cast<cMan*>(o); wife && wife->target == object)
                return true;
        // Unlike WorkOrGather, this gathers nothing: it waits until the altar's price is in stock.
        if (!player.Pending(object) && Workable(object))
            player.Click(object);
        return false;
    });
}

GoalPtr WaitUntil(const std::string& name, std::function<bool()> condition)
{
    return Custom("until " + name, [condition](ScriptedPlayer&) { return condition(); });
}

GoalPtr ClickNamed(const std::string& nameOrKind)
{
    return Custom("click " + nameOrKind, [nameOrKind](ScriptedPlayer& player) {
        cGameObject* object = FindObject(nameOrKind);
        // Reached at the first step where Click returns true. The price is not looked at here,
        // only the start code.
        return object && object->CanStartWork() == 0 && player.Click(object);
    });
}

GoalPtr KeepAllBusy()
{
    return Custom("keep all busy", [](ScriptedPlayer& player) {
        std::vector<cGameObject*> all;
        for (int type : {UNIT_SOURCE, UNIT_FIELD})
            for (cGameObject* o : ObjectsOfType(type))
                all.push_back(o);
        // Takes sources and fields of any resource, nearest the home first, until workers or
        // suitable objects run out.
        for (int free = FreeWorkers(); free > 0; --free) {
            cGameObject* next = NextFree(player, all);
            if (!next)
                break;
            player.Click(next);
        }
        return false;
    });
}

GoalPtr SeatWorkers(const std::string& plant)
{
    return Custom("seats of " + plant, [plant](ScriptedPlayer& player) {
        auto* mill = dynamic_cast<cPlant*>(FindObject(plant));
        // A click still pending on the plant holds back the next one, so seats are filled one at a
        // time.
        if (!mill || mill->state != BUILD_READY || player.Pending(mill) || FreeWorkers() <= 0)
            return false;
        for (size_t seat = 0; seat < mill->seats.size(); ++seat)
            if (mill->seats[seat] == SEAT_FREE) {
                const kiln::Rect r = mill->GetSeatRect(static_cast<int>(seat));
                // Aims at the middle of the seat: a rect at (100, 40) sized 20 by 10 gives (110,
                // 45).
                player.ClickAt(mill, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
                break;
            }
        return false;
    });
}

GoalPtr WorkTasks()
{
    return Custom("work the resource tasks", [](ScriptedPlayer& player) {
        cVornWidget* level = Level();
        if (!level)
            return false;
        // The position of a name is passed on as the resource number, so the order must match the
        // one in ResourceName.
        static const char* const names[] = {"wood", "food", "money", "mana"};
        for (const TaskEntry& task : level->taskList.tasks)
            for (int r = 0; r < 4; ++r)
                if (task.kind == 0 && !task.done && task.name == names[r])
                    StaffResource(player, r, kEveryWorker);
        return false;
    });
}

cGameObject* NextFreeYielding(ScriptedPlayer& player, int resource,
                              const std::function<bool(cGameObject*)>& allow)
{
    // Gives code outside this file the same choice the goals use. The result is null when nothing
    // suitable is free, and an empty allow lets every object through.
    return NextFree(player, YieldingObjects(resource), allow);
}

GoalPtr Custom(const std::string& name, std::function<bool(ScriptedPlayer&)> step)
{
    return std::make_shared<LambdaGoal>(name, std::move(step));
}

} // namespace level_play
