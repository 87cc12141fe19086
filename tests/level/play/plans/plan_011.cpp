// The key altar in the ruins: the stone is cleared first, so that the far nuggets join the
// near ones in bringing the money past 250; the fields feed the ruins' price, paid by
// whoever the fields and the picks do not need. The tree that must stand is never touched.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

REGISTER_PLAN("011", [] {
    return Plan()
        .Beside(Repair("stone_game_over"))
        .Beside(Gather(MONEY, 2, 270))
        .Beside(KeepOn(FOOD, 2))
        .Beside(village::PayWhile("key_altar0", 4, FOOD, 20))
        .Beside(KeepOn(FOOD, 4))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
