/*
 * Answers level queries from one PathGrid, where blocking a cell writes -2 into its dynamicCost
 * and later kind, free-cell and path queries read the grid back. World positions become cells
 * first, the search runs on cells, and the route is turned back into cell centres for the walker.
 * MoveManTo chains all of these, so a cell blocked beforehand changes where a walker is sent. The
 * scene pointer serves the hint labels alone, while the public members let a test set answers and
 * count calls.
 */
#pragma once
// A stand-in for the gameplay scene's services over a small navigation grid of 48-unit
// cells, enough for work objects and walkers to find cells, paths and hints.
#include <cmath>
#include <string>
#include <vector>

#include "scene/base/base_widget.h"
#include "scene/objects/game_object.h"
#include "scene/objects/man.h"
#include "scene/path/path_finder.h"

namespace scene_test
{

class GridLevel : public cLevelServices
{
  public:
    static constexpr float kCell = 48.0f;

    GridLevel(cBaseWidget* scene, int columns, int rows) : scene_(scene)
    {
        finder.grid.Resize(columns, rows);
    }

    PathGrid& Grid() { return finder.grid; }
    // The cell must lie inside the grid, because the pointer is used without the null test that
    // SetCellBlocked makes.
    void Block(int column, int row) { Grid().GetCell(column, row)->dynamicCost = -2.0f; }

    void SetObjectHint(cGameObject* object, const std::string& text, float delay) override
    {
        ++hintCalls;
        const std::string shown = text.empty() ? object->GetHintText() : text;
        scene_->ReleaseLabel(object->hintLabel);
        // Cleared at once, since the return for an empty text would otherwise leave the object
        // pointing at a released label.
        object->hintLabel = nullptr;
        if (shown.empty())
            return;
        object->hintLabel = scene_->AddLabel(shown, object->GetRect());
        // The count starts below zero: a delay of 2 stores -60, and a fraction is cut toward zero.
        object->hintTicks = static_cast<int>(-30.0f * delay);
    }
    int CountWorkersAt(cGameObject*) override { return workers; }
    bool HasResources(const ResourceAmounts&) override { return canPay; }
    kiln::vec2 GetCellSize() override { return {kCell, kCell}; }
    bool GetObjectCellBounds(cObject* object, GridCell& first, GridCell& last) override
    {
        auto* g = dynamic_cast<cGameObject*>(object);
        if (!g || g->footprintWidth < 1 || g->footprintHeight < 1)
            return false;
        GetObjectCell(first, object);
        // Both bounds are inclusive: a 2 by 3 footprint whose first cell is (4, 5) ends at (5, 7).
        // Only the first cell is checked against the grid, so the last may lie past its edge.
        last = {first.column + g->footprintWidth - 1, first.row + g->footprintHeight - 1};
        return first.column >= 0;
    }
    void SetCellBlocked(int column, int row, int flag) override
    {
        if (PathCell* cell = Grid().GetCell(column, row))
            cell->dynamicCost = flag ? -2.0f : 0.0f;
    }
    void GetObjectCell(GridCell& cell, cObject* object) override { WorldToCell(cell, object->GetPosition()); }
    void WorldToCell(GridCell& cell, const kiln::vec2& p) override
    {
        // Floor keeps points left of or above the grid outside it: x = -10 gives -1, where a plain
        // cast would give 0 and pick a real cell.
        const int c = static_cast<int>(std::floor(p.x / kCell)),
                  r = static_cast<int>(std::floor(p.y / kCell));
        cell = Grid().Contains(c, r) ? GridCell{c, r} : GridCell{};
    }
    int GetCellKindAt(const GridCell& cell) override
    {
        const float cost = Grid().GetCellCost(cell.column, cell.row);
        if (!Grid().Contains(cell.column, cell.row))
            return -1;
        return cost < 0.0f ? -2 : 0;
    }
    void GetFreeCellOf(GridCell& out, cObject* object) override
    {
        GridCell at;
        GetObjectCell(at, object);
        out = GridCell{};
        if (GetCellKindAt(at) >= 0) {
            out = at;
            return;
        }
        // Searches square rings outward, so a nearer ring wins. The abs test skips the inside of
        // each square, already tried at smaller radii. Within a ring the lowest row, then the
        // lowest column, comes first. With nothing free up to radius 9, out stays the default
        // cell.
        for (int radius = 1; radius <= 9; ++radius)
            for (int dr = -radius; dr <= radius; ++dr)
                for (int dc = -radius; dc <= radius; ++dc)
                    if ((std::abs(dr) == radius || std::abs(dc) == radius) &&
                        GetCellKindAt({at.column + dc, at.row + dr}) >= 0) {
                        out = {at.column + dc, at.row + dr};
                        return;
                    }
    }
    bool FindPathToCell(std::vector<kiln::vec2>& points, cMan* walker, int column, int row, bool smooth) override
    {
        GridCell start;
        GetObjectCell(start, walker);
        const GridCell goal{column, row};
        if (!Grid().Contains(start.column, start.row) || !Grid().Contains(column, row))
            return false;
        PathCell* s = Grid().GetCell(start.column, start.row);
        PathCell* g = Grid().GetCell(column, row);
        // Both costs are saved before either is cleared, so the right value returns even when
        // start and goal are the same cell.
        const float keepStart = s->dynamicCost, keepGoal = g->dynamicCost;
        // A blocked start or goal must not stop the search, as when a walker stands on an occupied
        // cell. The costs are put back before the result is looked at, so a failed search leaves
        // the grid unchanged too.
        s->dynamicCost = g->dynamicCost = 0.0f;
        std::vector<GridCell> cells;
        const bool found = Grid().FindPath(cells, start, goal);
        s->dynamicCost = keepStart;
        g->dynamicCost = keepGoal;
        if (!found)
            return false;
        if (smooth)
            SmoothPath(cells, Grid());
        points.clear();
        for (const GridCell& c : cells) {
            kiln::vec2 centre;
            GetCellCenter(centre, c);
            points.push_back(centre);
        }
        // The route begins where the walker really stands, not at its cell's centre, which would
        // make it jump.
        points.front() = walker->GetPosition();
        ++paths;
        return true;
    }
    void GetCellCenter(kiln::vec2& point, const GridCell& cell) override
    {
        // Cell (2, 0) gives the point (120, 24).
        point = {(static_cast<float>(cell.column) + 0.5f) * kCell,
                 (static_cast<float>(cell.row) + 0.5f) * kCell};
    }
    bool MoveManTo(cMan* walker, cObject* target, int mode) override
    {
        GridCell goal;
        GetFreeCellOf(goal, target);
        std::vector<kiln::vec2> points;
        // The walker gets no order when there is no free cell or no route.
        if (goal == GridCell{} || !FindPathToCell(points, walker, goal.column, goal.row, true))
            return false;
        walker->MoveAlongPath(points, target, mode);
        return true;
    }

    cPathFinder finder;
    int workers = 0;
    bool canPay = true;
    int hintCalls = 0;
    // Counts successful searches only, unlike hintCalls, which also counts hints that end up
    // empty.
    int paths = 0;

  private:
    cBaseWidget* scene_;
};

} // namespace scene_test
