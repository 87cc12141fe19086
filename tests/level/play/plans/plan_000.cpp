// The first village: wood from the near trees pays for the three houses, whose new workers
// bring the village to six.
#include "goals.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("000", [] {
    return Plan()
        .Beside(KeepAllBusy())
        .Then(BuildAll("house00"))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
