// The gold seam across the brook: the first bridge mended, the second only when the gold
// is still out of reach, then the houses while gold is dug. The near trees hold just the
// wood for one bridge and the three houses.
#include "goals.h"
#include "plan.h"
#include "units/base/unit_types.h"

using namespace level_play;

namespace
{

bool GoldReachable()
{
    for (cGameObject* nugget : ObjectsOfType(UNIT_SOURCE))
        if (nugget->type == "nugget00" && nugget->CanStartWork() != 1)
            return true;
    return false;
}

} // namespace

REGISTER_PLAN("002", [] {
    GoalPtr secondBridge = Repair("bridge1");
    return Plan()
        .Beside(WorkTasks())
        .Then(Repair("bridge0"))
        .Then(Custom(
            "second bridge if the gold is cut off",
            [secondBridge](ScriptedPlayer& player) { return GoldReachable() || secondBridge->Step(player); }))
        .Then(BuildAll("house00"))
        .Beside(KeepAllBusy())
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
