/*
 * Checks the path search on a cost grid and the two steps built on it: the cost of a straight line
 * between cells and the smoothing of a path. Small grids written out by hand pin down exact routes
 * and edge cases. Random grids are compared with two plain searches written here,
 * ReferenceFindPath for the same cells and Dijkstra for the lowest cost. The route itself matters,
 * not just its price, since ties are settled by the order in which neighbours are tried.
 */
#include "scene/path/path_finder.h"
#include "scene/path/path_grid.h"

#include <functional>
#include <gtest/gtest.h>

#include <limits>
#include <queue>
#include <random>
#include <vector>

namespace
{

// Any cost below 0 closes a cell, and GetCellCost itself answers -1 outside the grid.
constexpr float X = -2.0f; // blocked

using Path = std::vector<GridCell>;

// costs[row][column]
void Fill(PathGrid& grid, const std::vector<std::vector<float>>& costs)
{
    // The width comes from the first row, so the table must not be empty and no row may be shorter
    // than the first.
    grid.Resize(static_cast<int>(costs[0].size()), static_cast<int>(costs.size()));
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c)
            grid.StaticCost(c, r) = costs[r][c];
}

// Starts at index 1, because a path pays for the cells it enters and not for the one it starts on.
// A path of one cell costs 0.
float PathCost(PathGrid& grid, const Path& path)
{
    float sum = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        sum += grid.GetCellCost(path[i].column, path[i].row);
    return sum;
}

// The search written the plain way: an unsorted open list scanned for the least f, the
// first entry winning a tie, cells pushed again when improved. The grid's heap must pick
// exactly the same cells.
bool ReferenceFindPath(const PathGrid& grid, Path& out, GridCell start, GridCell goal)
{
    struct Node {
        float g = 0, f = 0;
        int parent = -1;
        bool open = false, closed = false;
    };
    auto cost = [&](int c, int r) { return grid.GetCellCost(c, r); };
    // The ends are checked before the list is cleared, so a blocked or outside end leaves the
    // caller's list as it was. A cost that is not a number would pass this comparison, so the
    // reference suits grids of real numbers only.
    if (cost(start.column, start.row) < 0 || cost(goal.column, goal.row) < 0)
        return false;
    out.clear();
    std::vector<Node> nodes(grid.cells.size());
    std::vector<int> open{start.row * grid.width + start.column};
    nodes[open[0]].open = true;
    // The order is row above, left, right, row below. It decides which of several equally good
    // cells enters the open list first, and so which route wins.
    const int dc[4] = {0, -1, 1, 0}, dr[4] = {-1, 0, 0, 1};
    while (!open.empty()) {
        size_t best = 0;
        // The strict comparison keeps the earliest entry when several share the least f.
        for (size_t i = 1; i < open.size(); ++i)
            if (nodes[open[i]].f < nodes[open[best]].f)
                best = i;
        const int u = open[best];
        // Erasing keeps the other entries in the order they were added. Filling the gap with the
        // last entry would be quicker but would change how ties fall.
        open.erase(open.begin() + static_cast<long>(best));
        nodes[u].open = false;
        const int c = u % grid.width, r = u / grid.width;
        if (c == goal.column && r == goal.row) {
            // Follows the parents back from the goal and inserts each cell at the front, which
            // turns the order round. The start keeps parent -1, because no route back to it can be
            // cheaper than 0.
            for (int at = u; at >= 0; at = nodes[at].parent)
                out.insert(out.begin(), {at % grid.width, at / grid.width});
            return true;
        }
        for (int k = 0; k < 4; ++k) {
            const int nc = c + dc[k], nr = r + dr[k];
            if (!grid.Contains(nc, nr) || cost(nc, nr) < 0)
                continue;
            const int v = nr * grid.width + nc;
            const float g = cost(nc, nr) + nodes[u].g;
            // A cell already seen is taken again only when the new way is strictly cheaper. This
            // holds for closed cells too, since the estimate can be too high and a cell may be
            // closed before its cheapest way is known.
            if ((nodes[v].open || nodes[v].closed) && g >= nodes[v].g)
                continue;
            const float dx = static_cast<float>(goal.column - nc), dy = static_cast<float>(goal.row - nr);
            // The estimate is the straight distance to the goal in cells. Because f is kept per
            // cell, an older entry for the same cell in the open list takes on the improved value
            // as well.
            nodes[v] = {g, g + std::sqrt(dx * dx + dy * dy), u, true, false};
            open.push_back(v);
        }
        nodes[u].closed = true;
    }
    return false;
}

