// The lighthouse on the bandits' coast.
#include "goals.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("008", [] {
    return Plan()
        .Beside(WorkTasks())
        .Beside(KeepAllBusy())
        .Then(Build("lighthouse0"))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
