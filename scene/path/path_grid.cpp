/*
 * Searches a grid of cell costs for a route with A* over the four side neighbours, and straightens
 * finished routes. FindPath clears the last search, then repeatedly pops the cell with the least f
 * and relaxes its neighbours, which pushes improved cells; BuildPath follows the parents back from
 * the goal. A negative cost blocks a cell, and a non-zero dynamic cost replaces the static one.
 * The heap, heapPos_ and the entry chains must change together, because Push finds a listed cell
 * through them. SmoothPath works on the result, comparing line costs.
 */
#include "scene/path/path_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void PathGrid::Resize(int columns, int rows)
{
    if (columns <= 0 || rows <= 0)
        return;
    heap_.clear();
    width = columns;
    height = rows;
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    staticCosts.assign(count, 0.0f);
    PathCell fresh;
    fresh.value = -1;
    cells.resize(count, fresh);
    for (size_t i = 0; i < count; ++i) {
        // With 10 columns, index 23 is column 3, row 2.
        cells[i].column = static_cast<int>(i % static_cast<size_t>(columns));
        cells[i].row = static_cast<int>(i / static_cast<size_t>(columns));
    }
    heapPos_.assign(count, -1);
    lastEntry_.assign(count, -1);
}

float PathGrid::GetCellCost(int column, int row, bool useDynamic) const
{
    // Outside the grid counts as blocked, so callers need a single sign test for both cases.
    if (!Contains(column, row))
        return -1.0f;
    const int index = Index(column, row);
    if (useDynamic && cells[index].dynamicCost != 0.0f)
        return cells[index].dynamicCost;
    return staticCosts[index];
}

// Has no bounds check: the index must be valid, which FindPath ensures by its edge tests before
// calling Relax.
float PathGrid::Cost(int index) const
{
    const float dynamic = cells[index].dynamicCost;
    return dynamic != 0.0f ? dynamic : staticCosts[index];
}

void PathGrid::ResetSearch()
{
    for (PathCell& cell : cells) {
        cell.g = 0.0f;
        cell.f = 0.0f;
        cell.open = 0;
        cell.closed = 0;
        // A parent of (-1, -1) marks the start, where BuildPath stops.
        cell.parentColumn = -1;
        cell.parentRow = -1;
    }
    heap_.clear();
    std::fill(heapPos_.begin(), heapPos_.end(), -1);
    std::fill(lastEntry_.begin(), lastEntry_.end(), -1);
    nextEntry_.clear();
    entryCount_ = 0;
}

bool PathGrid::FindPath(std::vector<GridCell>& out, GridCell start, GridCell goal)
{
    // Tested before out is cleared: a blocked end leaves the caller's old path in place, while a
    // search that finds no way leaves it empty.
    if (GetCellCost(start.column, start.row) < 0.0f || GetCellCost(goal.column, goal.row) < 0.0f)
        return false;
    out.clear();
    ResetSearch();
    const int goalIndex = Index(goal.column, goal.row);
    Push(Index(start.column, start.row));
    while (!heap_.empty()) {
        const int current = PopLeast();
        // Tested when the goal is popped, not when it is first reached, so a cheaper way found
        // meanwhile can still replace its parent. A start equal to the goal yields a path of one
        // cell.
        if (current == goalIndex) {
            cells[current].closed = 1;
            BuildPath(out, current);
            return true;
        }
        // Up a row, left, right, down a row.
        const int column = cells[current].column, row = cells[current].row;
        if (row > 0)
            Relax(current, current - width, goal);
        if (column > 0)
            Relax(current, current - 1, goal);
        if (column + 1 < width)
            Relax(current, current + 1, goal);
        if (row + 1 < height)
            Relax(current, current + width, goal);
        cells[current].closed = 1;
    }
    return false;
}

