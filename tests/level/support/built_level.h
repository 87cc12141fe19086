#pragma once
// Levels built from a source the way the data set's levels are, started by the real
// controller as the player's level of its name with a fixed seed and played tick by tick:
// `BuiltLevel` with the home and its door node placed first, `BuiltLevelFixture` over an
// open grid with a controller that keeps its floating texts and hints.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/script.h"
#include "framework/lua/game_lua_api.h"
#include "level/support/level_kit.h"
#include "tools/level_builder/level_builder.h"
#include "units/worker/worker.h"

namespace level_test
{

class BuiltLevel : public GameFixture
{
  protected:
    inline static const kiln::vec2 kHome{380.0f, 330.0f};
    inline static const kiln::vec2 kDoor{380.0f, 240.0f};
    inline static const kiln::vec2 kWorker{500.0f, 380.0f};

    void SetUp() override
    {
        GameFixture::SetUp();
        kiln::CreateScript();
        RegisterGameLuaFunctions();
        LoadSpriteSheets(KILN_BUILT_DATA);
        rows.assign(25, std::string(31, '0'));
        AddObject(101, "base00", kHome);
        AddObject(3, "", kDoor, 1);
    }
    void TearDown() override
    {
        scene.Clear();
        kiln::DestroyScript();
        GameFixture::TearDown();
    }
    void AddObject(int type, const std::string& kind, kiln::vec2 at, int data = 0,
                   const std::string& tag = "")
    {
        LevelSourceObject o;
        o.type = type;
        o.kind = kind;
        o.x = at.x;
        o.y = at.y;
        o.data = data;
        o.tag = tag;
        source.objects.push_back(o);
    }
    void Start(const std::string& name = "004")
    {
        source.file = "built.lua";
        source.name = name;
        source.hasGrid = true;
        source.grid = rows;
        kiln::ByteStream stream;
        std::string error;
        ASSERT_TRUE(BuildLevel(source, stream, error)) << error;
        const int index = std::stoi(name);
        Buffer(index) = std::move(stream);
        Player().currentLevel = index;
        garden->randomState = 20261219u;
        ASSERT_TRUE(scene.StartLevel());
        scene.SetMode(SCENE_PLAY);
        workers = All<cWorker>(104);
    }
    template <class T> std::vector<T*> All(int type)
    {
        ObjectList found;
        scene.FindObjectsByType(found, type, -1);
        std::vector<T*> out;
        for (cObject* o : found)
            out.push_back(static_cast<T*>(o));
        return out;
    }
    template <class T> T* First(int type) { return All<T>(type).at(0); }
    // A click on the middle of the object's picture, as the base input delivers it.
    int Click(cGameObject* object)
    {
        const kiln::Rect r = object->GetFrameRect(-1);
        return ClickAt(object, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    }
    int ClickAt(cGameObject* object, kiln::vec2 at)
    {
        scene.cursor = at;
        return scene.OnObjectClick(object);
    }
    int RunUntil(const std::function<bool()>& done, int limit = 6000)
    {
        for (int i = 1; i <= limit; ++i) {
            scene.FixedUpdate();
            if (done())
                return i;
        }
        return -1;
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            scene.FixedUpdate();
    }
    GridCell CellOf(kiln::vec2 at)
    {
        GridCell cell;
        scene.WorldToCell(cell, at);
        return cell;
    }

    LevelSource source;
    std::vector<std::string> rows;
    TestVorn scene;
    std::vector<cWorker*> workers;
};

// The controller that also keeps every floating text and hint it is asked to show.
class PlayVorn : public TestVorn
{
  public:
    void AddFloatingText(const std::string& text, const kiln::vec2& position) override
    {
        floated.push_back(text);
        TestVorn::AddFloatingText(text, position);
    }
    void SetObjectHint(cGameObject* object, const std::string& text, float seconds) override
    {
        hints.push_back(text);
        TestVorn::SetObjectHint(object, text, seconds);
    }
    std::vector<std::string> floated;
    std::vector<std::string> hints;
};

class BuiltLevelFixture : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        kiln::CreateScript();
        RegisterGameLuaFunctions();
        LoadSpriteSheets(KILN_BUILT_DATA);
        rows.assign(25, std::string(31, '0'));
    }
    void TearDown() override
    {
        scene.Clear();
        kiln::DestroyScript();
        GameFixture::TearDown();
    }
    // The object's id once built: objects take ids in source order.
    int AddObject(int type, const std::string& kind, kiln::vec2 at, int data = 0, const std::string& tag = "")
    {
        LevelSourceObject o;
        o.type = type;
        o.kind = kind;
        o.x = at.x;
        o.y = at.y;
        o.data = data;
        o.tag = tag;
        source.objects.push_back(o);
        return static_cast<int>(source.objects.size());
    }
    // The builder's answer for the source as it stands, with its message.
    bool Build(kiln::ByteStream& stream, std::string& error)
    {
        if (source.file.empty())
            source.file = "level.lua";
        source.hasGrid = true;
        source.grid = rows;
        return BuildLevel(source, stream, error);
    }
    void Start(const std::string& name)
    {
        source.name = name;
        kiln::ByteStream stream;
        std::string error;
        ASSERT_TRUE(Build(stream, error)) << error;
        const int index = std::stoi(name);
        Buffer(index) = std::move(stream);
        Player().currentLevel = index;
        garden->randomState = 20261219u;
        ASSERT_TRUE(scene.StartLevel());
        scene.SetMode(SCENE_PLAY);
    }
    template <class T> std::vector<T*> All(int type)
    {
        ObjectList found;
        scene.FindObjectsByType(found, type, -1);
        std::vector<T*> out;
        for (cObject* o : found)
            out.push_back(static_cast<T*>(o));
        return out;
    }
    template <class T> T* First(int type) { return All<T>(type).at(0); }
    // The first object of the type with that type string; null when none.
    template <class T> T* First(int type, const std::string& kind)
    {
        ObjectList found;
        scene.FindObjectsByTypeName(found, kind, -1);
        for (cObject* o : found)
            if (o->GetObjectType() == type)
                return static_cast<T*>(o);
        return nullptr;
    }
    // A click at the object's position through the controller's click handler.
    int Click(cGameObject* object)
    {
        scene.cursor = object->GetPosition();
        return scene.OnObjectClick(object);
    }
    int RunUntil(const std::function<bool()>& done, int limit = 12000)
    {
        for (int i = 1; i <= limit; ++i) {
            scene.FixedUpdate();
            if (done())
                return i;
        }
        return -1;
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            scene.FixedUpdate();
    }
    GridCell CellOf(kiln::vec2 at)
    {
        GridCell cell;
        scene.WorldToCell(cell, at);
        return cell;
    }

    LevelSource source;
    std::vector<std::string> rows;
    PlayVorn scene;
};

} // namespace level_test
