// The wizards' procession: the four house sites and their upgrades for nine workers, the wood
// from the trees and the upgrades' gold from the nuggets.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("026", [] {
    return Plan()
        .Beside(BuildAll("house00"))
        .Beside(Raise("house00", 2, 1))
        .Beside(Allot({OnResource(FOOD, 1), OnResource(MONEY, 1, [] { return CountBuilt("house00", 1) < 2; }),
                       OnResource(WOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
