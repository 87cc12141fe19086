// Gold under the enemy towers: the nuggets out of their reach first, the two houses for more
// hands, and the shield from the well's mana for the nuggets under the guns.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("017", [] {
    return Plan()
        .Beside(village::CastWhen("altar0", [] { return true; }))
        .Beside(village::HousesUntil(8))
        .Beside(KeepOn(MANA, 1))
        .Beside(KeepOn(WOOD, 2, village::SafeFromTowers()))
        .Beside(KeepOn(MONEY, 8, village::SafeFromTowers(0.0f)))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
