// Six houses while the succubi come: the wood pays for every site and then piles up to 250;
// the altar's spell ends the succubi once one of them has a worker in her spell.
#include "plan.h"
#include "village_goals.h"

using namespace level_play;

namespace
{

// A worker charmed or in love, or a succubus close to one.
bool SuccubusAtWork()
{
    for (cWorker* w : LevelWorkers())
        if (w->inLove || w->GetState() == WORKER_CHARMED)
            return true;
    for (cGameObject* s : ObjectsOfType(UNIT_SUCCUB))
        if (NearestWorkerDistance(s) < 120.0f)
            return true;
    return false;
}

} // namespace

REGISTER_PLAN("013", [] {
    return Plan()
        .Beside(village::CastWhen("altar0", SuccubusAtWork))
        .Beside(BuildAll("house00"))
        .Beside(KeepOn(FOOD, 2))
        .Beside(KeepOn(MANA, 1))
        .Beside(KeepOn(WOOD, 12))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
