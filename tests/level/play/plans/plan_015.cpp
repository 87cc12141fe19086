// Snow nights by the witch camps: the three wells fill the mana while the trees pay for the
// three houses that bring the village to seven; the wife thaws whoever the witches freeze.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("015", [] {
    return Plan()
        .Beside(village::HousesUntil(7))
        .Beside(KeepOn(MANA, 3))
        .Beside(KeepOn(FOOD, 1))
        .Beside(KeepOn(WOOD, 9))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
