// 30 skeletons hunting 40 workers on a 31 x 25 grid with walls to go round: one play tick in
// which every skeleton chooses its worker and sets off, against the same path queries on the
// level alone, recorded from that tick. The walled case shuts 20 of the workers, nearer to the
// skeletons than the others, into a pen no path reaches: every choice searches for each of
// them in vain first. "step_share" is the share of the 33.3 ms fixed step
// (an inverted rate, so the report prints it with an "s").
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_level.h"
#include "units/enemies/skeleton.h"
#include "units/worker/worker.h"

namespace
{

constexpr int kSkeletons = 30;
constexpr int kWorkers = 40;

// A search between two objects' approach points, or one between two cells (a walk's path).
struct PathQuery {
    cObject* from = nullptr;
    cObject* to = nullptr;
    GridCell start;
    GridCell goal;
};

// Records the path queries the units make, so the same ones can run alone.
class RecordingLevel : public BenchLevel
{
  public:
    bool FindPath(std::vector<kiln::vec2>& points, cObject* from, cObject* to, bool smooth) override
    {
        if (recording)
            queries.push_back({from, to, {}, {}});
        return cVornWidget::FindPath(points, from, to, smooth);
    }
    bool FindPathBetween(std::vector<GridCell>& cells, const GridCell& start, const GridCell& goal) override
    {
        if (recording)
            queries.push_back({nullptr, nullptr, start, goal});
        return cVornWidget::FindPathBetween(cells, start, goal);
    }
    bool Replay(const PathQuery& q, std::vector<kiln::vec2>& points, std::vector<GridCell>& cells)
    {
        if (q.from)
            return cVornWidget::FindPath(points, q.from, q.to, true);
        return cVornWidget::FindPathBetween(cells, q.start, q.goal);
    }

    bool recording = false;
    std::vector<PathQuery> queries;
};

kiln::vec2 Centre(cLevelWidget& level, int column, int row)
{
    kiln::vec2 p;
    level.GetCellCenter(p, {column, row});
    return p;
}

// The ring of walls round columns 12 to 17 and rows 13 to 16.
bool InPenWall(int c, int r)
{
    const bool ringColumns = c == 11 || c == 18, ringRows = r == 12 || r == 17;
    return ((ringColumns && r >= 12 && r <= 17) || (ringRows && c >= 11 && c <= 18));
}

struct HuntLevel {
    RecordingLevel level;
    std::vector<cSkeleton*> skeletons;
    std::vector<cWorker*> workers;
    std::vector<kiln::vec2> skeletonStarts;
    std::vector<kiln::vec2> workerStarts;

    explicit HuntLevel(int penned)
    {
        level.SetLevelSize(31 * 48.0f, 25 * 48.0f);
        for (int c = 0; c < level.pathFinder.grid.width; ++c)
            for (int r = 0; r < level.pathFinder.grid.height; ++r)
                level.SetCellKind(c, r,
                                  (c == 10 && r < 20) || (c == 20 && r > 4) || InPenWall(c, r) ? -1 : 0);
        level.mode = SCENE_PLAY;
        for (int i = 0; i < kWorkers; ++i) {
            auto* w = new cWorker(&level);
            level.AddObject(w, 0);
            if (i < penned)
                workerStarts.push_back(Centre(level, 12 + i % 6, 13 + (i / 6) % 4));
            else
                workerStarts.push_back(Centre(level, 22 + i % 8, 1 + (i * 3) % 24));
            workers.push_back(w);
        }
        for (int i = 0; i < kSkeletons; ++i) {
            auto* s = new cSkeleton(&level);
            level.AddObject(s, 0);
            s->SetType("skeleton");
            skeletonStarts.push_back(Centre(level, 1 + i % 8, 1 + (i * 5) % 24));
            skeletons.push_back(s);
        }
        Reset();
    }
    // Every skeleton about to choose at its start; the workers rest where they began.
    void Reset()
    {
        for (size_t i = 0; i < workers.size(); ++i) {
            workers[i]->SetTarget(nullptr, 0);
            workers[i]->scareSource = nullptr;
            workers[i]->SetPosition(workerStarts[i]);
            workers[i]->SetState(WORKER_RESTING);
        }
        for (size_t i = 0; i < skeletons.size(); ++i) {
            cSkeleton* s = skeletons[i];
            s->SetTarget(nullptr, 0);
            s->SetPosition(skeletonStarts[i]);
            s->fresh = true;
            s->SetState(ENEMY_CHOOSING);
        }
    }
};

void SetStepShare(benchmark::State& state)
{
    // Seconds per iteration x 30: the share of one fixed step.
    state.counters["step_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 30.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlayTick30SkeletonsHunting40Workers(benchmark::State& state)
{
    HuntLevel h(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        h.Reset();
        state.ResumeTiming();
        h.level.TickPlay();
    }
    int hunting = 0;
    for (cSkeleton* s : h.skeletons)
        hunting += s->GetState() == ENEMY_WALKING;
    state.counters["hunting"] = hunting;
    SetStepShare(state);
}
BENCHMARK(BM_PlayTick30SkeletonsHunting40Workers)
    ->ArgName("penned")
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

void BM_SamePathQueriesAlone(benchmark::State& state)
{
    HuntLevel h(static_cast<int>(state.range(0)));
    h.level.recording = true;
    h.level.TickPlay();
    h.level.recording = false;
    const std::vector<PathQuery> queries = h.level.queries;
    std::vector<kiln::vec2> points;
    std::vector<GridCell> cells;
    for (auto _ : state)
        for (const PathQuery& q : queries) {
            points.clear();
            cells.clear();
            benchmark::DoNotOptimize(h.level.Replay(q, points, cells));
        }
    state.counters["queries"] = static_cast<double>(queries.size());
    SetStepShare(state);
}
BENCHMARK(BM_SamePathQueriesAlone)->ArgName("penned")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
