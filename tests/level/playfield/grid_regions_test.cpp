#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "level/playfield/grid_regions.h"
#include "scene/path/path_grid.h"

namespace
{

constexpr float kBlocked = -2.0f;

// A small generator of its own, so the grids are the same on every run.
struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Walkable, slow, wall, a cost that is no number, a denormal cost, and blocked cells.
void FillDamaged(PathGrid& grid, Lcg& random)
{
    const float costs[] = {0.0f, 0.7f, 10.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e-39f};
    for (int row = 0; row < grid.height; ++row)
        for (int column = 0; column < grid.width; ++column) {
            // Half the cells plainly walkable, the rest spread over the six costs.
            const uint32_t pick = random.Next() % 12;
            grid.StaticCost(column, row) = costs[pick < 6 ? 0 : pick - 6];
            grid.GetCell(column, row)->dynamicCost = random.Next() % 7 == 0 ? kBlocked : 0.0f;
        }
}

// The search as the level widget runs it: blocked end cells are opened for the search.
bool SearchWithEndsOpened(PathGrid& grid, GridCell start, GridCell goal)
{
    PathCell* a = grid.GetCell(start.column, start.row);
    PathCell* b = grid.GetCell(goal.column, goal.row);
    const float keepA = a ? a->dynamicCost : 0.0f, keepB = b ? b->dynamicCost : 0.0f;
    if (a && a->dynamicCost == kBlocked)
        a->dynamicCost = 0.0f;
    if (b && b->dynamicCost == kBlocked)
        b->dynamicCost = 0.0f;
    std::vector<GridCell> cells;
    const bool found = grid.FindPath(cells, start, goal);
    if (a)
        a->dynamicCost = keepA;
    if (b)
        b->dynamicCost = keepB;
    return found;
}

// Every pair of cells of damaged grids: a search the regions rule out never succeeds, and
// between cells that are open the regions answer exactly as the search does.
TEST(GridRegions, NeverRuleOutAPathTheSearchFindsOnDamagedGrids)
{
    Lcg random{7};
    int ruledOut = 0;
    for (int round = 0; round < 6; ++round) {
        PathGrid grid;
        grid.Resize(9 + round, 7);
        FillDamaged(grid, random);
        GridRegions regions;
        regions.Refresh(grid);
        for (int s = 0; s < grid.width * grid.height; ++s)
            for (int g = 0; g < grid.width * grid.height; ++g) {
                const GridCell start{s % grid.width, s / grid.width};
                const GridCell goal{g % grid.width, g / grid.width};
                const bool may = regions.MayReach(start, goal);
                const bool found = SearchWithEndsOpened(grid, start, goal);
                ASSERT_TRUE(may || !found) << "round " << round << " from " << s << " to " << g;
                const bool bothOpen = grid.GetCellCost(start.column, start.row) >= 0.0f &&
                                      grid.GetCellCost(goal.column, goal.row) >= 0.0f;
                if (bothOpen) {
                    ASSERT_EQ(may, found) << "round " << round << " from " << s << " to " << g;
                }
                ruledOut += !may;
            }
    }
    EXPECT_GT(ruledOut, 0) << "the grids have walled-off cells";
}

class GridRegionsChange : public ::testing::Test
{
  protected:
    // Two open halves split by a wall down column 2.
    void SetUp() override
    {
        grid.Resize(5, 3);
        for (int row = 0; row < 3; ++row)
            grid.StaticCost(2, row) = -1.0f;
        regions.Refresh(grid);
    }
    PathGrid grid;
    GridRegions regions;
};

TEST_F(GridRegionsChange, AWallOpenedOrABlockSetIsSeenAtTheNextRefresh)
{
    EXPECT_FALSE(regions.MayReach({0, 0}, {4, 2}));
    grid.StaticCost(2, 1) = 0.0f;
    regions.Refresh(grid);
    EXPECT_TRUE(regions.MayReach({0, 0}, {4, 2}));
    grid.GetCell(2, 1)->dynamicCost = kBlocked;
    regions.Refresh(grid);
    EXPECT_FALSE(regions.MayReach({0, 0}, {4, 2}));
}

TEST_F(GridRegionsChange, ABlockedStartOrGoalLeadsIntoTheRegionsAroundIt)
{
    // The blocked wall cell is opened for the search, so either side next to it is reached
    // from it, and it is reached from either side.
    grid.StaticCost(2, 1) = 0.0f;
    grid.GetCell(2, 1)->dynamicCost = kBlocked;
    regions.Refresh(grid);
    EXPECT_TRUE(regions.MayReach({2, 1}, {0, 0}));
    EXPECT_TRUE(regions.MayReach({2, 1}, {4, 2}));
    EXPECT_TRUE(regions.MayReach({4, 0}, {2, 1}));
    EXPECT_FALSE(regions.MayReach({0, 0}, {4, 2}));
}

TEST_F(GridRegionsChange, CellsOutsideTheGridAreLeftToTheSearch)
{
    EXPECT_TRUE(regions.MayReach({-1, -1}, {4, 2}));
    EXPECT_TRUE(regions.MayReach({0, 0}, {5, 0}));
}

} // namespace
