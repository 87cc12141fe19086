// Two bonfires against the witches' nights: the wells for the mana, wood for three houses
// and one upgrade, the hero against the witches.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("035", [] {
    return Plan()
        .Beside(KeepOn(FOOD, 1))
        .Beside(KeepOnWhile(WOOD, 2, [] { return !HousesAt(0) || Stock(WOOD) < 40; }))
        .Beside(KeepOnWhile(MONEY, 1, [] { return Stock(MONEY) < 40; }))
        .Beside(BuildAll("house00"))
        .Beside(KeepOn(MANA, 2))
        .Then(BuildAll("house00"))
        .Then(Build("house00", 1))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
