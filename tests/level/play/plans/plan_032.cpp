// Nights under the enemy altar: three houses, then the wells and the trees until the mana and
// the wood stand together.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("032", [] {
    return Plan()
        .Beside(KeepOn(FOOD, 1))
        .Beside(KeepOnWhile(WOOD, 3, [] { return Stock(WOOD) < 200 || !HousesAt(0); }))
        .Beside(BuildAll("house00"))
        .Beside(KeepOnWhile(MANA, 3, [] { return Stock(MANA) < 400; }))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
