// The source of the water of life: the two houses first, then the nuggets pay for the source,
// the fields for the nuggets, and the wells for the mana.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("034", [] {
    return Plan()
        .Beside(BuildAll("house00"))
        .Beside(KeepOn(FOOD, 2))
        .Beside(KeepOn(MONEY, 4))
        .Beside(Staff("source0", MONEY, 5, 4))
        .Beside(KeepOnWhile(MANA, 2, [] { return Stock(MANA) < 400; }))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
