/*
 * Passes units' requests on to the scene or its controller and supplies a fallback where either is
 * absent. A UnitLevel keeps two plain pointers, chosen once when it is built, and owns neither. A
 * scene that is not a controller leaves the controller null even while g_LevelController is set.
 * Grid, path and stock additions go through the scene; buildings, timers, counters and flags go
 * through the controller. The do-nothing defaults of cLevelController are here too.
 */
#include "units/base/unit_level.h"

#include <algorithm>

#include "framework/screens/gameplay_scene.h"
#include "scene/base/base_widget.h"
#include "scene/base/game_link.h"
#include "scene/effects/fireworks.h"
#include "scene/objects/game_object.h"

using kiln::vec2;

namespace
{

// What units count while no controller keeps their counters.
UnitCounters& SpareCounters()
{
    // One static set is shared by every caller without a controller, and its counts carry on until
    // the program ends.
    static UnitCounters counters;
    return counters;
}

// Shared in the same way: a flag cleared here stays cleared for later callers.
LevelFlags& SpareFlags()
{
    static LevelFlags flags;
    return flags;
}

} // namespace

bool cLevelController::OpensEditorAfterLoad() const
{
    return false;
}

void cLevelController::EndInGameOver(const std::string&) {}

void cLevelController::FormColumn(int) {}

void cLevelController::AdvanceFollower(cObject*) {}

void cLevelController::JoinColumn(cObject*) {}

cObject* cLevelController::GetNextRoutePoint(cObject*)
{
    return nullptr;
}

// A unit's own scene is its controller; the process-wide one serves objects without a scene.
UnitLevel::UnitLevel(cBaseWidget* scene)
    : scene_(scene), controller_(scene ? dynamic_cast<cLevelController*>(scene) : g_LevelController)
{
}

ResourceAmounts UnitLevel::GetStock() const
{
    if (g_GameplayScene)
        return g_GameplayScene->GetStock();
    // One zero per resource rather than an empty list, so lookups by resource index stay in range.
    return ResourceAmounts(static_cast<size_t>(SceneResourceCount()), 0);
}

void UnitLevel::AddResources(const ResourceAmounts& amounts)
{
    if (scene_)
        scene_->GetLevelServices().AddResources(amounts);
}

cObject* UnitLevel::GetHomeBuilding() const
{
    return controller_ ? controller_->homeBuilding : nullptr;
}

void UnitLevel::SetHomeBuilding(cGameObject* building)
{
    if (controller_)
        controller_->homeBuilding = building;
}

// Returns the address of the controller's pointer, so that reading and setting a plant share one
// mapping of type names. Null means no controller or an unlisted type; a slot that holds null
// means the plant is not there.
cGameObject** UnitLevel::PlantSlot(const std::string& type) const
{
    if (!controller_)
        return nullptr;
    if (type == "mill00")
        return &controller_->millBuilding;
    if (type == "sawmill00")
        return &controller_->sawmillBuilding;
    if (type == "goldmill00")
        return &controller_->goldmillBuilding;
    return nullptr;
}

cObject* UnitLevel::FindPlant(const std::string& type) const
{
    cGameObject** slot = PlantSlot(type);
    return slot ? *slot : nullptr;
}

void UnitLevel::SetPlant(const std::string& type, cGameObject* building)
{
    if (cGameObject** slot = PlantSlot(type))
        *slot = building;
}

cObject* UnitLevel::GetPrison() const
{
    return controller_ ? controller_->prisonBuilding : nullptr;
}

cGameObject* UnitLevel::GetHero() const
{
    return controller_ ? controller_->heroUnit : nullptr;
}

bool UnitLevel::IsNight() const
{
    // The cast gives null for a null scene as well as for one of another class, and both count as
    // day.
    auto* gameplay = dynamic_cast<cGameplayScene*>(scene_);
    return gameplay && gameplay->IsNight();
}

bool UnitLevel::IsListedForRemoval(const cObject* object) const
{
    if (!scene_)
        return false;
    const ObjectList& doomed = scene_->removalList;
    return std::find(doomed.begin(), doomed.end(), object) != doomed.end();
}

float UnitLevel::GetSpellTimer(int kind) const
{
    // Kinds run from 0 to 5. Anything else answers like a spell that is not running, so callers
    // need no range check of their own.
    if (!controller_ || kind < 0 || kind >= kSpellCount)
        return -1.0f;
    return controller_->spellTimers[kind];
}

bool UnitLevel::OpensEditorAfterLoad() const
{
    return controller_ && controller_->OpensEditorAfterLoad();
}

// The reference points into the controller when there is one, so it must not be kept beyond the
// controller's life.
UnitCounters& UnitLevel::Counters()
{
    return controller_ ? controller_->counters : SpareCounters();
}

LevelFlags& UnitLevel::Flags()
{
    return controller_ ? controller_->flags : SpareFlags();
}

void UnitLevel::EndInGameOver(const std::string& text)
{
    if (controller_)
        controller_->EndInGameOver(text);
}

void UnitLevel::CountFinishedBuild()
{
    if (controller_)
        ++controller_->buildsFinished;
}

void UnitLevel::LaunchFireworks(const vec2& point, float spread, int count, float interval)
{
    // Null covers both a missing controller and a scene without rockets.
    if (Fireworks* fireworks = controller_ ? controller_->GetFireworks() : nullptr)
        fireworks->Launch(point, spread, count, interval);
}

bool UnitLevel::FindPathToCell(std::vector<vec2>& points, cMan* walker, const GridCell& cell, bool smooth)
{
    return scene_ && scene_->GetLevelServices().FindPathToCell(points, walker, cell.column, cell.row, smooth);
}

bool UnitLevel::FindPath(std::vector<vec2>& points, cObject* from, cObject* to, bool smooth)
{
    // A missing scene or end object counts as no path, and points is then left as it was.
    return scene_ && from && to && scene_->GetLevelServices().FindPath(points, from, to, smooth);
}

void UnitLevel::FindFreeCellNear(GridCell& out, const GridCell& cell)
{
    // Cleared first, so that without a scene the caller gets a default cell and not its old
    // contents.
    out = GridCell{};
    if (scene_)
        scene_->GetLevelServices().FindFreeCellNear(out, cell);
}

bool UnitLevel::ObjectCoversPoint(cObject* object, const vec2& point)
{
    return scene_ && object && scene_->GetLevelServices().ObjectCoversPoint(object, point);
}

void UnitLevel::GetGridAxes(vec2& axisX, vec2& axisY)
{
    vec2 origin;
    // Set before the call so that the axes hold unit vectors when there is no scene. The origin is
    // dropped, as callers get directions only.
    axisX = {1.0f, 0.0f};
    axisY = {0.0f, 1.0f};
    if (scene_)
        scene_->GetLevelServices().GetGridAxes(origin, axisX, axisY);
}
