#pragma once
// The goal makers the level plans combine.
#include <functional>
#include <string>

#include "goal.h"
#include "level_view.h"

namespace level_play
{

// A building's top level, whatever its tag makes it.
inline constexpr int kTop = 1000;

// Keeps up to `workers` workers on sources of a resource until the stock holds `until` of it.
GoalPtr Gather(int resource, int workers, int until);
// Keeps up to `workers` workers on sources of a resource for good (beside later goals).
GoalPtr KeepOn(int resource, int workers);
// Which objects a goal may send workers to.
using ObjectTest = std::function<bool(cGameObject*)>;
// As KeepOn, sending workers only to the sources that pass the test (looked at every time).
GoalPtr KeepOn(int resource, int workers, ObjectTest allowed);
// Builds the building of a name (or the first of a type string) up to a level (0: built),
// clicking it whenever it can be worked on and the stock pays for it, and sending free
// workers after what the price lacks meanwhile.
GoalPtr Build(const std::string& nameOrKind, int toLevel = 0);
// Every building of a type string built up to a level.
GoalPtr BuildAll(const std::string& kind, int toLevel = 0);
// Every seat of the plant of a name (or type string) filled with a worker, for good.
GoalPtr SeatWorkers(const std::string& plant);
// A barrier (or bridge) of a name worked until it is done, gathering its price first.
GoalPtr Repair(const std::string& name);
// The wife sent to the altar of a name once its price is in the stock; reached when she goes.
GoalPtr Cast(const std::string& altar);
// Reached when the condition holds.
GoalPtr WaitUntil(const std::string& name, std::function<bool()> condition);
// One click on the object of a name (or type string) once it exists and can be worked on.
GoalPtr ClickNamed(const std::string& nameOrKind);
// Every free worker on the nearest source that can be worked, for good.
GoalPtr KeepAllBusy();
// Free workers on the resources of the tasks not done yet, for good.
GoalPtr WorkTasks();
// The workable source or field yielding the resource nearest the home that no worker, mark
// or waiting click has yet, among those `allow` passes; null when there is none.
cGameObject* NextFreeYielding(ScriptedPlayer& player, int resource,
                              const std::function<bool(cGameObject*)>& allow = nullptr);
// A goal of its own: the step is called every half second until it answers true.
GoalPtr Custom(const std::string& name, std::function<bool(ScriptedPlayer&)> step);

} // namespace level_play
