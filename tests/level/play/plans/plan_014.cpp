// A grove beside the home: the five trees pay for the two houses that bring the village to
// seven, and every hand stays on the trees meanwhile.
#include "goals.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("014", [] {
    return Plan()
        .Beside(BuildAll("house00"))
        .Beside(KeepOn(WOOD, 5))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
