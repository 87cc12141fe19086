// The scene's grid A* against Boost.Graph's astar_search on the same grids and queries: a
// level-sized grid of 31 by 25 cells and a 256 by 256 stress grid, both with the game's
// cost kinds (free 0, road 0.7, rough 10, plain 1) and blocked cells.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "scene/path/path_grid.h"

namespace
{

// Builds two random grids from fixed seeds, draws 32 solvable queries for each, and times the
// grid's own search and Boost's A* over the same list. The benchmarks receive an accessor function
// instead of a world, so a grid is made at its first use and shared by later runs. One iteration
// walks the whole query list, and the item count turns the result into queries per second. The
// Boost side first turns the grid into a directed graph whose vertex numbers are row * width +
// column, and its queries and heuristic rely on that numbering.
struct Query {
    GridCell start, goal;
};

struct World {
    PathGrid grid;
    std::vector<Query> queries;
};

void MakeWorld(World& w, int width, int height, unsigned seed)
{
    w.grid.Resize(width, height);
    std::mt19937 random(seed);
    // Repeated entries set the odds: out of ten, two are 0, two 0.7, three 1, one 10 and two
    // blocked (negative).
    const float kinds[] = {0.0f, 0.7f, 1.0f, 1.0f, 10.0f, 0.0f, 0.7f, -2.0f, -2.0f, 1.0f};
    for (float& cost : w.grid.staticCosts)
        cost = kinds[random() % 10];
    std::vector<GridCell> open;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (w.grid.GetCellCost(c, r) >= 0.0f)
                open.push_back({c, r});
    std::vector<GridCell> path;
    while (w.queries.size() < 32) {
        // Braced initialisers evaluate left to right, so start is drawn before goal and a seed
        // gives the same queries everywhere. Start and goal may coincide.
        const Query q{open[random() % open.size()], open[random() % open.size()]};
        // A pair without a path is dropped and redrawn, so the loop ends only once 32 pairs have
        // been solved.
        if (w.grid.FindPath(path, q.start, q.goal))
            w.queries.push_back(q);
    }
}

const World& Level()
{
    static const std::unique_ptr<World> w = [] {
        auto made = std::make_unique<World>();
        MakeWorld(*made, 31, 25, 11);
        return made;
    }();
    return *w;
}

const World& Stress()
{
    static const std::unique_ptr<World> w = [] {
        auto made = std::make_unique<World>();
        MakeWorld(*made, 256, 256, 12);
        return made;
    }();
    return *w;
}

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Every walkable cell to each walkable neighbour, weighted by the cost of the cell entered.
Graph MakeGraph(const PathGrid& grid)
{
    Graph g(static_cast<size_t>(grid.width * grid.height));
    const int dc[4] = {0, -1, 1, 0}, dr[4] = {-1, 0, 0, 1};
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            // Blocked cells keep their vertex but get no edges, so the numbering has no gaps: on a
            // width of 31, column 3 of row 2 is vertex 65.
            if (grid.GetCellCost(c, r) < 0.0f)
                continue;
            for (int k = 0; k < 4; ++k) {
                // Neighbours beyond the border are asked for too and must come back negative.
                // Otherwise, at width 31, the left neighbour of column 0 in row 1 would become
                // vertex 30, the last cell of row 0.
                const float cost = grid.GetCellCost(c + dc[k], r + dr[k]);
                if (cost >= 0.0f)
                    boost::add_edge(static_cast<Vertex>(r * grid.width + c),
                                    static_cast<Vertex>((r + dr[k]) * grid.width + c + dc[k]), cost, g);
            }
        }
    return g;
}

struct Distance : boost::astar_heuristic<Graph, float> {
    Distance(int width_, Vertex goal_) : width(width_), goal(goal_) {}
    float operator()(Vertex v) const
    {
        // Both operands become int before the subtraction, since an unsigned difference would wrap
        // when v lies past the goal. With width 31, from vertex 0 to vertex 65 the offsets are 3
        // and 2, giving about 3.61.
        const float dx = static_cast<float>(static_cast<int>(goal % width) - static_cast<int>(v % width));
        const float dy = static_cast<float>(static_cast<int>(goal / width) - static_cast<int>(v / width));
        return std::sqrt(dx * dx + dy * dy);
    }
    size_t width;
    Vertex goal;
};

// Thrown to leave astar_search, which has no other early exit.
struct FoundGoal {
};

struct StopAtGoal : boost::default_astar_visitor {
    explicit StopAtGoal(Vertex goal_) : goal(goal_) {}
    // Boost calls this when a vertex is taken off the queue, not when it is first discovered, so
    // the search ends with the goal's predecessor already set.
    void examine_vertex(Vertex v, const Graph&)
    {
        if (v == goal)
            throw FoundGoal();
    }
    Vertex goal;
};

void BM_GridAStar(benchmark::State& state, const World& (*world)())
{
    // The World was created non-const, so casting the const away is defined.
    PathGrid& grid = const_cast<PathGrid&>(world().grid);
    std::vector<GridCell> path;
    for (auto _ : state)
        for (const Query& q : world().queries) {
            grid.FindPath(path, q.start, q.goal);
            benchmark::DoNotOptimize(path.data());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world().queries.size()));
}

void BM_BoostAStar(benchmark::State& state, const World& (*world)())
{
    const PathGrid& grid = world().grid;
    // Built before the timed loop, so the conversion is not measured. The two arrays below are
    // reused, but each search still initialises its entries for every vertex within the timing.
    const Graph g = MakeGraph(grid);
    const size_t n = boost::num_vertices(g);
    std::vector<Vertex> predecessor(n);
    std::vector<float> distance(n);
    for (auto _ : state)
        for (const Query& q : world().queries) {
            const auto start = static_cast<Vertex>(q.start.row * grid.width + q.start.column);
            const auto goal = static_cast<Vertex>(q.goal.row * grid.width + q.goal.column);
            try {
                boost::astar_search(g, start, Distance(grid.width, goal),
                                    boost::predecessor_map(predecessor.data())
                                        .distance_map(distance.data())
                                        .visitor(StopAtGoal(goal)));
            } catch (const FoundGoal&) {
            }
            benchmark::DoNotOptimize(predecessor.data());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world().queries.size()));
}

BENCHMARK_CAPTURE(BM_GridAStar, level_31x25, &Level);
BENCHMARK_CAPTURE(BM_BoostAStar, level_31x25, &Level);
BENCHMARK_CAPTURE(BM_GridAStar, stress_256x256, &Stress);
BENCHMARK_CAPTURE(BM_BoostAStar, stress_256x256, &Stress);

} // namespace
