/*
 * Checks the level's path searches against the plain grid search beneath them. PathQueries starts
 * from a uniform grid, runs the grid search itself, turns the cells into points and compares them
 * with what the scene returns. DamagedGridSearches fills the same grid with random costs and
 * blocks and compares the scene's answer with a full search, query by query. Both sides must see
 * the same grid, so blocks lifted from the two ends for one search have to be back before the
 * next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "level/support/level_kit.h"
#include "scene/support/test_middle.h"

namespace
{

using kiln::vec2;
using level_test::TestVorn;

class PathQueries : public ::testing::Test
{
  protected:
    void SetUp() override { level_test::PaintAll(scene, 0); }

    vec2 Centre(int c, int r)
    {
        vec2 p;
        scene.GetCellCenter(p, {c, r});
        return p;
    }
    // The same search straight on the path grid.
    std::vector<vec2> Direct(GridCell from, GridCell to, bool smooth)
    {
        std::vector<GridCell> cells;
        // The ends are not opened here, so a caller with blocked ends must lift the blocks first.
        // A failed search is recorded but does not stop the helper.
        EXPECT_TRUE(scene.pathFinder.grid.FindPath(cells, from, to));
        if (smooth)
            SmoothPath(cells, scene.pathFinder.grid);
        std::vector<vec2> points;
        scene.CellsToPoints(cells, points);
        return points;
    }

    TestVorn scene;
};

TEST_F(PathQueries, FindPathMatchesTheGridSearchAndRestoresBlockedEnds)
{
    // A wall across column 8 with one gap.
    for (int r = 0; r < 25; ++r)
        if (r != 20)
            scene.SetCellKind(8, r, -1);
    cGameObject* from = level_test::AddBlock(scene, Centre(3, 5), 1, 1);
    cGameObject* to = level_test::AddBlock(scene, Centre(14, 6), 1, 1);
    from->MarkFootprint(1);
    to->MarkFootprint(1);
    for (const bool smooth : {false, true}) {
        // The direct search needs open ends, so the blocks are lifted for it and set again
        // afterwards. FindPath then has to open and close them by itself.
        scene.SetCellBlocked(3, 5, 0);
        scene.SetCellBlocked(14, 6, 0);
        const std::vector<vec2> expected = Direct({3, 5}, {14, 6}, smooth);
        scene.SetCellBlocked(3, 5, 1);
        scene.SetCellBlocked(14, 6, 1);
        std::vector<vec2> path;
        ASSERT_TRUE(scene.FindPath(path, from, to, smooth));
        EXPECT_EQ(path, expected);
        EXPECT_TRUE(scene.IsCellBlocked(3, 5));
        EXPECT_TRUE(scene.IsCellBlocked(14, 6));
    }
    // This closes the one gap in the wall. The failed search must leave the caller's list as it
    // was and still put the block on the start cell back.
    scene.SetCellKind(8, 20, -1);
    std::vector<vec2> untouched{vec2(1.0f, 2.0f)};
    EXPECT_FALSE(scene.FindPath(untouched, from, to, false));
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_TRUE(scene.IsCellBlocked(3, 5));
}

TEST_F(PathQueries, FindPathToCellStartsAtTheWalkersPosition)
{
    level_test::Walker* man = level_test::AddWalker(scene, Centre(4, 4) + vec2(3.0f, -2.0f));
    std::vector<vec2> path;
    ASSERT_TRUE(scene.FindPathToCell(path, man, 9, 4, false));
    std::vector<vec2> expected = Direct({4, 4}, {9, 4}, false);
    // The route begins where the man stands, 3 and -2 off the centre, and not at the centre of his
    // cell.
    expected.front() = man->GetPosition();
    EXPECT_EQ(path, expected);
    scene.SetCellKind(9, 4, -1);
    path.clear();
    EXPECT_FALSE(scene.FindPathToCell(path, man, 9, 4, false));
    // Column 40 lies outside the 31 columns of the grid and must be refused like a walled goal.
    EXPECT_FALSE(scene.FindPathToCell(path, man, 40, 4, false));
    EXPECT_TRUE(path.empty());
}

TEST_F(PathQueries, RandomWanderPicksAFreeCellWithinEightCells)
{
    scene_test::TestMiddle game; // the game random generator
    level_test::Walker* man = level_test::AddWalker(scene, Centre(15, 12));
    std::vector<vec2> none;
    EXPECT_FALSE(scene.FindRandomCellNear(none, man)); // no walkable list before AfterLoad
    scene.AfterLoad();
    // Every cell of the painted grid is walkable, so the list holds 31 * 25 = 775 cells. It runs
    // down a column before going to the next, which makes {0, 1} its second entry.
    EXPECT_EQ(scene.walkableCells.size(), 31u * 25u);
    EXPECT_EQ(scene.walkableCells[1], (GridCell{0, 1}));
    int found = 0;
    for (int i = 0; i < 50; ++i) {
        std::vector<vec2> path;
        // A single draw may find no path, which is allowed; the count after the loop makes sure
        // that the checks below ran at least once.
        if (!scene.FindRandomCellNear(path, man))
            continue;
        ++found;
        GridCell goal;
        scene.WorldToCell(goal, path.back());
        EXPECT_LE(std::abs(goal.column - 15), 8);
        EXPECT_LE(std::abs(goal.row - 12), 8);
        EXPECT_NE(goal, (GridCell{15, 12}));
        EXPECT_EQ(path.front(), man->GetPosition());
    }
    EXPECT_GT(found, 0);
}

TEST_F(PathQueries, PathLengthSumsTheSegments)
{
    EXPECT_EQ(scene.GetPathLength({}), 0.0f);
    EXPECT_EQ(scene.GetPathLength({vec2(1.0f, 1.0f)}), 0.0f);
    // The segments measure 5 and 6. Lists with fewer than two points have no segment and give 0.
    EXPECT_FLOAT_EQ(scene.GetPathLength({vec2(0.0f, 0.0f), vec2(3.0f, 4.0f), vec2(3.0f, 10.0f)}), 11.0f);
}

// A generator of its own, so the damaged grids are the same on every run.
struct Lcg {
    uint32_t state;
    int Below(int n)
    {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so eight of them are
        // dropped before the remainder is taken. The result lies in 0 to n - 1, and n must be
        // positive.
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

class DamagedGridSearches : public PathQueries
{
  protected:
    // Walls, slow cells, costs that are no number, a denormal, and blocked cells.
    void Damage(Lcg& random)
    {
        const float costs[] = {0.0f, 0.7f, 10.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e-39f};
        PathGrid& grid = scene.pathFinder.grid;
        for (int r = 0; r < grid.height; ++r)
            for (int c = 0; c < grid.width; ++c) {
                const int pick = random.Below(12);
                // Picks 0 to 5 give cost 0 and picks 6 to 11 index the table, so 7 cells in 12
                // cost 0 on average and each other value gets 1 in 12.
                grid.StaticCost(c, r) = costs[pick < 6 ? 0 : pick - 6];
                scene.SetCellBlocked(c, r, random.Below(7) == 0 ? 1 : 0);
            }
    }
    // The search alone, ends opened as the level opens them, with no regions asked first.
    bool Unchecked(std::vector<GridCell>& cells, GridCell start, GridCell goal)
    {
        const bool a = scene.IsCellBlocked(start.column, start.row);
        // Both flags are read before either is cleared. If start and goal are the same cell,
        // reading later would see the cleared flag and lose the block.
        const bool b = scene.IsCellBlocked(goal.column, goal.row);
        scene.SetCellBlocked(start.column, start.row, 0);
        scene.SetCellBlocked(goal.column, goal.row, 0);
        const bool found = scene.pathFinder.grid.FindPath(cells, start, goal);
        if (found)
            SmoothPath(cells, scene.pathFinder.grid);
        // The blocks return after a failure too, because the scene's own search runs next on the
        // same grid.
        scene.SetCellBlocked(start.column, start.row, a ? 1 : 0);
        scene.SetCellBlocked(goal.column, goal.row, b ? 1 : 0);
        return found;
    }
    GridCell AnyCell(Lcg& random)
    {
        // Braces evaluate from left to right, so the column is drawn before the row and the
        // sequence stays repeatable.
        return {random.Below(scene.pathFinder.grid.width), random.Below(scene.pathFinder.grid.height)};
    }
};

// Searches that must fail are skipped: on damaged grids, with blocks set and lifted between
// searches, every answer, path and left-over list is the one of the search run in full.
TEST_F(DamagedGridSearches, SkippedSearchesAnswerAsTheFullSearch)
{
    Lcg random{11};
    int failed = 0;
    for (int round = 0; round < 4; ++round) {
        Damage(random);
        for (int query = 0; query < 600; ++query) {
            if (query % 40 == 0) {
                // One cell changes its block every 40 queries, 15 times a round, so an answer that
                // relies on the grid before the change would show up as a difference.
                const GridCell flip = AnyCell(random);
                scene.SetCellBlocked(flip.column, flip.row,
                                     scene.IsCellBlocked(flip.column, flip.row) ? 0 : 1);
            }
            const GridCell start = AnyCell(random), goal = AnyCell(random);
            // Both lists start with a cell that lies outside the grid, which reveals whether a
            // failed search cleared or changed its output.
            const std::vector<GridCell> before{{-7, -7}};
            std::vector<GridCell> expected = before, cells = before;
            const bool found = Unchecked(expected, start, goal);
            ASSERT_EQ(scene.FindPathBetween(cells, start, goal), found)
                << "round " << round << " query " << query;
            ASSERT_EQ(cells, expected) << "round " << round << " query " << query;
            failed += !found;
        }
    }
    EXPECT_GT(failed, 0) << "the grids have walled-off cells";
}

} // namespace
