#pragma once
// Plans that several levels play alike.
#include <vector>

#include "goals.h"
#include "level_view.h"
#include "plan.h"

namespace level_play
{

// The works the tasks ask for, every free hand on the nearest work, and every house built to
// its top level.
Plan HousesToTheTop();

} // namespace level_play

namespace level_play::village
{

// Up to `workers` kept on the sources of a resource.
struct Keep {
    int resource;
    int workers;
};

// A village that grows by its houses: houses until `population`, each of `gathering` beside
// them in its order, and the trees that pay for the houses last, so they take whoever is
// left. The caller adds what the plan waits for.
Plan GrowByHouses(int population, const std::vector<Keep>& gathering);

} // namespace level_play::village
