#include "shared_plans.h"

#include "village_goals.h"

namespace level_play
{

Plan HousesToTheTop()
{
    return Plan()
        .Beside(WorkTasks())
        .Beside(KeepAllBusy())
        .Then(BuildAll("house00", kTop))
        .Then(WaitUntil("all tasks done", AllTasksDone));
}

} // namespace level_play

namespace level_play::village
{

namespace
{

// The trees take whoever the gathering before them leaves, up to this many.
constexpr int kOnTrees = 9;

} // namespace

Plan GrowByHouses(int population, const std::vector<Keep>& gathering)
{
    Plan plan;
    plan.Beside(HousesUntil(population));
    for (const Keep& keep : gathering)
        plan.Beside(KeepOn(keep.resource, keep.workers));
    plan.Beside(KeepOn(WOOD, kOnTrees));
    return plan;
}

} // namespace level_play::village
