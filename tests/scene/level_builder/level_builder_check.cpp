/*
 * Checks the tool that turns a Lua level source into the binary level the game loads. A good
 * source is built to a temporary file and read back with the game's own scene class, so writer and
 * reader are tested against each other. Bad ones must fail with a message that names the source
 * and, where one is at fault, the object and its kind. Some tests run the whole command through
 * RunLevelBuilder; others fill a LevelSource in code and call BuildLevel, once with a scene of
 * their own.
 */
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

// Returns false only when the file cannot be opened, so it also serves to prove that no output was
// written. An empty file counts as read.
bool ReadWholeFile(const std::string& path, kiln::ByteStream& stream)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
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
    // The version is read here because LoadLevel takes the stream from just behind it; leaving
    // this out would shift the fields that follow.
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
    // The message only has to appear somewhere in the error, so a folder path may stand before it;
    // for the last two rows the file name alone is enough.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"unknown_type.lua", "unknown_type.lua: object 2: unknown object type 11"},
        {"misspelt.lua", "misspelt.lua: object 1: unknown field 'postion'"},
        {"wrong_kind.lua", "wrong_kind.lua: object 1: field 'x' must be a number"},
        {"misspelt_kind.lua",
         "misspelt_kind.lua: object 1: kind 'simpel=menu_back0' of type 2: not a decor kind"},
        {"two_backgrounds.lua",
         "two_backgrounds.lua: object 3: kind '' of type 4: a second background (the first is "
         "object 1)"},
        {"broken.lua", "broken.lua"},
        {"missing.lua", "missing.lua"},
    };
    const std::string folder = kiln_test::MakeTempFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LevelSource source;
        std::string error;
        kiln::ByteStream stream;
        // BuildLevel runs only when the source could be read, so one table covers both stages and
        // error holds the message of the one that failed.
        EXPECT_FALSE(ReadLevelSource(Fixture(c.file), source, error) && BuildLevel(source, stream, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        const std::string out = folder + "/" + c.file + ".lvl";
        // The same source goes through the command line: 1 means a failed build, while 2 below
        // means missing arguments and 0 a level written.
        EXPECT_EQ(RunLevelBuilder({"level_builder", Fixture(c.file), out}), 1);
        kiln::ByteStream written;
        EXPECT_FALSE(ReadWholeFile(out, written)) << "nothing is written";
    }
    EXPECT_EQ(RunLevelBuilder({"level_builder"}), 2);
}

