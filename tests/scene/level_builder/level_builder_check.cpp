#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "engine/fs/byte_stream.h"
#include "engine/fs/fixture_files.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "framework/lua/game_lua_api.h"
#include "scene/base/base_widget.h"
#include "scene/base/game_link.h"
#include "scene/objects/object.h"
#include "scene/support/test_middle.h"
#include "support/test_paths.h"
#include "tools/level_builder/level_builder.h"

namespace
{

const std::string kFixture = KILN_LEVEL_FIXTURE;

std::string Fixture(const std::string& name)
{
    return kFixture + "/" + name;
}

bool ReadWholeFile(const std::string& path, kiln::ByteStream& stream)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stream.Assign(bytes.data(), bytes.size());
    return true;
}

TEST(LevelBuilder, ASmallSourceBecomesALevelTheSceneReads)
{
    const std::string out = kiln_test::MakeTempFolder() + "/small.lvl";
    ASSERT_EQ(RunLevelBuilder({"level_builder", Fixture("small.lua"), out}), 0);
    kiln::ByteStream stream;
    ASSERT_TRUE(ReadWholeFile(out, stream));
    EXPECT_EQ(stream.ReadInt(), 100) << "the game's level version";
    cBaseWidget scene("menu");
    scene.LoadLevel(stream);
    EXPECT_EQ(scene.levelName, "007");
    EXPECT_EQ(scene.nextObjectId, 3);
    ASSERT_EQ(scene.Layer(2).size(), 1u);
    ASSERT_EQ(scene.Layer(6).size(), 2u);
    const cObject* second = scene.Layer(2)[0];
    EXPECT_EQ(second->GetName(), "second");
    EXPECT_EQ(second->GetTag(), "gate");
    EXPECT_EQ(second->GetData(), 3);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(second->GetPosition(), kiln::vec2(-5.5f, 0.0f));
    EXPECT_EQ(second->GetAngle(), 0.5f);
    EXPECT_EQ(second->GetScale(), kiln::vec2(2.0f, 2.0f));
    EXPECT_EQ(scene.Layer(6)[0]->GetType(), "stone");
    EXPECT_EQ(scene.Layer(6)[1]->GetType(), "tree");
    EXPECT_EQ(scene.Layer(6)[1]->GetScale(), kiln::vec2(1.0f, -1.0f));
}

TEST(LevelBuilder, BadSourcesFailNamingTheSource)
{
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"unknown_type.lua", "unknown_type.lua: object 2: unknown object type 11"},
        {"misspelt.lua", "misspelt.lua: object 1: unknown field 'postion'"},
        {"wrong_kind.lua", "wrong_kind.lua: object 1: field 'x' must be a number"},
        {"broken.lua", "broken.lua"},
        {"missing.lua", "missing.lua"},
    };
    const std::string folder = kiln_test::MakeTempFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LevelSource source;
        std::string error;
        kiln::ByteStream stream;
        EXPECT_FALSE(ReadLevelSource(Fixture(c.file), source, error) && BuildLevel(source, stream, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        const std::string out = folder + "/" + c.file + ".lvl";
        EXPECT_EQ(RunLevelBuilder({"level_builder", Fixture(c.file), out}), 1);
        kiln::ByteStream written;
        EXPECT_FALSE(ReadWholeFile(out, written)) << "nothing is written";
    }
    EXPECT_EQ(RunLevelBuilder({"level_builder"}), 2);
}

// A kind is set up from the sprite of its name: the game's lookup logs a kind it does
// not know, and the build stops there.
class KindObject : public cObject
{
  public:
    using cObject::cObject;
    void SetType(const std::string& kind) override
    {
        AddSprite("body", kind);
        cObject::SetType(kind);
    }
};

class KindScene : public cBaseWidget
{
  public:
    KindScene() : cBaseWidget("kinds") {}
    cObject* CreateObject(int type, int id) override
    {
        if (type != 20)
            return cBaseWidget::CreateObject(type, id);
        auto* object = new KindObject(this);
        AddObject(object, id);
        // The editor places with the scene in editor mode.
        editorModeSeen = IsEditor();
        return object;
    }
    bool editorModeSeen = false;
};

TEST(LevelBuilder, AnUnknownKindFailsNamingTheSource)
{
    // A data folder whose one texture's side script defines the sheet "known".
    const std::string data = kiln_test::MakeTempFolder();
    std::filesystem::create_directories(data + "/texture/set");
    kiln_test::WriteBytes(data + "/texture/set/sheet.png", kiln_test::MakePng(4, 4, "rgba"));
    std::ofstream(data + "/texture/set/sheet.lua")
        << "addTextureInfoExNodes(createTextureInfoEx(\"known\"), \"sheet\", {{w = 4, h = 4}}, 0)\n";
    scene_test::TestMiddle game;
    kiln::CreateScript();
    RegisterGameLuaFunctions();
    LoadSpriteSheets(data);
    ASSERT_TRUE(SceneSpriteLookup("known").texture);
    LevelSource source;
    source.file = "kinds.lua";
    source.objects.push_back({20, "known", "", "", 0, -1, 1.0f, 2.0f, 0.0f, 1.0f, 1.0f});
    source.objects.push_back({20, "unheard", "", "", 0, -1, 1.0f, 2.0f, 0.0f, 1.0f, 1.0f});
    KindScene scene;
    kiln::ByteStream stream;
    std::string error;
    EXPECT_FALSE(BuildLevel(source, scene, stream, error));
    EXPECT_TRUE(scene.editorModeSeen);
    EXPECT_EQ(error, "kinds.lua: object 2: kind 'unheard' of type 20: SpriteEx with area unheard not found");
    kiln::DestroyScript();
    kiln::Textures().clear();
}

} // namespace
