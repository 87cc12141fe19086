// The worker dispatch of one play step: 10 marks and 20 free workers on a 31 x 25 grid with
// walls to go round, against the 200 path searches (every worker to every mark) on the path
// grid alone. The fixed step is 1/30 s (33.3 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_level.h"
#include "scene/objects/game_object.h"
#include "units/worker/worker.h"

namespace
{

// These two multiply to the 200 searches of the reference benchmark, which also uses them for its
// item count.
constexpr int kMarks = 10;
constexpr int kWorkers = 20;

// A workable object with no price that is always ready.
class Target : public cGameObject
{
  public:
    explicit Target(cBaseWidget* owner) : cGameObject(owner) {}
    int GetObjectType() const override { return 106; }
    // Kinds other than 106 go on to the base class, so a target still passes for whatever a plain
    // cGameObject does.
    bool IsObjectType(int kind) const override { return kind == 106 || cGameObject::IsObjectType(kind); }
    int CanStartWork() override { return 0; }
};

kiln::vec2 Centre(cLevelWidget& level, int column, int row)
{
    kiln::vec2 p;
    level.GetCellCenter(p, {column, row});
    return p;
}

// The vectors run in parallel: starts[i] is the place Reset returns workers[i] to.
struct DispatchLevel {
    BenchLevel level;
    std::vector<cWorker*> workers;
    std::vector<Target*> targets;
    std::vector<kiln::vec2> starts;

    DispatchLevel()
    {
        level.SetLevelSize(31 * 48.0f, 25 * 48.0f);
        // Column 10 is open only in rows 20 to 24 and column 20 only in rows 0 to 4, so a path
        // from left to right has to pass low row numbers at one wall and high ones at the other.
        for (int c = 0; c < level.pathFinder.grid.width; ++c)
            for (int r = 0; r < level.pathFinder.grid.height; ++r)
                level.SetCellKind(c, r, (c == 10 && r < 20) || (c == 20 && r > 4) ? -1 : 0);
        for (int i = 0; i < kWorkers; ++i) {
            auto* w = new cWorker(&level);
            level.AddObject(w, 0);
            // Columns 2 to 7, all left of the first wall: worker 7 starts at column 3, row 9.
            starts.push_back(Centre(level, 2 + i % 6, 2 + i));
            workers.push_back(w);
        }
        for (int i = 0; i < kMarks; ++i) {
            auto* t = new Target(&level);
            level.AddObject(t, 0);
            // Columns 24 to 29, all beyond the second wall: target 7 stands at column 25, row 17.
            t->SetPosition(Centre(level, 24 + i % 6, 3 + 2 * i));
            t->state = 1;
            targets.push_back(t);
        }
        // Workers get their positions only in Reset, and the path search benchmark reads them
        // without calling it itself.
        Reset();
    }
    // Every worker free at its start and one mark on every target.
    void Reset()
    {
        level.ClearMarks();
        for (size_t i = 0; i < workers.size(); ++i) {
            workers[i]->SetTarget(nullptr, 0);
            workers[i]->SetPosition(starts[i]);
            workers[i]->SetState(WORKER_IDLE);
        }
        for (Target* t : targets)
            level.AddMark(t, 1);
    }
};

void BM_DispatchWorkers10Marks20Workers(benchmark::State& state)
{
    DispatchLevel d;
    for (auto _ : state) {
        state.PauseTiming();
        // A dispatch changes marks and workers, so each iteration needs a fresh start; the clock
        // is stopped meanwhile.
        d.Reset();
        state.ResumeTiming();
        d.level.DispatchWorkers();
    }
    // Reset runs before a dispatch and not after it, so the marks still show what the last
    // iteration assigned.
    int sent = 0;
    for (const OrderMark& m : d.level.marks)
        sent += m.man != nullptr;
    state.counters["sent"] = sent;
}
BENCHMARK(BM_DispatchWorkers10Marks20Workers)->Unit(benchmark::kMicrosecond);

void BM_Same200PathSearchesAlone(benchmark::State& state)
{
    // The cells are worked out once, ahead of the timed loop, which leaves only the searches to be
    // measured.
    DispatchLevel d;
    std::vector<GridCell> from, to;
    for (cWorker* w : d.workers) {
        GridCell c;
        d.level.WorldToCell(c, w->GetPosition());
        from.push_back(c);
    }
    for (Target* t : d.targets) {
        GridCell c;
        d.level.WorldToCell(c, t->GetPosition());
        to.push_back(c);
    }
    std::vector<GridCell> cells;
    for (auto _ : state)
        for (const GridCell& goal : to)
            for (const GridCell& start : from) {
                // Emptied so that each search begins with no cells; the vector keeps its capacity,
                // which spares repeated allocation.
                cells.clear();
                benchmark::DoNotOptimize(d.level.pathFinder.grid.FindPath(cells, start, goal));
            }
    state.SetItemsProcessed(state.iterations() * kMarks * kWorkers);
}
BENCHMARK(BM_Same200PathSearchesAlone)->Unit(benchmark::kMicrosecond);

} // namespace
