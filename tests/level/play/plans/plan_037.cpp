// The mill in the snow: wood for the three houses, the fields and nuggets for the money, the
// hero against the witch.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("037", [] {
    return Plan()
        .Beside(KeepOn(FOOD, 2))
        .Beside(KeepOnWhile(WOOD, 2, [] { return !HousesAt(0); }))
        .Beside(BuildAll("house00"))
        .Beside(KeepOn(MONEY, 6))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
