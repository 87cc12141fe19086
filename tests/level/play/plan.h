#pragma once
// A level's plan: goals run one after the other, some of them lasting beside the later ones,
// and the registry through which each plan file adds its level's plan.
#include <functional>
#include <string>
#include <vector>

#include "goal.h"

namespace level_play
{

class Plan
{
  public:
    struct Entry {
        GoalPtr goal;
        // Started in its turn and looked at until the end, while the next goals go on.
        bool lasting = false;
    };

    // A goal reached before the next one starts.
    Plan& Then(GoalPtr goal);
    // A goal that starts in its turn and keeps running beside every later one.
    Plan& Beside(GoalPtr goal);

    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

using PlanMaker = std::function<Plan()>;

// The plan maker of a level name; null when no plan file registered one.
const PlanMaker* FindPlan(const std::string& level);

// Adds a plan maker under a level name while the program starts.
struct PlanRegistration {
    PlanRegistration(const std::string& level, PlanMaker make);
};

} // namespace level_play

// In a plan file: REGISTER_PLAN("013", [] { return level_play::Plan().Then(...); });
#define REGISTER_PLAN(level, ...)                                                                            \
    namespace                                                                                                \
    {                                                                                                        \
    const level_play::PlanRegistration registeredPlan{level, __VA_ARGS__};                                   \
    }
