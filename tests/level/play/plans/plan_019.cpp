// The trader's timber past the enemy tower: the trees out of its reach pay for the houses
// that bring the village to eight and then pile up to 300; under the shield the workers also
// go where the tower aims.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("019", [] {
    return Plan()
        .Beside(village::CastWhen("altar0", [] { return true; }))
        .Beside(village::HousesUntil(8, village::SafeFromTowers()))
        .Beside(KeepOn(FOOD, 2, village::SafeFromTowers()))
        .Beside(KeepOn(MANA, 1))
        .Beside(KeepOn(MONEY, 1, village::SafeFromTowers()))
        .Beside(KeepOn(WOOD, 9, village::SafeFromTowers()))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
