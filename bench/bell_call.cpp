// The play tick in which the alarm bell calls 100 workers across an open level, against the
// 100 PathGrid::FindPath searches from each worker's cell to its stop beside the bell made
// alone: the searches' share of the ring.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_level.h"
#include "units/characters/bell.h"
#include "units/worker/worker.h"

namespace
{

constexpr int kWorkers = 100;

// Workers spread over the whole open grid, the bell in its middle.
struct Level {
    BenchGame game;
    BenchLevel scene;
    cBell* bell = nullptr;
    std::vector<cWorker*> workers;
    std::vector<kiln::vec2> starts;

    Level()
    {
        game.randomState = 1;
        scene.mode = SCENE_PLAY;
        PathGrid& grid = scene.pathFinder.grid;
        for (int c = 0; c < grid.width; ++c)
            for (int r = 0; r < grid.height; ++r)
                scene.SetCellKind(c, r, 0);
        scene.cLevelWidget::AfterLoad();
        bell = static_cast<cBell*>(scene.CreateObject(123, 0));
        kiln::vec2 middle;
        scene.GetCellCenter(middle, {grid.width / 2, grid.height / 2});
        bell->SetPosition(middle);
        bell->SetType("bell00");
        for (int n = 0; n < kWorkers; ++n) {
            auto* w = static_cast<cWorker*>(scene.CreateObject(104, 0));
            kiln::vec2 at;
            scene.GetCellCenter(at, {(n * 7) % grid.width, (n * 3) % grid.height});
            w->SetPosition(at);
            w->SetType("");
            workers.push_back(w);
            starts.push_back(at);
        }
    }
    // Every worker back on its cell, idle and without a target.
    void Reset()
    {
        for (size_t i = 0; i < workers.size(); ++i) {
            workers[i]->SetTarget(nullptr, 0);
            workers[i]->SetPosition(starts[i]);
            workers[i]->SetState(WORKER_IDLE);
        }
    }
};

void BM_BellCallsEveryWorker(benchmark::State& state)
{
    Level level;
    for (auto _ : state) {
        state.PauseTiming();
        level.Reset();
        state.ResumeTiming();
        level.bell->Ring();
        level.scene.FixedUpdate();
    }
    state.counters["workers"] = kWorkers;
}
BENCHMARK(BM_BellCallsEveryWorker)->Unit(benchmark::kMicrosecond);

void BM_TheirSearchesAlone(benchmark::State& state)
{
    Level level;
    std::vector<std::pair<GridCell, GridCell>> searches;
    for (cWorker* w : level.workers) {
        GridCell start, goal;
        level.scene.WorldToCell(start, w->GetPosition());
        level.scene.WorldToCell(goal, level.scene.GetArrivalPoint(level.bell, w->GetPosition()));
        searches.push_back({start, goal});
    }
    RunSearchesAlone(state, level.scene.pathFinder.grid, searches);
}
BENCHMARK(BM_TheirSearchesAlone)->Unit(benchmark::kMicrosecond);

} // namespace
