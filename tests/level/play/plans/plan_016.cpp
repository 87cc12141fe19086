// Skeletons by night: the nuggets bring the money to 300 while the trees pay for the houses
// that bring the village to seven; the hero meets the skeletons.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("016", [] {
    return Plan()
        .Beside(village::HousesUntil(7))
        .Beside(KeepOn(FOOD, 2))
        .Beside(KeepOn(MONEY, 2))
        .Beside(KeepOn(WOOD, 9))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
