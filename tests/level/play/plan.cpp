/*
 * Plans keep their goals in the order added, and makers are stored by level name for FindPlan.
 */
#include "plan.h"

#include <map>

namespace level_play
{

namespace
{

std::map<std::string, PlanMaker>& Registry()
{
    // Built on first use, so registrations from other files' static objects work in any order.
    static std::map<std::string, PlanMaker> plans;
    return plans;
}

} // namespace

Plan& Plan::Then(GoalPtr goal)
{
    entries_.push_back({std::move(goal), false});
    return *this;
}

Plan& Plan::Beside(GoalPtr goal)
{
    entries_.push_back({std::move(goal), true});
    return *this;
}

const PlanMaker* FindPlan(const std::string& level)
{
    const auto found = Registry().find(level);
    return found == Registry().end() ? nullptr : &found->second;
}

PlanRegistration::PlanRegistration(const std::string& level, PlanMaker make)
{
    // A second registration for a level replaces the first.
    Registry()[level] = std::move(make);
}

} // namespace level_play
