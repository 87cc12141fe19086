// Three advisor towers: the gold of the nuggets paid into the tower the advisor chose, which
// ends the level when it stands.
#include <string>

#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("023", [] {
    const auto chosen = [] {
        cVornWidget* level = Level();
        return level ? FindObject("tower_advisor" + std::to_string(level->advisorChoice)) : nullptr;
    };
    return Plan()
        .Beside(Allot({OnFound("chosen tower", chosen, [] { return Stock(MONEY) >= 1 ? 3 : 0; }),
                       OnResource(FOOD, 1, [] { return Stock(FOOD) < 30; }), OnResource(MONEY, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
