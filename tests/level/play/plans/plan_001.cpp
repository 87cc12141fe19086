// Towers against the skeletons: both towers first, then the two houses for five workers.
#include "goals.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("001", [] {
    return Plan()
        .Beside(WorkTasks())
        .Beside(KeepAllBusy())
        .Then(BuildAll("tower00"))
        .Then(BuildAll("house00"))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
