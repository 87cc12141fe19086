/*
 * Lets workers, sources and buildings run on a scene that tests step by hand. UnitScene is both
 * the scene and the global level controller, and it offers UnitGrid through services for paths,
 * free cells and stock. A delivery arrives as an input message, goes through HandleWorkerDelivered
 * and ends in the grid's stock, which the scene exposes under the same name. Since
 * g_LevelController is a single global pointer, only one UnitScene can be in use at a time.
 */
#pragma once
// A stand-in for the gameplay controller over a small grid: the scene makes workers,
// sources, buildings and clouds, keeps a stock, a home, spell timers and the unit counters,
// banks deliveries as the level does, and registers two-frame sprites for every name units
// ask for, so animations run and end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/game/middle.h"
#include "scene/support/grid_level.h"
#include "scene/support/scene_test_kit.h"
#include "support/steps.h"
#include "units/base/unit_level.h"
#include "units/buildings/build.h"
#include "units/resources/source.h"
#include "units/support/test_sheets.h"
#include "units/worker/worker.h"
#include "units/worker/worker_cloud.h"
#include "units/worker/worker_delivery.h"

namespace unit_test
{

// The resource count of 4 matches the four entries of UnitGrid::stock. RandomState hands out a
// reference, so a test can seed the generator and get the same run each time.
class TestGame : public cMiddle, public TestSheets
{
  public:
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return 100; }
    int GetResourceCount() override { return 4; }
    uint32_t& RandomState() { return randomState; }
};

// The grid stand-in with the path queries units add: the nearest free cell, paths to an
// object's free cell, footprint hits and a stock the level banks into.
class UnitGrid : public scene_test::GridLevel
{
  public:
    UnitGrid(cBaseWidget* scene, int columns, int rows) : GridLevel(scene, columns, rows) {}

    void AddResources(const ResourceAmounts& amounts) override
    {
        // Stops at the shorter list: a short amounts leaves the rest of the stock alone, and
        // surplus entries are dropped.
        for (size_t i = 0; i < stock.size() && i < amounts.size(); ++i)
            stock[i] += amounts[i];
    }
    bool FindPath(std::vector<kiln::vec2>& points, cObject* from, cObject* to, bool smooth) override
    {
        // The path leads to a free cell of the target, not to its own position. A goal still equal
        // to GridCell{} means no such cell was found; that, or a from that is no cMan, gives no
        // path.
        GridCell goal;
        GetFreeCellOf(goal, to);
        auto* walker = dynamic_cast<cMan*>(from);
        return walker && goal != GridCell{} && FindPathToCell(points, walker, goal.column, goal.row, smooth);
    }
    void FindFreeCellNear(GridCell& out, const GridCell& cell) override
    {
        // Searches square rings outward, from the cell itself at radius 0 up to radius 9, and
        // takes a kind of 0 or more as free. Around a blocked {5, 5} the corner {4, 4} is tried
        // first, then {5, 4}. With nothing free, out stays GridCell{}. It is reset before cell is
        // read, so the two must be separate objects.
        out = GridCell{};
        for (int radius = 0; radius <= 9; ++radius)
            for (int dr = -radius; dr <= radius; ++dr)
                for (int dc = -radius; dc <= radius; ++dc)
                    if ((std::abs(dr) == radius || std::abs(dc) == radius) &&
                        GetCellKindAt({cell.column + dc, cell.row + dr}) >= 0) {
                        out = {cell.column + dc, cell.row + dr};
                        return;
                    }
    }
    bool ObjectCoversPoint(cObject* object, const kiln::vec2& point) override
    {
        GridCell first, last, at;
        if (!GetObjectCellBounds(object, first, last))
            return false;
        WorldToCell(at, point);
        return at != GridCell{} && at.column >= first.column && at.column <= last.column &&
               at.row >= first.row && at.row <= last.row;
    }

    // Wandering goes back and forth between the walker's cell and the one this far right.
    bool FindRandomCellNear(std::vector<kiln::vec2>& points, cObject* walker) override
    {
        auto* man = dynamic_cast<cMan*>(walker);
        if (wanderCells == 0 || !man)
            return false;
        GridCell at;
        GetObjectCell(at, walker);
        // The sign flips before use, even if no path is found. With wanderCells at 3 and the
        // walker in column 8, the first call aims at column 5 and the next, made from there, at
        // column 8 again.
        wanderCells = -wanderCells;
        return FindPathToCell(points, man, at.column + wanderCells, at.row, false);
    }

