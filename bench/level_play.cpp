// The gameplay controller's heavy steps: the reachability pass over 120 workable objects
// against the same 120 searches on the path grid alone, and a play tick over 300 objects
// (200 walkers on long walks and 100 standing objects in the units layer) against the scene
// base's play tick over the same objects. The fixed step is 1/30 s (33.3 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_level.h"
#include "scene/objects/game_object.h"
#include "scene/objects/man.h"

namespace
{

constexpr int kWorkable = 120;
constexpr int kWalkers = 200;
constexpr int kStanding = 100;

// A plant: one of the types the reachability pass tests.
class Plant : public cGameObject
{
  public:
    explicit Plant(cBaseWidget* owner) : cGameObject(owner) {}
    int GetObjectType() const override { return 107; }
    bool IsObjectType(int kind) const override { return kind == 107 || cGameObject::IsObjectType(kind); }
};

kiln::vec2 Centre(cLevelWidget& level, int column, int row)
{
    kiln::vec2 p;
    level.GetCellCenter(p, {column, row});
    return p;
}

// Walkable cells with two walls that paths must go round.
void Ground(cLevelWidget& level)
{
    for (int c = 0; c < level.pathFinder.grid.width; ++c)
        for (int r = 0; r < level.pathFinder.grid.height; ++r)
            level.SetCellKind(c, r,
                              (c == 10 && r < 20) || (c == 20 && r > 4) ? -1
                              : (c + r) % 7 == 0                        ? 1
                                                                        : 0);
}

struct ReachLevel {
    BenchLevel level;
    std::vector<cGameObject*> objects;
    std::vector<GridCell> goals;
    GridCell door;

    ReachLevel()
    {
        Ground(level);
        auto* home = new Plant(&level);
        level.AddObject(home, 0);
        home->SetPosition(Centre(level, 3, 12));
        home->SetFootprint(3, 3);
        home->MarkFootprint(1);
        cObject* node = level.CreateObject(3, 0);
        node->SetPosition(Centre(level, 5, 12));
        home->AttachObject(node);
        level.homeBuilding = home;
        level.WorldToCell(door, node->GetPosition());
        for (int i = 0; i < kWorkable; ++i) {
            auto* plant = new Plant(&level);
            level.AddObject(plant, 0);
            const int column = 6 + (i * 7) % 24, row = (i * 11) % 25;
            plant->SetPosition(Centre(level, column, row));
            objects.push_back(plant);
            goals.push_back({column, row});
        }
    }
};

void BM_UpdateReachability3(benchmark::State& state)
{
    ReachLevel r;
    for (auto _ : state)
        r.level.UpdateReachability(3);
    state.SetItemsProcessed(state.iterations() * kWorkable);
}
BENCHMARK(BM_UpdateReachability3);

void BM_SamePathSearchesAlone(benchmark::State& state)
{
    ReachLevel r;
    std::vector<GridCell> cells;
    for (auto _ : state)
        for (const GridCell& goal : r.goals) {
            cells.clear();
            benchmark::DoNotOptimize(r.level.pathFinder.grid.FindPath(cells, r.door, goal));
        }
    state.SetItemsProcessed(state.iterations() * kWorkable);
}
BENCHMARK(BM_SamePathSearchesAlone);

// 200 walkers going back and forth between far cells for longer than any run, and 100
// objects standing in the units layer.
struct PlayLevel {
    BenchLevel level;

    PlayLevel()
    {
        Ground(level);
        level.mode = SCENE_PLAY;
        for (int i = 0; i < kWalkers; ++i) {
            auto* man = new cMan(&level);
            man->layer = 6;
            level.AddObject(man, 0);
            const kiln::vec2 a = Centre(level, 12 + i % 7, 2 + i % 20),
                             b = Centre(level, 18 - i % 5, 22 - i % 18);
            std::vector<kiln::vec2> path;
            for (int k = 0; k < 4000; ++k)
                path.push_back(k % 2 ? b : a);
            man->SetPosition(a);
            man->MoveAlongPath(path, nullptr, 0);
        }
        for (int i = 0; i < kStanding; ++i) {
            auto* object = new cGameObject(&level);
            object->layer = 6;
            level.AddObject(object, 0);
            object->SetPosition(Centre(level, (i * 3) % 31, (i * 5) % 25));
        }
    }
};

void BM_ControllerPlayTick300(benchmark::State& state)
{
    PlayLevel p;
    for (auto _ : state)
        p.level.TickPlay();
    state.SetItemsProcessed(state.iterations() * (kWalkers + kStanding));
}
BENCHMARK(BM_ControllerPlayTick300);

void BM_BaseTickPlay300(benchmark::State& state)
{
    PlayLevel p;
    for (auto _ : state)
        p.level.cBaseWidget::TickPlay();
    state.SetItemsProcessed(state.iterations() * (kWalkers + kStanding));
}
BENCHMARK(BM_BaseTickPlay300);

} // namespace
