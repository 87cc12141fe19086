/*
 * Pins down the geometry and cell rules of the navigation grid. World points turn into cells, and
 * cells into centres and corner quads, through an origin and two axes with cells 48 units a side.
 * Object footprints, kinds and their costs, blocking, the search for a free cell, the column-wise
 * fill and resizing build on those cells. All but one test use the scene with turned axes; the
 * other uses the base level, whose grid starts at the world origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "level/controller/vorn_widget.h"
#include "level/support/level_kit.h"

namespace
{

using kiln::vec2;
using level_test::AddBlock;
using level_test::TestLevel;
using level_test::TestVorn;

TEST(NavigationGrid, TurnedAxesCoverTheLevelWith31By25Cells)
{
    TestVorn scene;
    EXPECT_EQ(scene.pathFinder.grid.width, 31);
    EXPECT_EQ(scene.pathFinder.grid.height, 25);
    EXPECT_NEAR(scene.gridOrigin.x, -605.70f, 0.01f);
    EXPECT_NEAR(scene.gridOrigin.y, 162.30f, 0.01f);
    vec2 origin, ax, ay;
    scene.GetGridAxes(origin, ax, ay);
    // The axes are unit vectors at -15 and 45 degrees. They are 60 degrees apart, so the cells are
    // rhombi, and a dot product with each axis alone does not give a point's column and row.
    EXPECT_NEAR(ax.x, 0.9659258f, 1e-6f);
    EXPECT_NEAR(ax.y, -0.2588190f, 1e-6f);
    EXPECT_NEAR(ay.x, 0.7071068f, 1e-6f);
    EXPECT_NEAR(ay.y, 0.7071068f, 1e-6f);
}

TEST(NavigationGrid, BaseAxesGive22By16CellsFromTheOrigin)
{
    TestLevel scene;
    EXPECT_EQ(scene.pathFinder.grid.width, 22);
    EXPECT_EQ(scene.pathFinder.grid.height, 16);
    EXPECT_EQ(scene.gridOrigin, vec2(0.0f, 0.0f));
    GridCell cell;
    scene.WorldToCell(cell, {100.0f, 50.0f});
    EXPECT_EQ(cell, (GridCell{2, 1}));
}

TEST(NavigationGrid, PointsAndCentresConvertBothWays)
{
    TestVorn scene;
    GridCell cell;
    scene.WorldToCell(cell, {512.0f, 384.0f});
    EXPECT_EQ(cell, (GridCell{15, 12}));
    vec2 centre;
    scene.GetCellCenter(centre, {15, 12});
    // The centre is half a cell past the indices: 15.5 * 48 = 744 along the first axis and 12.5 *
    // 48 = 600 along the second, so x is -605.70 + 718.65 + 424.26 = 537.21.
    EXPECT_NEAR(centre.x, 537.21f, 0.01f);
    EXPECT_NEAR(centre.y, 394.00f, 0.01f);
    scene.WorldToCell(cell, centre);
    EXPECT_EQ(cell, (GridCell{15, 12}));
}

TEST(NavigationGrid, CellQuadsRunAroundTheCellFromItsFirstCorner)
{
    TestVorn scene;
    vec2 origin, ax, ay, a, b, c, d;
    scene.GetGridAxes(origin, ax, ay);
    EXPECT_TRUE(scene.GetCellQuad(2, 3, &a, &b, &c, &d));
    auto near = [](vec2 p, vec2 q) { return (p - q).Length() < 1e-3f; };
    EXPECT_TRUE(near(a, origin + ax * 96.0f + ay * 144.0f));
    EXPECT_TRUE(near(b, a + ay * 48.0f));
    EXPECT_TRUE(near(c, a + ax * 48.0f + ay * 48.0f));
    EXPECT_TRUE(near(d, a + ax * 48.0f));
    vec2 centre;
    scene.GetCellCenter(centre, {2, 3});
    EXPECT_TRUE(near(centre, (a + c) * 0.5f));
    // Outside the grid the lattice goes on, to the largest cell numbers.
    EXPECT_TRUE(scene.GetCellQuad(std::numeric_limits<int>::max(), -5, nullptr, nullptr, &c, nullptr));
    EXPECT_TRUE(std::isfinite(c.x));
}

TEST(NavigationGrid, PointsBeforeTheEdgesOrNotFiniteHaveNoCell)
{
    TestVorn scene;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The second point would fall in column 19 but lies before row 0, so one bad axis is enough.
    // The 3.0e38 values are finite yet far beyond the range of int.
    for (const vec2 p : {vec2(-700.0f, 150.0f), vec2(100.0f, -300.0f), vec2(nan, 10.0f), vec2(10.0f, inf),
                         vec2(3.0e38f, 3.0e38f), vec2(-3.0e38f, 1.0f)}) {
        // Starting from (7, 7) makes a conversion that leaves its output untouched fail.
        GridCell cell{7, 7};
        scene.WorldToCell(cell, p);
        EXPECT_EQ(cell, GridCell{}) << p.x << ", " << p.y;
    }
}

TEST(NavigationGrid, FootprintsCentreOnTheNearestLineOrTheHoldingCell)
{
    TestVorn scene;
    struct Case {
        int w, h;
        GridCell first, last;
    };
    // The point lies about 15.24 and 12.11 cells along the axes. An even size centres on the
    // nearest lines, 15 and 12, so 2 x 2 takes columns 14 to 15 and rows 11 to 12. An odd size
    // centres on cell (15, 12), so 3 x 3 reaches one cell to each side.
    for (const Case& c : {Case{2, 2, {14, 11}, {15, 12}}, Case{3, 3, {14, 11}, {16, 13}}}) {
        cGameObject* o = AddBlock(scene, {512.0f, 384.0f}, c.w, c.h);
        GridCell first, last;
        ASSERT_TRUE(scene.GetObjectCellBounds(o, first, last));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_TRUE(scene.ObjectContainsCell(o, c.last));
        EXPECT_FALSE(scene.ObjectContainsCell(o, {c.last.column + 1, c.last.row}));
    }
    // A 0 x 0 footprint still succeeds but gives a first column past the last, an empty range that
    // holds no cell. A position without a cell makes the call itself fail.
    cGameObject* none = AddBlock(scene, {512.0f, 384.0f}, 0, 0);
    GridCell first, last;
    ASSERT_TRUE(scene.GetObjectCellBounds(none, first, last));
    EXPECT_GT(first.column, last.column);
    EXPECT_FALSE(scene.ObjectContainsCell(none, {15, 12}));
    cGameObject* outside = AddBlock(scene, {-700.0f, 150.0f}, 1, 1);
    EXPECT_FALSE(scene.GetObjectCellBounds(outside, first, last));
    EXPECT_FALSE(scene.ObjectCoversPoint(outside, {-700.0f, 150.0f}));
}

TEST(NavigationGrid, KindsFollowTheCostTableAndBlockingShowsAsMinusTwo)
{
    TestVorn scene;
    struct Case {
        int kind;
        float cost;
    };
    for (const Case& c : {Case{-1, -1.0f}, Case{0, 0.0f}, Case{1, 0.7f}, Case{2, 10.0f}}) {
        scene.SetCellKind(3, 4, c.kind);
        EXPECT_EQ(scene.pathFinder.grid.StaticCost(3, 4), c.cost);
        EXPECT_EQ(scene.GetCellKind(3, 4), c.kind);
        EXPECT_EQ(scene.GetKindCost(c.kind), c.cost);
    }
    EXPECT_EQ(scene.GetKindCost(7), -1.0f);
    scene.SetCellKind(3, 4, 1);
    // Blocking is kept apart from the static cost, so it hides kind 1 behind -2, and clearing it
    // brings kind 1 back.
    scene.SetCellBlocked(3, 4, 1);
    EXPECT_TRUE(scene.IsCellBlocked(3, 4));
    EXPECT_EQ(scene.GetCellKind(3, 4), -2);
    scene.SetCellBlocked(3, 4, 0);
    EXPECT_EQ(scene.GetCellKind(3, 4), 1);
    // A cost that matches no kind reads as kind -1 and still walks at its cost.
    scene.pathFinder.grid.StaticCost(3, 4) = 3.5f;
    EXPECT_EQ(scene.GetCellKind(3, 4), -1);
    // Outside the grid: not walkable, not blocked, setters ignored.
    scene.SetCellKind(31, 0, 0);
    scene.SetCellBlocked(-1, 0, 1);
    EXPECT_EQ(scene.GetCellKind(31, 0), -1);
    EXPECT_FALSE(scene.IsCellBlocked(-1, 0));
}

TEST(NavigationGrid, RingSearchTestsTheLowerLeftCornerFirst)
{
    TestVorn scene;
    level_test::PaintAll(scene, -1);
    const int x = 10, y = 10;
    scene.SetCellKind(x - 1, y, 0);
    scene.SetCellKind(x - 1, y - 1, 0);
    GridCell free;
    scene.FindFreeCellNear(free, {x, y});
    EXPECT_EQ(free, (GridCell{x - 1, y - 1}));
    scene.SetCellKind(x - 1, y - 1, -1);
    scene.FindFreeCellNear(free, {x, y});
    EXPECT_EQ(free, (GridCell{x - 1, y}));
    scene.SetCellKind(x, y, 0);
    scene.FindFreeCellNear(free, {x, y});
    EXPECT_EQ(free, (GridCell{x, y}));
    scene.SetCellKind(x - 1, y, -1);
    // The middle cell keeps kind 0 but is blocked, so it no longer counts as free and the search
    // goes out to ring 9.
    scene.SetCellBlocked(x, y, 1);
    scene.SetCellKind(x + 9, y + 9, 0);
    scene.FindFreeCellNear(free, {x, y});
    EXPECT_EQ(free, (GridCell{x + 9, y + 9}));
    scene.SetCellKind(x + 9, y + 9, -1);
    // Ring 10 is past the reach of the search, so the result is reset to the empty cell and does
    // not keep the one found before.
    scene.SetCellKind(x + 10, y, 0);
    scene.FindFreeCellNear(free, {x, y});
    EXPECT_EQ(free, GridCell{});
    scene.FindFreeCellNear(free, {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
    EXPECT_EQ(free, GridCell{});
}

// Kinds of a 6 x 5 patch as text, row 0 at the top.
std::string Patch(TestVorn& scene)
{
    std::string out;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c)
            out += scene.GetCellKind(c, r) < 0 ? '#' : static_cast<char>('0' + scene.GetCellKind(c, r));
        out += '\n';
    }
    return out;
}

TEST(NavigationGrid, AreaFillSweepsColumnRunsAwayFromTheStartRow)
{
    TestVorn scene;
    level_test::PaintAll(scene, 0);
    // Walls: a cell above the start in column 1 and one below it in column 4.
    scene.SetCellKind(1, 1, -1);
    scene.SetCellKind(4, 3, -1);
    scene.SetCellKind(2, 2, 2);
    // Column 4 shows the rule: rows 2, 1 and 0 are painted, the wall at row 3 ends the downward
    // run and row 4 stays 0, yet column 5 is painted in full.
    scene.FillCellArea({3, 2}, 1);
    // Column 2 starts on its kind-2 cell and stays as it is upwards; a wall ends its column's
    // run and the next column goes on from the start row.
    EXPECT_EQ(Patch(scene), "100111\n"
                            "1#0111\n"
                            "112111\n"
                            "1111#1\n"
                            "111101\n");
    EXPECT_EQ(scene.GetCellKind(30, 24), 1);
}

TEST(NavigationGrid, SettingTheSameLevelSizeKeepsCostsAndTags)
{
    TestVorn scene;
    scene.SetCellKind(5, 5, 2);
    scene.pathFinder.grid.GetCell(5, 5)->value = 77;
    scene.SetLevelSize(1024.0f, 768.0f);
    EXPECT_EQ(scene.GetCellKind(5, 5), 2);
    EXPECT_EQ(scene.pathFinder.grid.GetCell(5, 5)->value, 77);
    // A size of zero is ignored and does not empty the grid.
    scene.SetLevelSize(0.0f, 0.0f);
    EXPECT_EQ(scene.pathFinder.grid.width, 31);
}

} // namespace
