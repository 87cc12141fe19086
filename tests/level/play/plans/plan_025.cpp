// The bandit chief and the prison: one worker on wood and one on gold until each has its
// amount, the rest on the fields for the food that the trees and nuggets also cost. The
// prison's price is more mana than the level holds, so every work is timed to the chief's
// walk along his route: a source is worked only when he will not pass while a worker is there.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("025", [] {
    return Plan()
        .Beside(Allot({OnResourceClearOfBandits(WOOD, 1, [] { return Stock(WOOD) < 250; }),
                       OnResourceClearOfBandits(MONEY, 1, [] { return Stock(MONEY) < 250; }),
                       OnResourceClearOfBandits(FOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
