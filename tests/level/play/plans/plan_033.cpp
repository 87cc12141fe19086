// The wizards cross the river: wood for three houses and two upgrades, the near nuggets for
// the upgrades' money, the hero for the wizards.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("033", [] {
    return Plan()
        .Beside(KeepOn(FOOD, 1))
        .Beside(KeepOnWhile(WOOD, 4, [] { return !HousesAt(1); }))
        .Beside(KeepOnWhile(MONEY, 1, [] { return Stock(MONEY) < 80; }))
        .Beside(BuildAll("house00"))
        .Then(BuildAll("house00"))
        .Then(BuildAll("house00", 1))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
