#include "level/playfield/grid_regions.h"

#include <cstdlib>

namespace
{

// The search relaxes a cell only when its cost is a number of 0 or more.
bool Passable(float cost)
{
    return cost >= 0.0f;
}

} // namespace

void GridRegions::Refresh(const PathGrid& grid)
{
    const size_t count = grid.cells.size();
    bool changed = grid.width != width_ || grid.height != height_ || open_.size() != count;
    if (changed) {
        width_ = grid.width;
        height_ = grid.height;
        open_.assign(count, 0);
    }
    for (size_t i = 0; i < count; ++i) {
        const float dynamic = grid.cells[i].dynamicCost;
        const float cost =
            dynamic != 0.0f ? dynamic : (i < grid.staticCosts.size() ? grid.staticCosts[i] : -1.0f);
        const uint8_t open = Passable(cost) ? 1 : 0;
        if (open_[i] != open) {
            open_[i] = open;
            changed = true;
        }
    }
    if (changed)
        Label();
}

// A flood fill per region, with an explicit stack so a large region cannot overflow the call
// stack.
void GridRegions::Label()
{
    labels_.assign(open_.size(), -1);
    if (width_ <= 0)
        return;
    std::vector<int> stack;
    int next = 0;
    for (size_t seed = 0; seed < open_.size(); ++seed) {
        if (!open_[seed] || labels_[seed] >= 0)
            continue;
        labels_[seed] = next;
        stack.push_back(static_cast<int>(seed));
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int column = at % width_, row = at / width_;
            const int around[4][2] = {
                {column, row - 1}, {column - 1, row}, {column + 1, row}, {column, row + 1}};
            for (const auto& n : around) {
                if (!Open(n[0], n[1]))
                    continue;
                const int index = n[1] * width_ + n[0];
                if (labels_[index] < 0) {
                    labels_[index] = next;
                    stack.push_back(index);
                }
            }
        }
        ++next;
    }
}

bool GridRegions::Open(int column, int row) const
{
    if (column < 0 || row < 0 || column >= width_ || row >= height_)
        return false;
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column);
    return index < open_.size() && open_[index] != 0;
}

int GridRegions::LabelAt(int column, int row) const
{
    return Open(column, row) ? labels_[static_cast<size_t>(row * width_ + column)] : -1;
}

// The search opens both end cells, so the way leads from an open neighbour of the start (or
// the start's own region) to an open neighbour of the goal (or the goal's own region).
bool GridRegions::MayReach(GridCell start, GridCell goal) const
{
    if (labels_.size() != open_.size() || !Inside(start) || !Inside(goal))
        return true;
    if (std::abs(start.column - goal.column) + std::abs(start.row - goal.row) <= 1)
        return true;
    const std::array<int, 5> from = LabelsAround(start);
    const std::array<int, 5> to = LabelsAround(goal);
    for (int a : from)
        for (int b : to)
            if (a >= 0 && a == b)
                return true;
    return false;
}

bool GridRegions::Inside(GridCell cell) const
{
    return cell.column >= 0 && cell.row >= 0 && cell.column < width_ && cell.row < height_;
}

std::array<int, 5> GridRegions::LabelsAround(GridCell cell) const
{
    return {LabelAt(cell.column, cell.row), LabelAt(cell.column, cell.row - 1),
            LabelAt(cell.column - 1, cell.row), LabelAt(cell.column + 1, cell.row),
            LabelAt(cell.column, cell.row + 1)};
}
