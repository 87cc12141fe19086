// Nine workers and the lighthouse: every tree counts, first for the six houses, then for the
// lighthouse, which takes what the cutters bring in.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("038", [] {
    return Plan()
        .Beside(KeepOn(WOOD, 9))
        .Then(BuildAll("house00"))
        .Beside(Staff("lighthouse0", WOOD, 3, 8))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
