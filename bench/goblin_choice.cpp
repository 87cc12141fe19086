// A play tick of the gameplay controller in which 40 goblins choose among 60 trees on the
// 31 x 25 grid (each sorts the trees by distance and asks for paths until one is found),
// against the same path queries made alone in the same run: the queries' share of the tick.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_level.h"
#include "units/enemies/goblin.h"

namespace
{

constexpr int kGoblins = 40;
constexpr int kTrees = 60;

// The controller writing down every path query of a tick: the goblins' reachability checks
// and the searches of their walks.
class BenchVorn : public BenchLevel
{
  public:
    struct ObjectQuery {
        cObject* from;
        cObject* to;
        bool smooth;
    };

    bool FindPath(std::vector<kiln::vec2>& points, cObject* from, cObject* to, bool smooth) override
    {
        if (recording)
            objectQueries.push_back({from, to, smooth});
        return cVornWidget::FindPath(points, from, to, smooth);
    }
    bool FindPathBetween(std::vector<GridCell>& cells, const GridCell& start, const GridCell& goal) override
    {
        if (recording)
            cellQueries.push_back({start, goal});
        return cVornWidget::FindPathBetween(cells, start, goal);
    }

    bool recording = false;
    std::vector<ObjectQuery> objectQueries;
    std::vector<std::pair<GridCell, GridCell>> cellQueries;
};

// Trees on the right part of an open grid, goblins on the left; each step every goblin
// chooses afresh.
struct Level {
    BenchGame game;
    BenchVorn scene;
    std::vector<cGoblin*> goblins;

    Level()
    {
        game.randomState = 1;
        scene.mode = SCENE_PLAY;
        PathGrid& grid = scene.pathFinder.grid;
        for (int c = 0; c < grid.width; ++c)
            for (int r = 0; r < grid.height; ++r)
                scene.SetCellKind(c, r, 0);
        scene.cLevelWidget::AfterLoad();
        // Without workers the level would be lost as one whose workers are all shut in, and
        // its end would take the goblins; mana for the freezing spell keeps it going.
        scene.stock = {0, 0, 0, 1000};
        for (int i = 0; i < kTrees; ++i)
            Place(106, "tree00_1", 16 + (i % 10) * 1, 2 + (i / 10) * 4);
        for (int i = 0; i < kGoblins; ++i)
            goblins.push_back(
                static_cast<cGoblin*>(Place(117, "goblin_wood", 1 + (i % 8) * 2, 1 + (i / 8) * 5)));
    }
    cObject* Place(int type, const std::string& kind, int column, int row)
    {
        cObject* o = scene.CreateObject(type, 0);
        kiln::vec2 at;
        scene.GetCellCenter(at, {column, row});
        o->SetPosition(at);
        o->SetType(kind);
        return o;
    }
    void Step()
    {
        for (cGoblin* g : goblins) {
            g->SetTarget(nullptr, 0);
            g->SetState(ENEMY_CHOOSING);
        }
        scene.FixedUpdate();
    }
};

void BM_PlayTickWithGoblinsChoosingTrees(benchmark::State& state)
{
    Level level;
    for (auto _ : state)
        level.Step();
    int walking = 0;
    for (cGoblin* g : level.goblins)
        walking += g->GetState() == ENEMY_WALKING;
    state.counters["walking"] = walking;
    state.counters["goblins"] = kGoblins;
    state.counters["trees"] = kTrees;
}
BENCHMARK(BM_PlayTickWithGoblinsChoosingTrees)->Unit(benchmark::kMicrosecond);

void BM_TheSamePathQueriesAlone(benchmark::State& state)
{
    Level level;
    level.scene.recording = true;
    level.Step();
    level.scene.recording = false;
    const auto objectQueries = level.scene.objectQueries;
    const auto cellQueries = level.scene.cellQueries;
    std::vector<kiln::vec2> points;
    std::vector<GridCell> cells;
    for (auto _ : state) {
        for (const auto& q : objectQueries) {
            points.clear();
            benchmark::DoNotOptimize(level.scene.FindPath(points, q.from, q.to, q.smooth));
        }
        for (const auto& q : cellQueries) {
            cells.clear();
            benchmark::DoNotOptimize(level.scene.FindPathBetween(cells, q.first, q.second));
        }
    }
    state.counters["queries"] = static_cast<double>(objectQueries.size() + cellQueries.size());
}
BENCHMARK(BM_TheSamePathQueriesAlone)->Unit(benchmark::kMicrosecond);

} // namespace
