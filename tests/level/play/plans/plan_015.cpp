// Snow nights by the witch camps: the three wells fill the mana while the trees pay for the
// three houses that bring the village to seven; the wife thaws whoever the witches freeze.
#include "plan.h"
#include "shared_plans.h"

using namespace level_play;

REGISTER_PLAN("015", [] {
    return village::GrowByHouses(7, {{MANA, 3}, {FOOD, 1}}).Then(WaitUntil("all tasks done", AllTasksDone));
});
