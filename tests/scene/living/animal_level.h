#pragma once
// The gameplay scene's services for the living-scene tests: the grid stand-in with the
// animals' random-cell search (a free cell at most 8 cells away in each axis).
#include <vector>

#include "scene/base/game_link.h"
#include "scene/support/grid_level.h"

namespace living_test
{

class AnimalLevel : public scene_test::GridLevel
{
  public:
    using GridLevel::GridLevel;

    bool FindRandomCellNear(std::vector<kiln::vec2>& points, cObject* animal) override
    {
        ++searches;
        auto* walker = dynamic_cast<cMan*>(animal);
        GridCell at;
        GetObjectCell(at, animal);
        if (!walker || !Grid().Contains(at.column, at.row))
            return false;
        std::vector<GridCell> free;
        for (int dr = -8; dr <= 8; ++dr)
            for (int dc = -8; dc <= 8; ++dc)
                if ((dr || dc) && GetCellKindAt({at.column + dc, at.row + dr}) >= 0)
                    free.push_back({at.column + dc, at.row + dr});
        if (free.empty())
            return false;
        const GridCell goal = free[static_cast<size_t>(SceneRandomIndex(static_cast<int>(free.size())))];
        return FindPathToCell(points, walker, goal.column, goal.row, true);
    }

    int searches = 0;
};

} // namespace living_test
