// The succubi's valley: one more house, then the nuggets for the money while the well saves
// mana for the spell that clears the valley of its succubi.
#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("036", [] {
    return Plan()
        .Beside(KeepOn(FOOD, 1))
        .Beside(KeepOnWhile(WOOD, 1, [] { return Population() < 6 && Stock(WOOD) < 40; }))
        .Beside(BuildAll("house00"))
        .Beside(KeepOnWhile(MANA, 1, [] { return Stock(MANA) < 80; }))
        .Beside(KeepOn(MONEY, 6))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
