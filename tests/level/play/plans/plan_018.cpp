// Tomatoes and the gold mill: the fields feed the picks and axes, the trees pay for the five
// houses that bring the village to eight, and the nuggets bring the money to 400.
#include "plan.h"
#include "shared_plans.h"

using namespace level_play;

REGISTER_PLAN("018", [] {
    return village::GrowByHouses(8, {{FOOD, 2}, {MONEY, 2}}).Then(WaitUntil("all tasks done", AllTasksDone));
});
