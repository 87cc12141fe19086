#include "scene/path/path_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// The four neighbours in the order they are relaxed: up a row, left, right, down a row.
constexpr int kStepColumn[4] = {0, -1, 1, 0};
constexpr int kStepRow[4] = {-1, 0, 0, 1};

} // namespace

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
        cells[i].column = static_cast<int>(i % static_cast<size_t>(columns));
        cells[i].row = static_cast<int>(i / static_cast<size_t>(columns));
    }
    heapPos_.assign(count, -1);
    firstEntry_.assign(count, -1);
    lastEntry_.assign(count, -1);
}

float PathGrid::GetCellCost(int column, int row, bool useDynamic) const
{
    if (!Contains(column, row))
        return -1.0f;
    const int index = Index(column, row);
    if (useDynamic && cells[index].dynamicCost != 0.0f)
        return cells[index].dynamicCost;
    return staticCosts[index];
}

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
        cell.parentColumn = -1;
        cell.parentRow = -1;
    }
    heap_.clear();
    std::fill(heapPos_.begin(), heapPos_.end(), -1);
    std::fill(firstEntry_.begin(), firstEntry_.end(), -1);
    std::fill(lastEntry_.begin(), lastEntry_.end(), -1);
    nextEntry_.clear();
    entryCount_ = 0;
}

bool PathGrid::FindPath(std::vector<GridCell>& out, GridCell start, GridCell goal)
{
    if (GetCellCost(start.column, start.row) < 0.0f || GetCellCost(goal.column, goal.row) < 0.0f)
        return false;
    out.clear();
    ResetSearch();
    const int goalIndex = Index(goal.column, goal.row);
    Push(Index(start.column, start.row));
    while (!heap_.empty()) {
        const int current = PopLeast();
        if (current == goalIndex) {
            cells[current].closed = 1;
            BuildPath(out, current);
            return true;
        }
        const PathCell& cell = cells[current];
        for (int k = 0; k < 4; ++k) {
            const int column = cell.column + kStepColumn[k];
            const int row = cell.row + kStepRow[k];
            if (Contains(column, row))
                Relax(current, Index(column, row), goal);
        }
        cells[current].closed = 1;
    }
    return false;
}

void PathGrid::Relax(int from, int to, GridCell goal)
{
    const float cost = Cost(to);
    if (cost < 0.0f)
        return;
    PathCell& n = cells[to];
    const float g = cost + cells[from].g;
    if ((n.open || n.closed) && g >= n.g)
        return;
    n.parentColumn = cells[from].column;
    n.parentRow = cells[from].row;
    n.g = g;
    n.closed = 0;
    const float dx = static_cast<float>(goal.column - n.column);
    const float dy = static_cast<float>(goal.row - n.row);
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
    if (heapPos_[cell] < 0) {
        firstEntry_[cell] = entry;
        lastEntry_[cell] = entry;
        heap_.push_back(cell);
        heapPos_[cell] = static_cast<int>(heap_.size()) - 1;
    } else {
        nextEntry_[lastEntry_[cell]] = entry;
        lastEntry_[cell] = entry;
    }
    SiftUp(heapPos_[cell]);
}

int PathGrid::PopLeast()
{
    const int cell = heap_.front();
    cells[cell].open = 0;
    const int next = nextEntry_[firstEntry_[cell]];
    if (next >= 0) {
        firstEntry_[cell] = next;
        SiftDown(0);
        return cell;
    }
    heapPos_[cell] = -1;
    firstEntry_[cell] = lastEntry_[cell] = -1;
    const int last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty() && last != cell) {
        Place(0, last);
        SiftDown(0);
    }
    return cell;
}

bool PathGrid::Before(int a, int b) const
{
    if (cells[a].f != cells[b].f)
        return cells[a].f < cells[b].f;
    return firstEntry_[a] < firstEntry_[b];
}

void PathGrid::Place(int at, int cell)
{
    heap_[at] = cell;
    heapPos_[cell] = at;
}

void PathGrid::SiftUp(int at)
{
    const int cell = heap_[at];
    while (at > 0) {
        const int parent = (at - 1) / 2;
        if (!Before(cell, heap_[parent]))
            break;
        Place(at, heap_[parent]);
        at = parent;
    }
    Place(at, cell);
}

void PathGrid::SiftDown(int at)
{
    const int count = static_cast<int>(heap_.size());
    const int cell = heap_[at];
    for (;;) {
        int child = at * 2 + 1;
        if (child >= count)
            break;
        if (child + 1 < count && Before(heap_[child + 1], heap_[child]))
            ++child;
        if (!Before(heap_[child], cell))
            break;
        Place(at, heap_[child]);
        at = child;
    }
    Place(at, cell);
}

float PathGrid::GetLineCost(GridCell a, GridCell b) const
{
    const float costA = GetCellCost(a.column, a.row);
    const float costB = GetCellCost(b.column, b.row);
    if (costA < 0.0f || costB < 0.0f)
        return -1.0f;
    const int dx = b.column - a.column;
    const int dy = b.row - a.row;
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
        if (direct < 0.0f || first < 0.0f || second < 0.0f || direct > first + second)
            break;
        ++skip;
    }
    return skip;
}

} // namespace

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
        path.erase(path.begin() + static_cast<std::ptrdiff_t>(best) + 1,
                   path.begin() + static_cast<std::ptrdiff_t>(best) + 1 + bestSkip);
    }
}
