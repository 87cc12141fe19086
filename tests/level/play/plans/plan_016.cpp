// Skeletons by night: the nuggets bring the money to 300 while the trees pay for the houses
// that bring the village to seven; the hero meets the skeletons.
#include "plan.h"
#include "shared_plans.h"

using namespace level_play;

REGISTER_PLAN("016", [] {
    return village::GrowByHouses(7, {{FOOD, 2}, {MONEY, 2}}).Then(WaitUntil("all tasks done", AllTasksDone));
});