// Gives the lowest possible cost from start to goal without any estimate, or 1e30 when the goal
// cannot be reached. The start cell's own cost is not looked at, so the caller has to make sure it
// is open.
float Dijkstra(PathGrid& grid, GridCell start, GridCell goal)
{
    std::vector<float> dist(grid.cells.size(), 1e30f);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    const int s = start.row * grid.width + start.column;
    dist[s] = 0;
    queue.push({0.0f, s});
    const int dc[4] = {0, -1, 1, 0}, dr[4] = {-1, 0, 0, 1};
    while (!queue.empty()) {
        auto [d, u] = queue.top();
        queue.pop();
        // An improved cell is queued again and its older entry stays in the queue; this drops that
        // entry when it comes up.
        if (d > dist[u])
            continue;
        for (int k = 0; k < 4; ++k) {
            const int c = u % grid.width + dc[k], r = u / grid.width + dr[k];
            // Neighbours beyond the edge need no check of their own, because they read as -1 and
            // are skipped like blocked cells.
            const float cost = grid.GetCellCost(c, r);
            if (cost < 0)
                continue;
            const int v = r * grid.width + c;
            if (d + cost < dist[v]) {
                dist[v] = d + cost;
                queue.push({dist[v], v});
            }
        }
    }
    return dist[goal.row * grid.width + goal.column];
}

// Cells are numbered row by row: in a grid 3 wide, cell 4 is column 1 of row 1. A size of zero or
// less leaves the grid and its costs alone, while a valid size clears the costs even when it
// equals the current one.
TEST(PathGrid, ResizeNumbersTheCellsAndIgnoresEmptySizes)
{
    PathGrid grid;
    grid.Resize(3, 2);
    EXPECT_EQ(grid.cells[4].column, 1);
    EXPECT_EQ(grid.cells[4].row, 1);
    grid.StaticCost(2, 1) = 5.0f;
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 4}}) {
        grid.Resize(w, h);
        EXPECT_EQ(grid.width, 3);
        EXPECT_EQ(grid.height, 2);
        EXPECT_EQ(grid.GetCellCost(2, 1), 5.0f);
    }
    grid.Resize(3, 2);
    EXPECT_EQ(grid.GetCellCost(2, 1), 0.0f);
}

// A dynamic cost other than 0 hides the static one, so -2 closes a cell that costs 3. Zero means
// there is none, and false as the third argument leaves the dynamic cost out.
TEST(PathGrid, CellCostPrefersANonZeroDynamicCost)
{
    PathGrid grid;
    Fill(grid, {{1.0f, 3.0f}});
    grid.GetCell(1, 0)->dynamicCost = -2.0f;
    EXPECT_EQ(grid.GetCellCost(1, 0), -2.0f);
    EXPECT_EQ(grid.GetCellCost(1, 0, false), 3.0f);
    grid.GetCell(1, 0)->dynamicCost = 0.0f;
    EXPECT_EQ(grid.GetCellCost(1, 0), 3.0f);
    EXPECT_EQ(grid.GetCellCost(-1, 0), -1.0f);
    EXPECT_EQ(grid.GetCellCost(2, 0), -1.0f);
}

TEST(PathGrid, ResetClearsEveryCost)
{
    cPathFinder finder;
    Fill(finder.grid, {{1.0f, 3.0f}});
    finder.grid.GetCell(0, 0)->dynamicCost = -2.0f;
    // Reset clears static and dynamic costs but keeps the size: cell (1, 0) reads 0 afterwards,
    // not the -1 of a cell outside.
    finder.Reset();
    EXPECT_EQ(finder.grid.GetCellCost(0, 0), 0.0f);
    EXPECT_EQ(finder.grid.GetCellCost(1, 0), 0.0f);
}

TEST(PathGrid, EndCellsThatCannotBeUsedFailAtOnce)
{
    PathGrid grid;
    Fill(grid, {{1, 1, 1}, {1, X, 1}});
    const Path marker{{9, 9}};
    struct Case {
        GridCell start, goal;
    } cases[] = {{{1, 1}, {0, 0}}, {{0, 0}, {1, 1}}, {{-1, 0}, {0, 0}}, {{0, 0}, {3, 0}}, {{0, 0}, {0, 2}}};
    for (const Case& c : cases) {
        Path out = marker;
        EXPECT_FALSE(grid.FindPath(out, c.start, c.goal));
        EXPECT_EQ(out, marker) << "the list is left untouched";
    }
}

