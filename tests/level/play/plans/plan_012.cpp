// Goblins in the rain: the fields feed the axes, the three houses bring the village to six,
// and the wood piles up to 400 while the hero chases the thieves off.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("012", [] {
    return Plan()
        .Beside(village::HousesUntil(6))
        .Beside(KeepOn(FOOD, 2))
        .Beside(KeepOn(WOOD, 9))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
