// The ice castle: gold from the nuggets, paid into the castle by as many workers as the gold
// in the stock keeps busy.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("022", [] {
    const auto onCastle = [] {
        const int money = Stock(MONEY);
        return money >= 60 ? 3 : money >= 30 ? 2 : money >= 10 ? 1 : 0;
    };
    return Plan()
        .Beside(Allot({OnFound(
                           "castle", [] { return FindObject("castle_ice0"); }, onCastle),
                       OnResource(MONEY, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
