// The great forest: the sawmill first, with a worker in each of its seats so that every
// load of wood counts more, the three houses and one upgrade for the seventh worker, the
// sawmill raised with the nugget's gold, and every hand on the trees.
#include "goals.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("007", [] {
    return Plan()
        .Beside(WorkTasks())
        .Then(Build("sawmill0"))
        .Beside(SeatWorkers("sawmill0"))
        .Then(BuildAll("house00"))
        .Then(Build("house00", 1))
        .Then(Build("sawmill0", 2))
        .Beside(KeepAllBusy())
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
