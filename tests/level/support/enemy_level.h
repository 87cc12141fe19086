#pragma once
// A small level built from a source the way the data set's levels are, with the data set's
// sprites, started by the real controller as the player's level 4 with a fixed seed; the
// walking enemies' scenarios run on it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/script.h"
#include "framework/lua/game_lua_api.h"
#include "level/support/level_kit.h"
#include "tools/level_builder/level_builder.h"

namespace level_test
{

class EnemyLevel : public GameFixture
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
    void AddObject(int type, const std::string& kind, kiln::vec2 at, const std::string& tag = "",
                   int data = 0)
    {
        LevelSourceObject o;
        o.type = type;
        o.kind = kind;
        o.tag = tag;
        o.x = at.x;
        o.y = at.y;
        o.data = data;
        source.objects.push_back(o);
    }
    // The home first, so that it takes the first id, with its door node in front of it.
    void AddHome(kiln::vec2 at = {380.0f, 330.0f})
    {
        AddObject(101, "base00", at);
        AddObject(3, "", at - kiln::vec2(0.0f, 90.0f), "", 1);
    }
    void Start()
    {
        source.file = "enemies.lua";
        source.name = levelName;
        source.hasGrid = true;
        source.grid = rows;
        kiln::ByteStream stream;
        std::string error;
        ASSERT_TRUE(BuildLevel(source, stream, error)) << error;
        Buffer(4) = std::move(stream);
        Player().currentLevel = 4;
        garden->randomState = 20261219u;
        ASSERT_TRUE(scene.StartLevel());
        scene.SetMode(SCENE_PLAY);
    }
    // The live objects of a type (those listed for removal left out), in scene order.
    template <class T> std::vector<T*> Live(int type)
    {
        ObjectList found;
        scene.FindObjectsByType(found, type, -1);
        std::vector<T*> out;
        for (cObject* o : found)
            if (std::find(scene.removalList.begin(), scene.removalList.end(), o) == scene.removalList.end())
                out.push_back(static_cast<T*>(o));
        return out;
    }
    template <class T> T* First(int type)
    {
        const std::vector<T*> all = Live<T>(type);
        return all.empty() ? nullptr : all.front();
    }
    // Steps until done; the steps taken, -1 when the limit passed first.
    int RunUntil(const std::function<bool()>& done, int limit = 4000)
    {
        for (int i = 1; i <= limit; ++i) {
            scene.FixedUpdate();
            if (done())
                return i;
        }
        return -1;
    }
    bool IsGone(cObject* o) const
    {
        return o->GetState() == STATE_REMOVED ||
               std::find(scene.removalList.begin(), scene.removalList.end(), o) != scene.removalList.end();
    }

    LevelSource source;
    std::string levelName = "002";
    std::vector<std::string> rows;
    TestVorn scene;
};

} // namespace level_test
