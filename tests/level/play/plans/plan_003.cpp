// Houses for the workers the level asks for, every free hand on the nearest work.
#include "plan.h"
#include "shared_plans.h"

using namespace level_play;

REGISTER_PLAN("003", HousesToTheTop);
