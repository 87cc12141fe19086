// The bandit chief and the prison: one worker on wood and one on gold until each has its
// amount, the rest on the fields for the food that the trees and nuggets also cost.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("025", [] {
    return Plan()
        .Beside(Allot({OnResource(WOOD, 1, [] { return Stock(WOOD) < 250; }),
                       OnResource(MONEY, 1, [] { return Stock(MONEY) < 250; }), OnResource(FOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
