// Goblins in the rain: the fields feed the axes, the three houses bring the village to six,
// and the wood piles up to 400 while the hero chases the thieves off.
#include "plan.h"
#include "shared_plans.h"

using namespace level_play;

REGISTER_PLAN("012", [] {
    return village::GrowByHouses(6, {{FOOD, 2}}).Then(WaitUntil("all tasks done", AllTasksDone));
});
