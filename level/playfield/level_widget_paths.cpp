// Path queries: between objects, from a walker to a cell, a random wander, path lengths and
// the direction sectors of walk sprites. Every search unblocks its end cells while it runs.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "level/playfield/level_widget.h"
#include "scene/base/game_link.h"
#include "scene/objects/man.h"

using kiln::vec2;

namespace
{

constexpr int kWanderTries = 10;
constexpr int kWanderReach = 8;

} // namespace

// Every search of the level passes here. One the grid's regions rule out is answered without
// searching, with cells left as the failing search would leave them: untouched when an end
// cell cannot be entered, emptied otherwise.
bool cLevelWidget::SearchCells(std::vector<GridCell>& cells, const GridCell& start, const GridCell& goal,
                               bool smooth)
{
    gridRegions.Refresh(pathFinder.grid);
    if (!MayFindCells(start, goal)) {
        if (!(EndCellCost(start) < 0.0f) && !(EndCellCost(goal) < 0.0f))
            cells.clear();
        return false;
    }
    const bool startBlocked = IsCellBlockedAt(start);
    const bool goalBlocked = IsCellBlockedAt(goal);
    if (startBlocked)
        SetCellBlockedAt(start, false);
    if (goalBlocked)
        SetCellBlockedAt(goal, false);
    const bool found = pathFinder.grid.FindPath(cells, start, goal);
    if (found && smooth)
        SmoothPath(cells, pathFinder.grid);
    if (startBlocked)
        SetCellBlockedAt(start, true);
    if (goalBlocked)
        SetCellBlockedAt(goal, true);
    return found;
}

void cLevelWidget::CellsToPoints(const std::vector<GridCell>& cells, std::vector<vec2>& points)
{
    for (const GridCell& cell : cells) {
        vec2 centre;
        GetCellCenter(centre, cell);
        points.push_back(centre);
    }
}

bool cLevelWidget::FindPath(std::vector<vec2>& points, cObject* from, cObject* to, bool smooth)
{
    if (!from || !to)
        return false;
    const std::vector<vec2> a = from->GetApproachPoints();
    const std::vector<vec2> b = to->GetApproachPoints();
    if (a.empty() || b.empty())
        return false;
    GridCell start, goal;
    WorldToCell(start, a.front());
    WorldToCell(goal, b.front());
    std::vector<GridCell> cells;
    if (!SearchCells(cells, start, goal, smooth))
        return false;
    CellsToPoints(cells, points);
    return true;
}

bool cLevelWidget::FindPathToCell(std::vector<vec2>& points, cMan* man, int column, int row, bool smooth)
{
    if (!man)
        return false;
    const std::vector<vec2> a = man->GetApproachPoints();
    if (a.empty())
        return false;
    GridCell start;
    WorldToCell(start, a.front());
    std::vector<GridCell> cells;
    if (!SearchCells(cells, start, {column, row}, smooth) || cells.empty())
        return false;
    const size_t first = points.size();
    CellsToPoints(cells, points);
    points[first] = man->GetPosition();
    return true;
}

bool cLevelWidget::FindRandomCellNear(std::vector<vec2>& points, cObject* man)
{
    auto* walker = dynamic_cast<cMan*>(man);
    if (walkableCells.empty() || !walker)
        return false;
    GridCell at;
    GetObjectCell(at, walker);
    for (int i = 0; i < kWanderTries; ++i) {
        const GridCell& c =
            walkableCells[static_cast<size_t>(SceneRandomIndex(static_cast<int>(walkableCells.size())))];
        if (IsCellBlockedAt(c) || c == at ||
            std::abs(static_cast<long>(c.column) - at.column) > kWanderReach ||
            std::abs(static_cast<long>(c.row) - at.row) > kWanderReach || GetCellKindAt(c) < 0)
            continue;
        if (FindPathToCell(points, walker, c.column, c.row, false))
            return true;
    }
    return false;
}

// False only when the search from start to goal must fail, on the regions as last refreshed.
bool cLevelWidget::MayFindCells(const GridCell& start, const GridCell& goal)
{
    // The search enters its goal from a neighbour only at a cost that is a number of 0 or
    // more, with the goal's block lifted.
    if (!(start == goal) && !(EndCellCost(goal) >= 0.0f))
        return false;
    return gridRegions.MayReach(start, goal);
}

// The cost of an end cell as the search sees it, its block lifted.
float cLevelWidget::EndCellCost(const GridCell& cell)
{
    return pathFinder.grid.GetCellCost(cell.column, cell.row, !IsCellBlockedAt(cell));
}

float cLevelWidget::GetPathLength(const std::vector<vec2>& points)
{
    return cLevelServices::GetPathLength(points);
}

cObject* cLevelWidget::FindObject(const std::string& name, int layer)
{
    ObjectList found;
    return FindObjectsByName(found, name, layer) > 0 ? found.front() : nullptr;
}

int cLevelWidget::FindObjectsOfType(ObjectList& out, int type, int layer)
{
    return FindObjectsByType(out, type, layer);
}

bool cLevelWidget::MoveManTo(cMan*, cObject*, int)
{
    return true;
}

int cLevelWidget::GetDirectionIndex(const vec2& direction, int count)
{
    return cLevelServices::GetDirectionIndex(direction, count);
}