// Both ends are open here, so the search does start and clears the list. Together with the test
// above, this means that a caller must go by the result and not by what the list holds.
TEST(PathGrid, UnreachableGoalEmptiesTheList)
{
    PathGrid grid;
    Fill(grid, {{1, X, 1}, {1, X, 1}});
    Path out{{9, 9}};
    EXPECT_FALSE(grid.FindPath(out, {0, 0}, {2, 1}));
    EXPECT_TRUE(out.empty());
}

// A damaged level can hold costs that are not numbers; the search walks round them and ends.
TEST(PathGrid, CellsOfNoNumberAreClosed)
{
    PathGrid grid;
    // NaN compares false with everything, so a plain check for a cost below 0 would let it through
    // as open ground.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Fill(grid, {{1, nan, 1}, {1, 1, 1}, {nan, nan, 1}});
    Path out;
    ASSERT_TRUE(grid.FindPath(out, {0, 0}, {2, 0}));
    EXPECT_EQ(out, (Path{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}));
    EXPECT_FALSE(grid.FindPath(out, {0, 0}, {0, 2}));
}

// A damaged grid block can hold costs that are no number; such cells block the way and the
// search still ends.
TEST(PathGrid, CellsOfNoNumberBlockAndTheSearchEnds)
{
    PathGrid grid;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Fill(grid, {{1, nan, 1}, {1, nan, 1}, {1, 1, 1}});
    Path out;
    ASSERT_TRUE(grid.FindPath(out, {0, 0}, {2, 0}));
    EXPECT_EQ(out, (Path{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}));
    // Without the bottom row, column 1 is closed from top to bottom and nothing leads across.
    Fill(grid, {{1, nan, 1}, {1, nan, 1}});
    EXPECT_FALSE(grid.FindPath(out, {0, 0}, {2, 1}));
}

TEST(PathGrid, StartEqualToGoalIsOneCell)
{
    PathGrid grid;
    Fill(grid, {{1, 1}, {1, 1}});
    Path out;
    ASSERT_TRUE(grid.FindPath(out, {1, 1}, {1, 1}));
    EXPECT_EQ(out, (Path{{1, 1}}));
}

TEST(PathGrid, EnteredCellsAreCountedButNotTheStart)
{
    PathGrid grid;
    Fill(grid, {{1, 5, 1}});
    Path out;
    ASSERT_TRUE(grid.FindPath(out, {0, 0}, {2, 0}));
    EXPECT_EQ(out, (Path{{0, 0}, {1, 0}, {2, 0}}));
    // Entering the two cells costs 5 + 1 = 6; with the start it would be 7.
    EXPECT_EQ(grid.GetCell(2, 0)->g, 6.0f);
}

