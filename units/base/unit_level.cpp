#include "units/base/unit_level.h"

#include <cstdlib>

#include "scene/base/base_widget.h"
#include "scene/base/game_link.h"
#include "scene/objects/man.h"

using kiln::vec2;

namespace
{

// How far, in cells, a free cell is looked for around a blocked one.
constexpr int kFreeCellReach = 9;

cUnitLevel& NoLevel()
{
    static cUnitLevel none;
    return none;
}

} // namespace

ResourceAmounts cUnitLevel::GetStock()
{
    return ResourceAmounts(static_cast<size_t>(SceneResourceCount()), 0);
}

void cUnitLevel::AddResources(const ResourceAmounts&) {}

void cUnitLevel::EndInGameOver(const std::string&) {}

bool cUnitLevel::FindPathToCell(std::vector<vec2>& points, cMan* walker, const GridCell& cell, bool smooth)
{
    cBaseWidget* scene = Scene();
    return scene && scene->GetLevelServices().FindPathToCell(points, walker, cell.column, cell.row, smooth);
}

bool cUnitLevel::FindPath(std::vector<vec2>& points, cMan* walker, cObject* target, bool smooth)
{
    cBaseWidget* scene = Scene();
    if (!scene || !target)
        return false;
    GridCell goal;
    scene->GetLevelServices().GetFreeCellOf(goal, target);
    return goal != GridCell{} && FindPathToCell(points, walker, goal, smooth);
}

// Rings of growing radius, each scanned row by row, so the first hit is among the nearest.
void cUnitLevel::FindFreeCellNear(GridCell& out, const GridCell& cell)
{
    out = GridCell{};
    cBaseWidget* scene = Scene();
    if (!scene)
        return;
    cLevelServices& level = scene->GetLevelServices();
    for (int radius = 0; radius <= kFreeCellReach; ++radius)
        for (int dr = -radius; dr <= radius; ++dr)
            for (int dc = -radius; dc <= radius; ++dc) {
                if (std::abs(dr) != radius && std::abs(dc) != radius)
                    continue;
                const GridCell at{cell.column + dc, cell.row + dr};
                if (level.GetCellKindAt(at) >= 0) {
                    out = at;
                    return;
                }
            }
}

bool cUnitLevel::ObjectCoversPoint(cObject* object, const vec2& point)
{
    cBaseWidget* scene = Scene();
    if (!scene || !object)
        return false;
    cLevelServices& level = scene->GetLevelServices();
    GridCell first, last, at;
    if (!level.GetObjectCellBounds(object, first, last))
        return false;
    level.WorldToCell(at, point);
    return at != GridCell{} && at.column >= first.column && at.column <= last.column && at.row >= first.row &&
           at.row <= last.row;
}

void cUnitLevel::GetGridAxes(vec2& x, vec2& y)
{
    x = {1.0f, 0.0f};
    y = {0.0f, 1.0f};
}

cBaseWidget* cUnitLevel::Scene()
{
    return dynamic_cast<cBaseWidget*>(this);
}

cUnitLevel& UnitLevelOf(cBaseWidget* scene)
{
    auto* level = dynamic_cast<cUnitLevel*>(scene);
    return level ? *level : NoLevel();
}
