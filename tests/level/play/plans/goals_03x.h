#pragma once
// Goals that levels 030 to 039 share: structures paid while they are worked, and staying out
// of reach of the walking enemies nothing beats.
#include <algorithm>
#include <functional>
#include <string>

#include "goals.h"
#include "level_view.h"
#include "scripted_player.h"
#include "units/base/unit_types.h"
#include "units/buildings/build.h"

namespace level_play
{

inline bool Finished(cGameObject* object)
{
    auto* build = dynamic_cast<cBuild*>(object);
    return build && build->level >= 0 && build->state == BUILD_READY;
}

inline int WorkersAt(const cObject* object)
{
    return WorkersOn([object](cObject* o) { return o == object; });
}

// The nearest walking enemy of a type to a point; a large number when there is none.
inline float EnemyDistance(int type, const kiln::vec2& point)
{
    float best = 1e9f;
    for (cGameObject* enemy : ObjectsOfType(type))
        best = std::min(best, (enemy->GetPosition() - point).Length());
    return best;
}

// Keeps up to `workers` on a structure paid while it is worked (lighthouse, ruins, source),
// sending one more only while the stock holds `perWorker` of its resource for each of them;
// reached once it stands.
inline GoalPtr Staff(const std::string& name, int resource, int workers, int perWorker)
{
    return Custom("staff " + name, [=](ScriptedPlayer& player) {
        cGameObject* object = FindObject(name);
        if (!object)
            return false;
        if (Finished(object))
            return true;
        const int on = WorkersAt(object);
        if (on < workers && !player.Pending(object) && FreeWorkers() > 0 &&
            Stock(resource) >= perWorker * (on + 1) && object->CanStartWork() == 0)
            player.Click(object);
        return false;
    });
}

// Keeps up to `workers` on sources of a resource while the condition holds; never reached, so
// it runs beside the later goals.
inline GoalPtr KeepOnWhile(int resource, int workers, std::function<bool()> condition)
{
    GoalPtr keep = KeepOn(resource, workers);
    return Custom(keep->Name() + " while needed", [keep, condition](ScriptedPlayer& player) {
        if (condition())
            keep->Step(player);
        return false;
    });
}

inline int Population()
{
    return static_cast<int>(LevelWorkers().size());
}

// Every house site of the level built (its sites and upgrades up to the level asked).
inline bool HousesAt(int toLevel)
{
    for (cGameObject* o : ObjectsOfType(UNIT_BUILD))
        if (o->type == "house00" && !(Finished(o) && dynamic_cast<cBuild*>(o)->level >= toLevel))
            return false;
    return true;
}

} // namespace level_play
