#pragma once
// What the benchmarks of the gameplay controller share: a game object with four resources
// and no players, the controller drawing into a batch of its own with the cursor far off
// the level, so that nothing is hovered, and the grid searches of a step made alone.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/render_batch.h"
#include "framework/game/middle.h"
#include "level/controller/vorn_widget.h"
#include "scene/path/path_grid.h"

class BenchGame : public cMiddle
{
  public:
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return 100; }
    int GetResourceCount() override { return 4; }
};

class BenchLevel : public cVornWidget
{
  public:
    kiln::RenderBatch* GetSpriteBatch() override { return &batch; }
    void GetCursorWorldPos(kiln::vec2& out) override { out = {-5000.0f, -5000.0f}; }
    void UpdateCursor() override {}

    kiln::RenderBatch batch;
};

// The searches between the cells given, one after another, as often as the benchmark asks.
inline void RunSearchesAlone(benchmark::State& state, PathGrid& grid,
                             const std::vector<std::pair<GridCell, GridCell>>& searches)
{
    std::vector<GridCell> cells;
    for (auto _ : state)
        for (const auto& s : searches) {
            cells.clear();
            benchmark::DoNotOptimize(grid.FindPath(cells, s.first, s.second));
        }
    state.counters["searches"] = static_cast<double>(searches.size());
}
