// Goblins in the gold valley: the two house sites and one upgrade for six workers, then every
// tree cut before the goblins take it.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("029", [] {
    return Plan()
        .Beside(BuildAll("house00"))
        .Beside(Raise("house00", 1, 1))
        .Beside(Allot({OnResource(FOOD, 1), OnResource(WOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