// The kinds the scenes' sources and the editor's palettes use are built; the same kinds
// misspelt, or short of the numbers their kind needs, stop the build naming the source,
// the object and the kind.
TEST(LevelBuilder, KindsAreCheckedWithTheParsersTheObjectsLoadWith)
{
    // Names are compared whole and case counts, so "Simple=menu_back0" and "bird00_lr " with its
    // trailing space are refused. A word where a number belongs counts as a missing number, as in
    // the snowman row ending in "fast", and "rand=pond_a;30;pond_b" lacks the number for its
    // second sprite. "fire=1" fails although "fire" is built.
    const struct {
        int type;
        const char* kind;
        const char* refusal; // null: built
    } cases[] = {
        {2, "simple=menu_back0", nullptr},
        {2, "anim=menu_flag", nullptr},
        {2, "fade=menu_moon;2", nullptr},
        {2, "rand=pond_a;30;pond_b;70", nullptr},
        {2, "offset=menu_clouds;-0.005;0", nullptr},
        {2, "tree=menu_tree0;-0.05;0.05;0.1", nullptr},
        {2, "snowman=menu_mushroom0;-0.1;0.1;0.2", nullptr},
        {2, "wave=map_ship0;0.9;2;0.6;2;0.8;0.035", nullptr},
        {2, "wvz_coffee=cup", nullptr},
        {2, "hqx_bat=menu_bat0", nullptr},
        {2, "simpel=menu_back0", "not a decor kind"},
        {2, "Simple=menu_back0", "not a decor kind"},
        {2, "menu_back0", "not a decor kind"},
        {2, "simple=", "the sprite or a number the kind needs is missing"},
        {2, "tree=menu_tree0", "the sprite or a number the kind needs is missing"},
        {2, "tree=menu_tree0;-0.1;0.1", "the sprite or a number the kind needs is missing"},
        {2, "snowman=menu_mushroom0;-0.1;0.1;fast", "the sprite or a number the kind needs is missing"},
        {2, "wave=map_ship0;0.9;2;0.6;2;0.8", "the sprite or a number the kind needs is missing"},
        {2, "fade=menu_moon", "the sprite or a number the kind needs is missing"},
        {2, "rand=pond_a;30;pond_b", "the sprite or a number the kind needs is missing"},
        {2, "offset=menu_clouds;-0.005", "the sprite or a number the kind needs is missing"},
        {6, "bird00_lr", nullptr},
        {6, "bird02_lr", nullptr},
        {6, "map_cloud0", nullptr},
        {6, "magic_cloud", nullptr},
        {6, "bird99_lr", "not a flying decor type"},
        {6, "bird00_lr ", "not a flying decor type"},
        {6, "", "not a flying decor type"},
        {5, "fire", nullptr},
        {5, "smoke", nullptr},
        {5, "fog", nullptr},
        {5, "snow=64", nullptr},
        {5, "build_smoke=32", nullptr},
        {5, "pillar_snow=16", nullptr},
        {5, "frie", "not a particle preset"},
        {5, "fire=1", "not a particle preset"},
        {5, "", "not a particle preset"},
        {4, "", nullptr},
        {4, "007", nullptr},
        {4, "008", "a background takes the level name '007'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        LevelSource source;
        source.file = "kinds.lua";
        // The type 4 rows depend on this name: an empty kind or "007" itself is built, "008" is
        // refused.
        source.name = "007";
        // A valid object comes first, so the one under test is object 2 and the message has to
        // count from 1 and pick the right object.
        source.objects.push_back({1, "stone", "", "", 0, -1, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f});
        source.objects.push_back({c.type, c.kind, "", "", 0, -1, 1.0f, 2.0f, 0.0f, 1.0f, 1.0f});
        kiln::ByteStream stream;
        std::string error;
        const bool built = BuildLevel(source, stream, error);
        if (!c.refusal) {
            EXPECT_TRUE(built) << error;
            continue;
        }
        EXPECT_FALSE(built);
        EXPECT_EQ(error, "kinds.lua: object 2: kind '" + std::string(c.kind) + "' of type " +
                             std::to_string(c.type) + ": " + c.refusal);
    }
}

TEST(LevelBuilder, ABackgroundNeedsALevelNameItCanUse)
{
    LevelSource source;
    source.file = "back.lua";
    // With an empty kind the background goes by the level name, so it is the name that gets
    // checked.
    source.name = "../007";
    source.objects.push_back({4, "", "", "", 0, -1, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f});
    kiln::ByteStream stream;
    std::string error;
    EXPECT_FALSE(BuildLevel(source, stream, error));
    EXPECT_EQ(error,
              "back.lua: object 1: kind '' of type 4: the level name '../007' cannot name a background");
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

// Knows one extra object type, 20, and passes the other numbers on to the base scene. This lets
// the build create a KindObject, whose sprite lookup can fail.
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
    // Recorded while an object is created, so the test can ask after the build, whatever mode the
    // scene is in by then.
    bool editorModeSeen = false;
};

TEST(LevelBuilder, AnUnknownKindFailsNamingTheSource)
{
    // A data folder whose one texture's side script defines the sheet "known".
    const std::string data = kiln_test::MakeTempFolder();
    std::filesystem::create_directories(data + "/texture/set");
    kiln_test::WriteBytes(data + "/texture/set/sheet.png", kiln_test::MakePng(4, 4, "rgba"));
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // on disk before LoadSpriteSheets reads it.
    std::ofstream(data + "/texture/set/sheet.lua")
        << "addTextureInfoExNodes(createTextureInfoEx(\"known\"), \"sheet\", {{w = 4, h = 4}}, 0)\n";
    scene_test::TestMiddle game;
    kiln::CreateScript();
    // Comes before LoadSpriteSheets, because the side script calls functions such as
    // addTextureInfoExNodes, which the script engine has to know by then.
    RegisterGameLuaFunctions();
    LoadSpriteSheets(data);
    // Proves the sheet was loaded; otherwise "unheard" would fail just as any name does and the
    // test would show nothing.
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
    // The part after the type is the logged lookup message, taken over as the reason.
    EXPECT_EQ(error, "kinds.lua: object 2: kind 'unheard' of type 20: SpriteEx with area unheard not found");
    kiln::DestroyScript();
    kiln::Textures().clear();
}

} // namespace
