// Snow nights of witches and succubi: wood and gold side by side until each has its amount;
// the wells keep the mana that frees frozen workers.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("028", [] {
    return Plan()
        .Beside(Allot({OnResource(MANA, 1, [] { return Stock(MANA) < 40; }),
                       OnResource(MONEY, 2, [] { return Stock(MONEY) < 300; }),
                       OnResource(WOOD, 99, [] { return Stock(WOOD) < 300; }),
                       OnResource(MONEY, 99, [] { return Stock(MONEY) < 300; })}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
