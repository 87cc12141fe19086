// Houses for the workers the level asks for, every free hand on the nearest work.
#include "goals.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("009", [] {
    return Plan()
        .Beside(WorkTasks())
        .Beside(KeepAllBusy())
        .Then(BuildAll("house00", kTop))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
