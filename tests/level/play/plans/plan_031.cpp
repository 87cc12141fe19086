// The lighthouse in the rain: the trees around the village pay for it, the two fields for the
// trees, and three workers at a time carry the wood up as soon as some is in.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("031", [] {
    return Plan()
        .Beside(KeepOn(FOOD, 1))
        .Beside(KeepOn(WOOD, 2))
        .Beside(Staff("lighthouse0", WOOD, 3, 8))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
