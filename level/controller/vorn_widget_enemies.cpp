// The controller's side of the walking enemies: their factory rows, the column they march
// in along the level's route, and the camps' wait the kill-enemies spell resets.
#include <algorithm>

#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "scene/objects/man.h"
#include "units/enemies/bandit.h"
#include "units/enemies/base_enemy.h"
#include "units/enemies/goblin.h"
#include "units/enemies/way_point.h"

namespace
{

constexpr float kFarAway = 100000.0f;

cObject* TargetOf(cObject* object)
{
    auto* man = dynamic_cast<cMan*>(object);
    return man ? man->target : nullptr;
}

} // namespace

cObject* MakeBaseEnemy(cVornWidget* owner)
{
    return new cBaseEnemy(owner);
}

cObject* MakeGoblin(cVornWidget* owner)
{
    return new cGoblin(owner);
}

cObject* MakeBandit(cVornWidget* owner)
{
    return new cBandit(owner);
}

cObject* MakeWayPoint(cVornWidget* owner)
{
    return new cWayPoint(owner);
}

void cVornWidget::ResetEnemyCamps()
{
    for (cObject* object : LiveObjectsOfType(UNIT_BASE_ENEMY, -1))
        if (auto* camp = dynamic_cast<cBaseEnemy*>(object))
            camp->ResetWait();
}

void cVornWidget::FormColumn(int type)
{
    const ObjectList marchers = LiveObjectsOfType(type, -1);
    if (routePoints.empty() || marchers.empty())
        return;
    for (size_t i = 0; i < marchers.size(); ++i) {
        auto* man = dynamic_cast<cMan*>(marchers[i]);
        if (man)
            MoveManTo(man, i == 0 ? routePoints.front() : marchers[i - 1], 0);
    }
}

void cVornWidget::AdvanceFollower(cObject* unit)
{
    if (!unit)
        return;
    for (cObject* other : LiveObjectsOfType(unit->GetObjectType(), -1)) {
        if (TargetOf(other) != unit)
            continue;
        if (auto* man = dynamic_cast<cMan*>(other))
            MoveManTo(man, TargetOf(unit), 0);
        return;
    }
}

void cVornWidget::JoinColumn(cObject* unit)
{
    auto* man = dynamic_cast<cMan*>(unit);
    if (!man)
        return;
    const ObjectList kind = LiveObjectsOfType(unit->GetObjectType(), -1);
    if (cObject* end = FindColumnEnd(unit, kind))
        MoveManTo(man, end, 0);
    else if (cObject* point = NearestRoutePoint(unit->GetPosition()))
        MoveManTo(man, point, 0);
}

// The end of a column nobody follows yet. A chain that leads to a worker (its head is off
// seizing one) or back to the joiner would make the joiner follow itself or lose the
// route, so such a unit is passed over.
cObject* cVornWidget::FindColumnEnd(cObject* unit, const ObjectList& kind)
{
    const auto followed = [&](cObject* candidate) {
        return std::any_of(kind.begin(), kind.end(), [&](cObject* o) { return TargetOf(o) == candidate; });
    };
    const auto leadsAstray = [&](cObject* candidate) {
        cObject* link = candidate;
        for (size_t steps = 0; link && steps <= kind.size(); ++steps) {
            if (link == unit || link->IsObjectType(UNIT_WORKER))
                return true;
            if (link->GetObjectType() != unit->GetObjectType())
                return false;
            link = TargetOf(link);
        }
        return link != nullptr;
    };
    for (cObject* candidate : kind)
        if (candidate != unit && !followed(candidate) && !leadsAstray(candidate))
            return candidate;
    return nullptr;
}

cObject* cVornWidget::NearestRoutePoint(const kiln::vec2& from)
{
    cObject* best = nullptr;
    float bestDistance = kFarAway;
    for (cObject* point : LiveObjectsOfType(UNIT_WAYPOINT, -1)) {
        const float distance = (point->GetPosition() - from).Length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

cObject* cVornWidget::GetNextRoutePoint(cObject* point)
{
    const auto at = std::find(routePoints.begin(), routePoints.end(), point);
    if (!point || at == routePoints.end())
        return nullptr;
    const auto next = std::next(at);
    return next == routePoints.end() ? routePoints.front() : *next;
}
