// A night in the logged woods: the logs that hold the enemies back stay; the three house sites
// and one upgrade make seven workers, the wells give the mana and the fields the food.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("027", [] {
    const auto housed = [] { return CountBuilt("house00", 0) >= 3 && CountBuilt("house00", 1) >= 1; };
    return Plan()
        .Beside(BuildAll("house00"))
        .Beside(Raise("house00", 1, 1))
        .Beside(Allot({OnResource(WOOD, 2, [housed] { return !housed(); }),
                       OnResource(MONEY, 1, [] { return CountBuilt("house00", 1) < 1 && Stock(MONEY) < 40; }),
                       OnResource(MANA, 2, [] { return Stock(MANA) < 200; }), OnResource(FOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
