// Six stones in the snow: the trees on the near side of the rock pay for the three near
// houses and one upgrade, whose money comes from the near nuggets; the stones stay.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("010", [] {
    return Plan()
        .Beside(village::HousesUntil(7))
        .Beside(KeepOn(MONEY, 1))
        .Beside(KeepOn(WOOD, 9))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