void PathGrid::Relax(int from, int to, GridCell goal)
{
    const float cost = Cost(to);
    // A cost that is no number (a damaged grid block) blocks the cell: it would never
    // compare as settled and the search would list it for ever.
    if (!(cost >= 0.0f))
        return;
    PathCell& n = cells[to];
    // A cell's cost is paid on entering it, so the start is free: two steps into cells of cost 2
    // give g = 4.
    const float g = cost + cells[from].g;
    // The flags come first because an unvisited cell has g = 0 from the reset and would look
    // unbeatable. An equal g keeps the earlier parent, and since no g falls below 0 the start
    // never gets a parent.
    if ((n.open || n.closed) && g >= n.g)
        return;
    n.parentColumn = cells[from].column;
    n.parentRow = cells[from].row;
    n.g = g;
    // A closed cell reached more cheaply is opened again, so that the gain passes on to its
    // neighbours.
    n.closed = 0;
    const float dx = static_cast<float>(goal.column - n.column);
    const float dy = static_cast<float>(goal.row - n.row);
    // The estimate is the straight distance in cells. It does not exceed the real remaining cost
    // while each cell costs at least 1, the condition for A* to give a cheapest path.
    n.f = g + std::sqrt(dx * dx + dy * dy);
    Push(to);
}

void PathGrid::BuildPath(std::vector<GridCell>& out, int goal) const
{
    for (int at = goal;;) {
        const PathCell& cell = cells[at];
        out.push_back({cell.column, cell.row});
        if (cell.parentColumn < 0 && cell.parentRow < 0)
            break;
        at = Index(cell.parentColumn, cell.parentRow);
    }
    std::reverse(out.begin(), out.end());
}

// A cell's f only ever falls while it is listed, and its key's entry only moves later when
// the cell leaves the list once, so a push sifts up and a pop sifts down.
void PathGrid::Push(int cell)
{
    cells[cell].open = 1;
    const int entry = entryCount_++;
    nextEntry_.push_back(-1);
    int& at = heapPos_[cell];
    // A cell has at most one heap node. If it is listed already, the new entry is chained behind
    // its last one and the node takes the lower f in place.
    if (at < 0) {
        heap_.push_back({cells[cell].f, entry, cell});
        at = static_cast<int>(heap_.size()) - 1;
    } else {
        nextEntry_[lastEntry_[cell]] = entry;
        heap_[at].f = cells[cell].f;
    }
    lastEntry_[cell] = entry;
    SiftUp(at);
}

// The heap must not be empty. A cell pushed as entries 4 and 9 is popped twice: the first pop
// turns its node into entry 9, the second removes it.
int PathGrid::PopLeast()
{
    HeapNode& top = heap_.front();
    const int cell = top.cell;
    cells[cell].open = 0;
    const int next = nextEntry_[top.entry];
    if (next >= 0) {
        top.entry = next;
        SiftDown(0);
        return cell;
    }
    heapPos_[cell] = -1;
    lastEntry_[cell] = -1;
    // Copied before pop_back, then moved to the root and sifted down; if the popped cell was
    // itself the last node, nothing is left to move.
    const HeapNode last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty() && last.cell != cell) {
        heap_[0] = last;
        heapPos_[last.cell] = 0;
        SiftDown(0);
    }
    return cell;
}

// Shifts larger parents down and writes the node once at the end; heapPos_ follows each shift, or
// Push would update the wrong node.
void PathGrid::SiftUp(int at)
{
    const HeapNode node = heap_[at];
    while (at > 0) {
        const int parent = (at - 1) / 2;
        if (!(node < heap_[parent]))
            break;
        heap_[at] = heap_[parent];
        heapPos_[heap_[at].cell] = at;
        at = parent;
    }
    heap_[at] = node;
    heapPos_[node.cell] = at;
}

void PathGrid::SiftDown(int at)
{
    const int count = static_cast<int>(heap_.size());
    const HeapNode node = heap_[at];
    for (;;) {
        int child = at * 2 + 1;
        if (child >= count)
            break;
        // Takes the smaller child, so that the one moved up is not above its sibling in order.
        if (child + 1 < count && heap_[child + 1] < heap_[child])
            ++child;
        if (!(heap_[child] < node))
            break;
        heap_[at] = heap_[child];
        heapPos_[heap_[at].cell] = at;
        at = child;
    }
    heap_[at] = node;
    heapPos_[node.cell] = at;
}

