// Six stones in the snow: the trees on the near side of the rock pay for the three near
// houses and one upgrade, whose money comes from the near nuggets; the stones stay.
#include "plan.h"
#include "shared_plans.h"

using namespace level_play;

REGISTER_PLAN("010", [] {
    return village::GrowByHouses(7, {{MONEY, 1}}).Then(WaitUntil("all tasks done", AllTasksDone));
});
