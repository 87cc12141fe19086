// The lighthouse under the night skeletons: the four house sites and one upgrade first, for
// eight workers, then three of them on the lighthouse while the rest cut the wood it burns.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("021", [] {
    const auto housed = [] { return CountBuilt("house00", 0) >= 4; };
    return Plan()
        .Beside(BuildAll("house00"))
        .Beside(Raise("house00", 1, 1))
        .Beside(Allot({OnObject("lighthouse0", 3, [housed] { return housed() && Stock(WOOD) >= 10; }),
                       OnResource(FOOD, 2), OnResource(WOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
