#pragma once
// A level made by the level builder from a source of objects over an open grid, with the
// data set's sprites, started by the controller as the player's level with a fixed seed and
// played step by step.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/script.h"
#include "framework/lua/game_lua_api.h"
#include "level/support/level_kit.h"
#include "support/steps.h"
#include "tools/level_builder/level_builder.h"

namespace level_test
{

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
    // The home first, so that it takes the first id, with its door node in front of it.
    void AddHome(kiln::vec2 at = {380.0f, 330.0f}, kiln::vec2 door = {380.0f, 240.0f})
    {
        AddObject(101, "base00", at);
        AddObject(3, "", door, 1);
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
    // The objects of a type not yet removed or listed for removal, in scene order.
    template <class T> std::vector<T*> Live(int type)
    {
        std::vector<T*> out;
        for (T* o : All<T>(type))
            if (!IsGone(o))
                out.push_back(o);
        return out;
    }
    // The first live object of the type; null when none.
    template <class T> T* FirstLive(int type)
    {
        const std::vector<T*> live = Live<T>(type);
        return live.empty() ? nullptr : live.front();
    }
    bool IsGone(cObject* o) const
    {
        const ObjectList& doomed = scene.removalList;
        return o->GetState() == STATE_REMOVED || std::find(doomed.begin(), doomed.end(), o) != doomed.end();
    }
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
    // Steps until done; the steps taken, -1 when the limit passed first.
    int RunUntil(const std::function<bool()>& done) { return RunUntil(done, stepLimit); }
    int RunUntil(const std::function<bool()>& done, int limit)
    {
        return kiln_test::TicksUntil(scene, done, limit);
    }
    void Run(int ticks) { kiln_test::Ticks(scene, ticks); }
    GridCell CellOf(kiln::vec2 at)
    {
        GridCell cell;
        scene.WorldToCell(cell, at);
        return cell;
    }

    LevelSource source;
    std::vector<std::string> rows;
    // How long a run may wait for what it waits for when the test names no limit.
    int stepLimit = 12000;
    PlayVorn scene;
};

} // namespace level_test
