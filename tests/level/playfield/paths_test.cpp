#include <gtest/gtest.h>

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
    expected.front() = man->GetPosition();
    EXPECT_EQ(path, expected);
    scene.SetCellKind(9, 4, -1);
    path.clear();
    EXPECT_FALSE(scene.FindPathToCell(path, man, 9, 4, false));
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
    EXPECT_EQ(scene.walkableCells.size(), 31u * 25u);
    EXPECT_EQ(scene.walkableCells[1], (GridCell{0, 1}));
    int found = 0;
    for (int i = 0; i < 50; ++i) {
        std::vector<vec2> path;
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
    EXPECT_FLOAT_EQ(scene.GetPathLength({vec2(0.0f, 0.0f), vec2(3.0f, 4.0f), vec2(3.0f, 10.0f)}), 11.0f);
}

} // namespace
