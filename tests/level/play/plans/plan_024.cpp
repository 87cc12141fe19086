// Wheat for the lighthouse keepers: no wife frees the bandits' prisoners here, so every work
// is timed by the bandits' walk along their route: sources are worked only when no bandit
// will pass while the worker is there, and the lighthouse's workers step away while the
// column goes by.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("024", [] {
    return Plan()
        .Beside(CallOffBeforeBandits(3.0f))
        .Beside(Allot({OnObjectClearOfBandits("lighthouse0", 3, 5.0f, [] { return Stock(WOOD) >= 10; }),
                       OnResourceClearOfBandits(FOOD, 1), OnResourceClearOfBandits(WOOD, 2),
                       OnResourceClearOfBandits(MONEY, 99, [] { return Stock(MONEY) < 300; }),
                       OnResourceClearOfBandits(WOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
