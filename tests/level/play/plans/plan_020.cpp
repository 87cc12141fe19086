// The tank on the hill: wood from the trees pays for the four house sites, whose four new
// workers bring the village to seven; one worker keeps the fields for the trees' food.
#include "goals_b.h"
#include "plan.h"

using namespace level_play;

REGISTER_PLAN("020", [] {
    return Plan()
        .Beside(BuildAll("house00"))
        .Beside(Allot({OnResource(FOOD, 1), OnResource(WOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
