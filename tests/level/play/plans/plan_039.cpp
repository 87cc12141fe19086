// The emperor's last errand: the fast-workers spell first, wood for the four houses, then
// every hand on the nuggets until the money is in.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("039", [] {
    return Plan()
        .Then(Cast("altar0"))
        .Beside(KeepOn(FOOD, 1))
        .Beside(KeepOnWhile(WOOD, 3, [] { return !HousesAt(0); }))
        .Beside(BuildAll("house00"))
        .Beside(KeepOn(MONEY, 7))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