TEST(PathGrid, EqualRoutesFollowTheNeighbourOrder)
{
    // Around the block both ways cost 4; the route is always the same one.
    PathGrid grid;
    Fill(grid, {{1, 1, 1}, {1, X, 1}, {1, 1, 1}});
    Path first;
    ASSERT_TRUE(grid.FindPath(first, {0, 0}, {2, 2}));
    EXPECT_EQ(first, (Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    // The same grid is searched again, so anything left in its cells by the earlier search must
    // not change the route.
    for (int i = 0; i < 3; ++i) {
        Path again;
        ASSERT_TRUE(grid.FindPath(again, {0, 0}, {2, 2}));
        EXPECT_EQ(again, first);
    }
}

// The game's cost kinds: free ground 0, road 0.7, rough ground 10. The distance estimate
// counts a cell as 1, more than free ground costs, so the search may settle for a dearer
// route; these are the routes it takes.
TEST(PathGrid, GameCostKindsGiveTheSearchsOwnRoutes)
{
    struct Case {
        std::vector<std::vector<float>> costs;
        GridCell start, goal;
        Path path;
        float cost;
    } cases[] = {
        // Not the cheapest: the way down the left costs 0.7.
        {{{0, 0, 0.7f}, {0, 10, 0.7f}, {0.7f, 0, 0}},
         {0, 0},
         {2, 2},
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
         1.4f},
        // Road beside rough ground: the road.
        {{{0.7f, 0.7f, 0.7f}, {0.7f, 10, 0.7f}},
         {0, 1},
         {2, 1},
         {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}},
         2.8f},
        // Straight across rough ground when the detour is long.
        {{{0, 10, 0}, {0, 10, 0}, {0, 10, 0}}, {0, 1}, {2, 1}, {{0, 1}, {1, 1}, {2, 1}}, 10.0f},
    };
    for (const Case& c : cases) {
        PathGrid grid;
        Fill(grid, c.costs);
        Path out, reference;
        ASSERT_TRUE(grid.FindPath(out, c.start, c.goal));
        ASSERT_TRUE(ReferenceFindPath(grid, reference, c.start, c.goal));
        EXPECT_EQ(out, c.path);
        EXPECT_EQ(reference, c.path);
        EXPECT_NEAR(PathCost(grid, out), c.cost, 1e-5f);
    }
    PathGrid grid;
    // The search reaches (2, 0) and (0, 2) with the same f, 0.7 + 2 = 2.7, and takes (2, 0)
    // because it was added first. From there (2, 1) has 1.4 + 1 = 2.4 and the goal 1.4, so the
    // search ends while (0, 2), on the way that costs 0.7, is still open.
    Fill(grid, cases[0].costs);
    EXPECT_NEAR(Dijkstra(grid, {0, 0}, {2, 2}), 0.7f, 1e-6f) << "a cheaper route exists";
}

TEST(PathGrid, SameCellsAsTheUnsortedOpenListOnRandomGrids)
{
    std::mt19937 random(1234);
    // Free ground and road are listed twice, so each is drawn two times in seven. These costs lie
    // below the estimate of 1 a cell, where the order of the search shows most in the route.
    const float kinds[] = {0.0f, 0.7f, 1.0f, 10.0f, X, 0.0f, 0.7f};
    for (int round = 0; round < 400; ++round) {
        PathGrid grid;
        grid.Resize(3 + static_cast<int>(random() % 14), 3 + static_cast<int>(random() % 12));
        for (float& cost : grid.staticCosts)
            cost = kinds[random() % 7];
        // Start and goal may be blocked or may coincide, so failed searches and paths of one cell
        // are compared too.
        const GridCell start{static_cast<int>(random() % grid.width),
                             static_cast<int>(random() % grid.height)};
        const GridCell goal{static_cast<int>(random() % grid.width),
                            static_cast<int>(random() % grid.height)};
        Path out, reference;
        const bool found = grid.FindPath(out, start, goal);
        ASSERT_EQ(found, ReferenceFindPath(grid, reference, start, goal)) << "round " << round;
        ASSERT_EQ(out, reference) << "round " << round;
    }
}

TEST(PathGrid, AsCheapAsDijkstraWhenEveryCellCostsAtLeastOne)
{
    std::mt19937 random(99);
    for (int round = 0; round < 200; ++round) {
        PathGrid grid;
        grid.Resize(4 + static_cast<int>(random() % 20), 4 + static_cast<int>(random() % 20));
        // One cell in five is blocked and the rest cost 1 to 10.75 in quarters. With no cost below
        // 1 the straight distance never exceeds what is left to pay, and this is what makes the
        // search find the cheapest route.
        for (float& cost : grid.staticCosts)
            cost = random() % 5 == 0 ? X : 1.0f + static_cast<float>(random() % 40) / 4.0f;
        const GridCell start{0, 0}, goal{grid.width - 1, grid.height - 1};
        // Both corners are opened after the random fill, so a failure means that no way exists and
        // not that an end is blocked.
        grid.StaticCost(0, 0) = grid.StaticCost(goal.column, goal.row) = 1.0f;
        Path out;
        const float best = Dijkstra(grid, start, goal);
        ASSERT_EQ(grid.FindPath(out, start, goal), best < 1e29f) << "round " << round;
        if (!out.empty()) {
            EXPECT_EQ(out.front(), start);
            EXPECT_EQ(out.back(), goal);
            // Column and row differences add up to 1, so each move goes to a direct neighbour and
            // never diagonally.
            for (size_t i = 1; i < out.size(); ++i)
                EXPECT_EQ(std::abs(out[i].column - out[i - 1].column) + std::abs(out[i].row - out[i - 1].row),
                          1);
            EXPECT_NEAR(PathCost(grid, out), best, 1e-3f) << "round " << round;
        }
    }
}

// The line adds up the cells it crosses and leaves out the goal cell, the opposite of PathCost,
// which leaves out the start. The price therefore depends on the direction: 6 down the first
// column and 9 back up. A line to the same cell costs that cell. Blocked cells, blocked corners
// beside a diagonal and cells outside give -1.
TEST(PathGrid, LineCost)
{
    PathGrid grid;
    Fill(grid, {{1, 2, 1, 1}, {2, 1, 1, 1}, {3, X, 1, 1}, {4, 1, 1, 1}});
    struct Case {
        GridCell a, b;
        float cost;
    } cases[] = {
        {{0, 0}, {1, 0}, 1.0f},                          // neighbours: the first cell
        {{1, 0}, {0, 0}, 2.0f},  {{0, 0}, {0, 0}, 1.0f}, // the same cell
        {{0, 0}, {0, 3}, 6.0f},                          // 1 + 2 + 3 + 4 - 4
        {{0, 3}, {0, 0}, 9.0f},                          // 1 + 2 + 3 + 4 - 1
        {{0, 1}, {2, 1}, 3.0f},                          // 2 + 1 + 1 - 1
        {{0, 1}, {1, 2}, -1.0f},                         // the goal is blocked
        {{0, 1}, {1, 0}, 2.0f},                          // diagonal with both corners open
        {{0, 2}, {1, 3}, -1.0f},                         // diagonal past the blocked corner (1, 2)
        {{1, 1}, {0, 2}, -1.0f},                         // the other corner
        {{0, 0}, {4, 0}, -1.0f},                         // outside
        {{0, 0}, {3, 1}, 4.0f},  // (0,0) 1, (1,0) 2, max((2,0), (2,1)) 1, (3,1) 1, less (3,1)
        {{0, 3}, {3, 0}, -1.0f}, // through the blocked cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetLineCost(c.a, c.b), c.cost)
            << c.a.column << "," << c.a.row << " -> " << c.b.column << "," << c.b.row;
}

// A run is cut when the straight line is open and no dearer. In the grid with the 10, going
// straight costs 1 + 10 + 1 - 1 = 11 against 4 for the way round, so the detour stays. Its corners
// are still cut past (1, 1), which is dear but not blocked.
TEST(PathGrid, SmoothingCutsStraightRunsAndKeepsBlockedCorners)
{
    struct Case {
        std::vector<std::vector<float>> costs;
        Path path, smoothed;
    } cases[] = {
        {{{1, 1, 1, 1, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{0, 0}, {4, 0}}},
        {{{1, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
        // The corner (1, 1) is blocked: the step round it stays.
        {{{1, 1}, {1, X}}, {{0, 1}, {0, 0}, {1, 0}}, {{0, 1}, {0, 0}, {1, 0}}},
        // A dear cell on the straight line keeps the detour.
        {{{1, 1, 1}, {1, 10, 1}, {1, 1, 1}},
         {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}},
         {{0, 1}, {1, 0}, {2, 1}}},
        {{{1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        PathGrid grid;
        Fill(grid, c.costs);
        // SmoothPath changes the path in place, so it works on a copy of the table's entry.
        Path path = c.path;
        SmoothPath(path, grid);
        EXPECT_EQ(path, c.smoothed);
    }
}

TEST(PathGrid, SmoothedPathsKeepTheirEndsAndNeverCrossABlockedCell)
{
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        PathGrid grid;
        grid.Resize(16, 12);
        for (float& cost : grid.staticCosts)
            cost = random() % 6 == 0 ? X : (random() % 2 ? 1.0f : 0.7f);
        grid.StaticCost(0, 0) = grid.StaticCost(15, 11) = 1.0f;
        Path path;
        // Some random grids leave no way between the corners; there is nothing to smooth then, and
        // the round is skipped.
        if (!grid.FindPath(path, {0, 0}, {15, 11}))
            continue;
        SmoothPath(path, grid);
        EXPECT_EQ(path.front(), (GridCell{0, 0}));
        EXPECT_EQ(path.back(), (GridCell{15, 11}));
        // A negative line cost would mean that smoothing joined two points across a blocked cell
        // or past a blocked corner.
        for (size_t i = 1; i < path.size(); ++i)
            ASSERT_GE(grid.GetLineCost(path[i - 1], path[i]), 0.0f) << "round " << round;
    }
}

} // namespace
