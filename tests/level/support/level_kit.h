#pragma once
// The gameplay scene under test: the real controller with a batch of its own, a cursor and
// left Control the test sets, objects with footprints and walkers with a reach radius, and a
// game object with one player and the level buffers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "engine/render/render_batch.h"
#include "framework/game/garden.h"
#include "framework/profile/player_base.h"
#include "level/controller/vorn_widget.h"
#include "scene/objects/game_object.h"
#include "scene/objects/man.h"
#include "support/test_paths.h"

namespace level_test
{

template <class Scene> class Recorded : public Scene
{
  public:
    kiln::RenderBatch* GetSpriteBatch() override { return &batch; }
    void GetCursorWorldPos(kiln::vec2& out) override { out = cursor; }
    void UpdateCursor() override {}
    bool EditorCtrlHeld() override { return ctrl; }

    kiln::RenderBatch batch;
    kiln::vec2 cursor;
    bool ctrl = false;
};

using TestVorn = Recorded<cVornWidget>;
using TestLevel = Recorded<cLevelWidget>;

// A game object of a footprint, placed at a point.
inline cGameObject* AddBlock(cBaseWidget& scene, const kiln::vec2& at, int width, int height, int layer = 5)
{
    auto* object = new cGameObject(&scene);
    object->layer = layer;
    scene.AddObject(object, 0);
    object->SetPosition(at);
    object->SetFootprint(width, height);
    return object;
}

// A walker or target that counts as arrived at 50 units, as workers and enemies do.
class Walker : public cMan
{
  public:
    explicit Walker(cBaseWidget* owner) : cMan(owner) { layer = 6; }
    float GetReachRadius() const override { return reach; }
    float reach = 50.0f;
};

inline Walker* AddWalker(cBaseWidget& scene, const kiln::vec2& at)
{
    auto* walker = new Walker(&scene);
    scene.AddObject(walker, 0);
    walker->SetPosition(at);
    return walker;
}

// The game object of the tests, keeping the achievements it is asked to unlock.
class TestGarden : public cGarden
{
  public:
    void UnlockAchievement(const std::string& name) override { unlocked.push_back(name); }
    std::vector<std::string> unlocked;
};

// The real game object with one player, no window and 40 empty level buffers.
class GameFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kiln::g_AppPath = kiln_test::MakeTempFolder();
        garden = std::make_unique<TestGarden>();
        garden->currentPlayer = std::make_unique<cPlayerBase>("plr000");
        for (int i = 0; i < 40; ++i)
            garden->levels.push_back(std::make_unique<kiln::ByteStream>());
    }
    void TearDown() override { garden.reset(); }

    kiln::ByteStream& Buffer(int index) { return *garden->levels[static_cast<size_t>(index)]; }
    cPlayerBase& Player() { return *garden->currentPlayer; }

    bool Unlocked(const std::string& name) const
    {
        for (const std::string& n : garden->unlocked)
            if (n == name)
                return true;
        return false;
    }

    std::unique_ptr<TestGarden> garden;
};

// Every cell of the grid set to the kind.
inline void PaintAll(cLevelWidget& scene, int kind)
{
    for (int c = 0; c < scene.pathFinder.grid.width; ++c)
        for (int r = 0; r < scene.pathFinder.grid.height; ++r)
            scene.SetCellKind(c, r, kind);
}

} // namespace level_test

namespace level_test
{

// A game object that answers as a unit or building of the given ObjectType.
class Typed : public cGameObject
{
  public:
    Typed(cBaseWidget* owner, int type) : cGameObject(owner), type_(type) {}
    int GetObjectType() const override { return type_; }
    bool IsObjectType(int kind) const override { return kind == type_ || cGameObject::IsObjectType(kind); }

  private:
    int type_;
};

inline Typed* AddTyped(cBaseWidget& scene, int type, const kiln::vec2& at, int size = 1)
{
    auto* object = new Typed(&scene, type);
    scene.AddObject(object, 0);
    object->SetPosition(at);
    object->SetFootprint(size, size);
    return object;
}

inline kiln::vec2 CellCentre(cLevelWidget& scene, int column, int row)
{
    kiln::vec2 p;
    scene.GetCellCenter(p, {column, row});
    return p;
}

} // namespace level_test
