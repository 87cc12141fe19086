// A play tick of the gameplay controller with 60 workers in the states that ask for a path
// every step and find none (frightened with no cell to flee to, idle with no cell to wander
// to), against the same PathGrid::FindPath searches made alone: the searches' share of the
// step.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_level.h"
#include "units/worker/worker.h"

namespace
{

constexpr int kWorkers = 60;

// The controller writing down the cells each search went between.
class BenchVorn : public BenchLevel
{
  public:
    bool FindPathToCell(std::vector<kiln::vec2>& points, cMan* man, int column, int row, bool smooth) override
    {
        if (recording) {
            GridCell start;
            WorldToCell(start, man->GetApproachPoints().front());
            searches.push_back({start, {column, row}});
        }
        return cVornWidget::FindPathToCell(points, man, column, row, smooth);
    }

    bool recording = false;
    std::vector<std::pair<GridCell, GridCell>> searches;
};

// Every worker stands on a cell of its own: the cells of an odd column or row are rock, so
// each search around a worker ends at once without a path, and each step asks again.
struct Level {
    BenchGame game;
    BenchVorn scene;
    cObject* scare = nullptr;
    std::vector<cWorker*> idle;

    Level()
    {
        game.randomState = 1;
        scene.mode = SCENE_PLAY;
        PathGrid& grid = scene.pathFinder.grid;
        for (int c = 0; c < grid.width; ++c)
            for (int r = 0; r < grid.height; ++r)
                scene.SetCellKind(c, r, (c % 2 || r % 2) ? -1 : 0);
        scene.cLevelWidget::AfterLoad();
        scare = scene.CreateObject(1, 0);
        int n = 0;
        for (int c = 0; c < grid.width && n < kWorkers; c += 2)
            for (int r = 0; r < grid.height && n < kWorkers; r += 2, ++n) {
                auto* w = static_cast<cWorker*>(scene.CreateObject(104, 0));
                kiln::vec2 at;
                scene.GetCellCenter(at, {c, r});
                w->SetPosition(at);
                w->SetType("");
                if (n % 2) {
                    w->scareSource = scare;
                    w->SetState(WORKER_FRIGHTENED);
                } else {
                    idle.push_back(w);
                }
            }
    }
    // Idle workers that found nowhere to go sit down; they are stood up again for each step.
    void Step()
    {
        for (cWorker* w : idle)
            w->SetState(WORKER_IDLE);
        scene.FixedUpdate();
    }
};

void BM_PlayTickWithPathHungryWorkers(benchmark::State& state)
{
    Level level;
    for (auto _ : state)
        level.Step();
    state.counters["workers"] = kWorkers;
}
BENCHMARK(BM_PlayTickWithPathHungryWorkers)->Unit(benchmark::kMicrosecond);

void BM_TheSameSearchesAlone(benchmark::State& state)
{
    Level level;
    level.scene.recording = true;
    level.Step();
    level.scene.recording = false;
    const auto searches = level.scene.searches;
    RunSearchesAlone(state, level.scene.pathFinder.grid, searches);
}
BENCHMARK(BM_TheSameSearchesAlone)->Unit(benchmark::kMicrosecond);

} // namespace
