// Tomatoes and the gold mill: the fields feed the picks and axes, the trees pay for the five
// houses that bring the village to eight, and the nuggets bring the money to 400.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("018", [] {
    return Plan()
        .Beside(village::HousesUntil(8))
        .Beside(KeepOn(FOOD, 2))
        .Beside(KeepOn(MONEY, 2))
        .Beside(KeepOn(WOOD, 9))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