// Counts the start cell but not the end, so joined lines add up without counting a cell twice.
// Costs 1, 2, 3 in a row give 1 + 2 + 3 - 3 = 3, the same as 1 for the first step plus 2 for the
// second.
float PathGrid::GetLineCost(GridCell a, GridCell b) const
{
    const float costA = GetCellCost(a.column, a.row);
    const float costB = GetCellCost(b.column, b.row);
    if (costA < 0.0f || costB < 0.0f)
        return -1.0f;
    const int dx = b.column - a.column;
    const int dy = b.row - a.row;
    // A diagonal step needs both cells beside it open, so a walker does not cut a blocked corner.
    if (std::abs(dx) == 1 && std::abs(dy) == 1 &&
        (GetCellCost(b.column, a.row) < 0.0f || GetCellCost(a.column, b.row) < 0.0f))
        return -1.0f;
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
        return costA;
    float sum = 0.0f;
    if (dx == 0 || dy == 0) {
        // Summed from the smaller index to the larger, whichever way the line runs.
        const int from = dx == 0 ? std::min(a.row, b.row) : std::min(a.column, b.column);
        const int to = dx == 0 ? std::max(a.row, b.row) : std::max(a.column, b.column);
        for (int i = from; i <= to; ++i) {
            const float cost = dx == 0 ? GetCellCost(a.column, i) : GetCellCost(i, a.row);
            if (cost < 0.0f)
                return -1.0f;
            sum += cost;
        }
        return sum - costB;
    }
    // Along the longer axis, each step takes the dearer of the two cells the line touches.
    const bool alongColumns = std::abs(dx) >= std::abs(dy);
    const int from = alongColumns ? std::min(a.column, b.column) : std::min(a.row, b.row);
    const int to = alongColumns ? std::max(a.column, b.column) : std::max(a.row, b.row);
    for (int i = from; i <= to; ++i) {
        int c0, r0, c1, r1;
        if (alongColumns) {
            // From (0, 0) to (4, 2), column 1 gives y = 0.5, so rows 0 and 1 are both tested;
            // column 2 gives y = 1 and row 1 twice.
            const float y = static_cast<float>(a.row) + static_cast<float>(i - a.column) *
                                                            static_cast<float>(dy) / static_cast<float>(dx);
            c0 = c1 = i;
            r0 = static_cast<int>(y);
            r1 = static_cast<int>(y + 0.5f);
        } else {
            const float x = static_cast<float>(a.column) +
                            static_cast<float>(i - a.row) * static_cast<float>(dx) / static_cast<float>(dy);
            r0 = r1 = i;
            c0 = static_cast<int>(x);
            c1 = static_cast<int>(x + 0.5f);
        }
        const float first = GetCellCost(c0, r0);
        const float second = GetCellCost(c1, r1);
        if (first < 0.0f || second < 0.0f)
            return -1.0f;
        sum += std::max(first, second);
    }
    return sum - costB;
}

namespace
{

// How many points after start the straight line from start can replace.
int CountSkippable(const std::vector<GridCell>& path, size_t start, const PathGrid& grid)
{
    int skip = 0;
    for (size_t j = start + 1; j + 1 < path.size(); ++j) {
        const float direct = grid.GetLineCost(path[start], path[j + 1]);
        const float first = grid.GetLineCost(path[start], path[j]);
        const float second = grid.GetLineCost(path[j], path[j + 1]);
        // Stops at the first point whose removal would block the line or make it dearer. Equal
        // cost passes, so points along a straight run go.
        if (direct < 0.0f || first < 0.0f || second < 0.0f || direct > first + second)
            break;
        ++skip;
    }
    return skip;
}

} // namespace

// Each round removes the longest run found, the earliest on a tie, and scans again because the
// remaining points have new neighbours. A round removes at least one point, so the loop ends; the
// first and last points stay.
void SmoothPath(std::vector<GridCell>& path, const PathGrid& grid)
{
    while (path.size() >= 3) {
        size_t best = 0;
        int bestSkip = 0;
        for (size_t s = 0; s + 3 <= path.size(); ++s) {
            const int skip = CountSkippable(path, s, grid);
            if (skip > bestSkip) {
                bestSkip = skip;
                best = s;
            }
        }
        if (bestSkip == 0)
            return;
        // With best = 2 and bestSkip = 3, points 3, 4 and 5 are erased.
        path.erase(path.begin() + static_cast<std::ptrdiff_t>(best) + 1,
                   path.begin() + static_cast<std::ptrdiff_t>(best) + 1 + bestSkip);
    }
}
