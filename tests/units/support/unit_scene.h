#pragma once
// A stand-in for the gameplay controller over a small grid: the scene makes workers,
// sources, buildings and clouds, keeps a stock, a home, spell timers and the unit counters,
// banks deliveries as the level does, and registers two-frame sprites for every name units
// ask for, so animations run and end.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "framework/game/middle.h"
#include "framework/game/texture_info_ex.h"
#include "scene/support/grid_level.h"
#include "scene/support/scene_test_kit.h"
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

class UnitScene : public scene_test::TestScene, public cUnitLevel
{
  public:
    UnitScene(int columns = 20, int rows = 16) : grid(this, columns, rows)
    {
        services = &grid;
        stock = ResourceAmounts(4, 0);
    }
    ~UnitScene() override { Clear(); }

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
            HandleWorkerDelivered(this, *this, *FromParam<DeliveryRecord>(param));
        return scene_test::TestScene::InputPlay(kind, param);
    }
    void Clear() override
    {
        home = nullptr;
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

    // The play step a number of times.
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            TickPlay();
    }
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

    ResourceAmounts GetStock() override { return stock; }
    void AddResources(const ResourceAmounts& amounts) override
    {
        for (size_t i = 0; i < stock.size() && i < amounts.size(); ++i)
            stock[i] += amounts[i];
    }
    cObject* GetHomeBuilding() override { return home; }
    void SetHomeBuilding(cObject* object) override { home = object; }
    float GetSpellTimer(int kind) override { return spells.count(kind) ? 1.0f : -1.0f; }
    bool OpensEditorAfterLoad() override { return editorAfterLoad; }
    void EndInGameOver(const std::string& text) override
    {
        gameOverText = text;
        QueueMessage(WIDMSG_ALL_TASKS_DONE, 0);
    }

    scene_test::GridLevel grid;
    ResourceAmounts stock;
    cObject* home = nullptr;
    std::set<int> spells;
    bool editorAfterLoad = false;
    std::string gameOverText;
};

// The centre of a 48-unit cell.
inline kiln::vec2 CellCentre(int column, int row)
{
    return {(float(column) + 0.5f) * 48.0f, (float(row) + 0.5f) * 48.0f};
}

} // namespace unit_test
