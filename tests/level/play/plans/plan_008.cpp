// The lighthouse on the bandits' coast. Bandits seize a worker at work near their round, so
// every work is timed to their walk: wood for the lighthouse and food for the axes from the
// sources they will not pass while a worker is there, the lighthouse worked only while they
// are away and its workers called off before they come back. The wife frees whoever is
// caught with the well's mana.
#include "goals_b.h"
#include "plan.h"
#include "units/buildings/build.h"

using namespace level_play;

namespace
{

bool LighthousePaid()
{
    cGameObject* lighthouse = FindObject("lighthouse0");
    return lighthouse && lighthouse->GetState() == BUILD_IN_WORK;
}

} // namespace

REGISTER_PLAN("008", [] {
    return Plan()
        .Beside(CallOffBeforeBandits(4.0f))
        .Beside(
            Allot({OnObjectClearOfBandits("lighthouse0", 3, 4.0f,
                                          [] { return LighthousePaid() || Stock(WOOD) >= 250; }),
                   OnResourceClearOfBandits(WOOD, 3, [] { return !LighthousePaid() && Stock(WOOD) < 250; }),
                   OnResourceClearOfBandits(MANA, 1, [] { return Stock(MANA) < 80; }),
                   OnResourceClearOfBandits(FOOD, 99)}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
