#pragma once
// Goals the plans of the later levels share: the spare workers of each look shared out among
// claims in the order of the claims, so a building or a structure is staffed before the
// gathering that keeps everyone else busy.
#include <functional>
#include <string>
#include <vector>

#include "goals.h"
#include "level_view.h"
#include "scripted_player.h"

namespace level_play
{

// One claim on the spare workers: how many it wants on its objects now, how many are there,
// and the next object to click for it (null when none can take a worker).
struct Share {
    std::string name;
    std::function<int()> wanted;
    std::function<int()> on;
    std::function<cGameObject*(ScriptedPlayer&)> next;
};

// Up to `workers` on the sources and fields yielding the resource while `when` holds.
Share OnResource(int resource, int workers, std::function<bool()> when = nullptr);
// Up to `workers` on the object of a name while `when` holds.
Share OnObject(const std::string& name, int workers, std::function<bool()> when = nullptr);
// As many as `wanted` answers on the object that `find` answers.
Share OnFound(const std::string& name, std::function<cGameObject*()> find, std::function<int()> wanted);
// Buildings of a type string raised until `count` of them stand at the level; the ones
// furthest along are taken first. Reached when they stand.
GoalPtr Raise(const std::string& kind, int count, int toLevel);
// Seconds until a bandit walking its route comes within `reach` of the point, looked at up to
// `horizon` seconds ahead (the horizon when none comes so near).
float SecondsUntilBandit(const kiln::vec2& point, float reach, float horizon);
// As OnResource, on sources no bandit comes near while a worker walks there and works.
Share OnResourceClearOfBandits(int resource, int workers, std::function<bool()> when = nullptr);
// As OnObject, sent only while no bandit comes near the object for `lead` seconds.
Share OnObjectClearOfBandits(const std::string& name, int workers, float lead,
                             std::function<bool()> when = nullptr);
// Workers at a structure called off (clicked) when a bandit will come near them within `lead`
// seconds: a bandit seizes only a worker at work. Never reached.
GoalPtr CallOffBeforeBandits(float lead);
// The spare workers of every look given to the claims in turn; never reached.
GoalPtr Allot(std::vector<Share> shares);
// Whether the object of a name (or the first of a type string) is finished at a level.
bool BuiltTo(const std::string& nameOrKind, int toLevel);
// How many buildings of a type string stand at a level or above.
int CountBuilt(const std::string& kind, int toLevel);
// Whether a click on the object could start a work now (ready and paid for).
bool WorkableNow(cGameObject* object);

} // namespace level_play