    ResourceAmounts stock = ResourceAmounts(4, 0);
    int wanderCells = 0;
};

class UnitScene : public scene_test::TestScene, public cLevelController
{
  public:
    UnitScene(int columns = 20, int rows = 16) : grid(this, columns, rows), stock(grid.stock)
    {
        services = &grid;
        g_LevelController = this;
    }
    ~UnitScene() override
    {
        // Empties the scene while the grid and the controller pointer are still valid, since
        // objects may use both as they go.
        Clear();
        g_LevelController = nullptr;
    }

    cObject* CreateObject(int type, int objectId) override
    {
        cObject* o = nullptr;
        switch (type) {
        case 101:
            o = new cBuild(this);
            break;
        case 104:
            o = new cWorker(this);
            break;
        case 106:
            o = new cSource(this);
            break;
        case 130:
            o = new cWorkerCloud(this);
            break;
        default:
            return scene_test::TestScene::CreateObject(type, objectId);
        }
        AddObject(o, objectId);
        return o;
    }
    int InputPlay(int kind, MsgParam param) override
    {
        // The param must point to a live DeliveryRecord, as it is dereferenced unchecked. The
        // message still goes on to the base scene afterwards.
        if (kind == GAMEMSG_WORKER_DELIVERED)
            HandleWorkerDelivered(this, *FromParam<DeliveryRecord>(param));
        return scene_test::TestScene::InputPlay(kind, param);
    }
    void Clear() override
    {
        // Dropped before the objects are, so the home pointer never outlives its building.
        homeBuilding = nullptr;
        scene_test::TestScene::Clear();
    }

    template <class T> T* Make(int type, const std::string& kind, kiln::vec2 at)
    {
        // The cast is unchecked, so the type number must be the one CreateObject maps to T. The
        // position is set first, so SetType already sees the final place.
        auto* o = static_cast<T*>(CreateObject(type, 0));
        o->SetPosition(at);
        o->SetType(kind);
        return o;
    }
    cWorker* Worker(kiln::vec2 at) { return Make<cWorker>(104, "", at); }
    cSource* Source(const std::string& kind, kiln::vec2 at) { return Make<cSource>(106, kind, at); }
    cBuild* Home(kiln::vec2 at) { return Make<cBuild>(101, "base00", at); }

    // The fixed step a number of times.
    void Run(int ticks) { kiln_test::Ticks(*this, ticks); }
    int CountInputs(int code) const
    {
        int n = 0;
        for (const SceneMessage& m : inputs)
            n += m.code == code;
        return n;
    }
    int CountQueued(int code, MsgParam param) const
    {
        int n = 0;
        for (const SceneMessage& m : messages)
            n += m.code == code && m.param == param;
        return n;
    }
    cObject* GetHomeBuilding() { return homeBuilding; }
    void SetSpell(int kind, bool on) { spellTimers[kind] = on ? 1.0f : -1.0f; }

    // cLevelController.
    int SendGameMessage(int code, MsgParam param) override { return OnInput(code, param); }
    // Qualified because a plain call would find this override again and recurse without end;
    // IsEditor below has the same need.
    void QueueMessage(int code, MsgParam param) override { cBaseWidget::QueueMessage(code, param); }
    void UpdateReachability(int) override {}
    bool FindPathBetween(std::vector<GridCell>&, const GridCell&, const GridCell&) override { return false; }
    kiln::vec2 GetArrivalPoint(cGameObject* target, const kiln::vec2&) override
    {
        return target->GetPosition();
    }
    const std::string& GetLevelName() const override { return levelName; }
    bool IsEditor() const override { return cBaseWidget::IsEditor(); }
    bool OpensEditorAfterLoad() const override { return editorAfterLoad; }
    void EndInGameOver(const std::string& text) override
    {
        gameOverText = text;
        QueueMessage(WIDMSG_ALL_TASKS_DONE, 0);
    }

    UnitGrid grid;
    // Refers to the grid's own stock, so assigning to it in a test resets the amounts that
    // AddResources adds to.
    ResourceAmounts& stock;
    bool editorAfterLoad = false;
    std::string gameOverText;
};

// The centre of a 48-unit cell.
inline kiln::vec2 CellCentre(int column, int row)
{
    // Cell {2, 2} gives (120, 120).
    return {(float(column) + 0.5f) * 48.0f, (float(row) + 0.5f) * 48.0f};
}

} // namespace unit_test
