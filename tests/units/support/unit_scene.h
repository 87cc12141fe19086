#pragma once
// A stand-in for the gameplay controller over a small grid: the scene makes workers,
// sources, buildings and clouds, keeps a stock, a home, spell timers and the unit counters,
// banks deliveries as the level does, and registers two-frame sprites for every name units
// ask for, so animations run and end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "framework/game/middle.h"
#include "framework/game/texture_info_ex.h"
#include "scene/support/grid_level.h"
#include "scene/support/scene_test_kit.h"
#include "support/steps.h"
#include "units/base/unit_level.h"
#include "units/buildings/build.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"
#include "units/worker/worker_cloud.h"
#include "units/worker/worker_delivery.h"

namespace unit_test
{

class TestGame : public cMiddle
{
  public:
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return 100; }
    int GetResourceCount() override { return 4; }
    uint32_t& RandomState() { return randomState; }

    // A sheet of frames w by h with the hotspot at the bottom centre.
    void AddSheet(const std::string& name, int frames, float fps, kiln::vec2 size = {40.0f, 60.0f})
    {
        auto& texture = textures_.emplace_back(std::make_unique<kiln::cTexture>(name));
        TextureInfoExPtr sheet = CreateTextureInfoEx(name);
        SpriteFrames f;
        for (int i = 0; i < frames; ++i) {
            f.rects.push_back({float(i) / float(frames), 0.0f, 1.0f / float(frames), 1.0f});
            f.hotspots.push_back({size.x / 2.0f, 0.0f});
            f.sizes.push_back(size);
        }
        sheet->texture = texture.get();
        sheet->frameRate = fps;
        sheet->SetFrames(std::move(f));
    }

    // A sheet on a texture of the caller's, with its frames' rectangles, hotspots and sizes.
    void AddSheetFrames(const std::string& name, kiln::cTexture* texture, SpriteFrames frames, float fps)
    {
        TextureInfoExPtr sheet = CreateTextureInfoEx(name);
        sheet->texture = texture;
        sheet->frameRate = fps;
        sheet->SetFrames(std::move(frames));
    }

  private:
    std::vector<std::unique_ptr<kiln::cTexture>> textures_;
};

// Every sprite the worker, the sources, the home and the cloud use.
inline void AddUnitSheets(TestGame& game)
{
    const char* families[] = {"stand", "run", "walk",   "build", "pick",
                              "hack",  "bag", "scared", "tied",  "kontuz"};
    for (const char* f : families)
        for (char d = '0'; d <= '3'; ++d)
            game.AddSheet(std::string("worker_") + f + d, 4, 10.0f);
    for (const char* k : {"collect0", "water0", "sit0", "alert0", "eat0", "drink0", "jump0"})
        game.AddSheet(std::string("worker_") + k, 4, 10.0f);
    game.AddSheet("effect_explosion", 4, 10.0f);
    game.AddSheet("effect_shield", 1, 0.0f);
    game.AddSheet("worker_ice", 1, 0.0f);
    game.AddSheet("man_shadow", 1, 0.0f);
    game.AddSheet("cloud", 1, 0.0f);
    game.AddSheet("exclamation", 4, 8.0f);
    game.AddSheet("nugget00", 6, 0.0f, {40.0f, 30.0f});
    game.AddSheet("well00", 2, 0.0f, {60.0f, 80.0f});
    game.AddSheet("tree00", 1, 0.0f, {90.0f, 150.0f});
    game.AddSheet("stump00", 1, 0.0f, {40.0f, 20.0f});
    game.AddSheet("base00", 1, 0.0f, {144.0f, 150.0f});
}

// The grid stand-in with the path queries units add: the nearest free cell, paths to an
// object's free cell, footprint hits and a stock the level banks into.
class UnitGrid : public scene_test::GridLevel
{
  public:
    UnitGrid(cBaseWidget* scene, int columns, int rows) : GridLevel(scene, columns, rows) {}

    void AddResources(const ResourceAmounts& amounts) override
    {
        for (size_t i = 0; i < stock.size() && i < amounts.size(); ++i)
            stock[i] += amounts[i];
    }
    bool FindPath(std::vector<kiln::vec2>& points, cObject* from, cObject* to, bool smooth) override
    {
        GridCell goal;
        GetFreeCellOf(goal, to);
        auto* walker = dynamic_cast<cMan*>(from);
        return walker && goal != GridCell{} && FindPathToCell(points, walker, goal.column, goal.row, smooth);
    }
    void FindFreeCellNear(GridCell& out, const GridCell& cell) override
    {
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
        if (kind == GAMEMSG_WORKER_DELIVERED)
            HandleWorkerDelivered(this, *FromParam<DeliveryRecord>(param));
        return scene_test::TestScene::InputPlay(kind, param);
    }
    void Clear() override
    {
        homeBuilding = nullptr;
        scene_test::TestScene::Clear();
    }

    template <class T> T* Make(int type, const std::string& kind, kiln::vec2 at)
    {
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
    ResourceAmounts& stock;
    bool editorAfterLoad = false;
    std::string gameOverText;
};

// The centre of a 48-unit cell.
inline kiln::vec2 CellCentre(int column, int row)
{
    return {(float(column) + 0.5f) * 48.0f, (float(row) + 0.5f) * 48.0f};
}

} // namespace unit_test
