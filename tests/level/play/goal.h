#pragma once
// One step of a level plan: looked at every half second of game time until it is reached.
#include <memory>
#include <string>

namespace level_play
{

class ScriptedPlayer;

class Goal
{
  public:
    virtual ~Goal() = default;
    // Looks at the scene and asks the player for clicks; true once the goal is reached.
    virtual bool Step(ScriptedPlayer& player) = 0;
    // What the goal is after, for the log of a run that stops short.
    virtual std::string Name() const = 0;
};

using GoalPtr = std::shared_ptr<Goal>;

} // namespace level_play
