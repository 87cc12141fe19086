// The game's Lua functions: the loading functions' filters and results, the sprite sheets
// and their records, argument defaults and refusals.
#include <vector>

#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "framework/loading/load_data.h"
#include "framework/loading/loading_widget.h"
#include "framework/loading/splash_widget.h"
#include "framework/lua/game_lua_api.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Calls the Lua functions from small chunks of script and checks their effect on the C++ side: the
// loading queue, the sheets, the splash nodes, the window's controls and the log. SetUp runs the
// garden's Init, which has to come first because it makes the functions known to Lua. Number is
// for calls whose result matters, Run for those that must merely succeed. Globals set in one chunk
// last into the next within a test, and several tests pass handles on that way.
class GameLuaTest : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        MakeGarden().Init();
    }

    // Runs a chunk that ends in "return <expression>" and gives the number (-99 otherwise).
    double Number(const std::string& chunk)
    {
        lua_State* L = g_LuaState;
        // The order of the two calls matters: a chunk that does not compile is never run. Either
        // failure leaves one message on the stack and success leaves one result, so a single pop
        // restores the stack on both paths.
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_pop(L, 1);
            return -99;
        }
        // A chunk that returns nil or a table gives -99, which differs from the 0 and 1 the
        // functions here return.
        const double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -99;
        lua_pop(L, 1);
        return v;
    }
    void Run(const std::string& chunk) { ASSERT_EQ(RunScriptText(chunk), 0) << chunk; }

    // The loading screen, for the functions that queue jobs.
    cLoadingWidget& Loading()
    {
        // Made at the first use and then shared, so that jobs from successive calls meet in one
        // queue. The constructor sets g_LoadingWidget itself, which is why the new pointer is not
        // kept.
        if (!g_LoadingWidget)
            new cLoadingWidget(garden.get());
        return *g_LoadingWidget;
    }
    std::vector<std::string> QueuedNames()
    {
        // The extension is included because theme.ogg and theme.mod would otherwise look alike.
        std::vector<std::string> names;
        for (const auto& job : Loading().queue)
            names.push_back(job->path.name + "." + job->path.extension);
        return names;
    }
};

TEST_F(GameLuaTest, EveryFunctionIsRegisteredAfterTheEnginesOwn)
{
    for (const char* name :
         {"setSplashBackColor", "addSplashNode", "addSplashNodeImage", "loadTextures", "updateTextures",
          "excludeFromCompression", "loadSounds", "loadSound", "loadMusic", "loadStream",
          "createTextureInfoEx", "addTextureInfoExNodes", "createEditorToolbarCtrl", "createFaceCtrl",
          "createCupCtrl", "createAnimationCtrl", "createLabelCtrl", "setLocale"}) {
        // An unknown name pushes nil, which fails the check below but still takes a stack slot, so
        // the pop is right in both cases.
        lua_getglobal(g_LuaState, name);
        EXPECT_TRUE(lua_iscfunction(g_LuaState, -1)) << name;
        lua_pop(g_LuaState, 1);
    }
    lua_getglobal(g_LuaState, "align");
    EXPECT_TRUE(lua_istable(g_LuaState, -1));
    lua_pop(g_LuaState, 1);
}

TEST_F(GameLuaTest, SoundMusicAndStreamFunctionsQueueOnlyWhatTheyShould)
{
    // Two of these four should be queued: beep.wav has the wrong extension, and loud.OGG shows
    // that the extension is compared with its case.
    for (const char* name : {"click.ogg", "hint.ogg", "beep.wav", "loud.OGG"})
        WriteStatic(std::string("sound/") + name, "not really a sound");
    // A folder named like a sound must be left out of the listing and also refused when it is
    // named directly.
    plat::MakeDirectories(g_StaticPath + "/sound/folder.ogg");
    WriteStatic("music/theme.ogg", "x");
    WriteStatic("music/theme.mod", "x");
    Loading();

    struct Case {
        const char* call;
        double result;
        std::vector<std::string> queued; // the queue after the call
    };
    // The result does not always tell whether a job was queued. A missing sound is queued with
    // result 0, while missing music, a missing stream and a .mod file also give 0 but queue
    // nothing. A missing folder, a .wav and a folder posing as a sound give 1.
    const Case cases[] = {
        {"loadSounds('{StaticPath}/sound')", 0, {"click.ogg", "hint.ogg"}},
        {"loadSounds('{StaticPath}/nothing')", 1, {}},
        {"loadSound('{StaticPath}/sound/beep.wav', 2)", 1, {}},
        {"loadSound('{StaticPath}/sound/folder.ogg', 2)", 1, {}},
        {"loadSound('{StaticPath}/sound/gone.ogg', 2)", 0, {"gone.ogg"}}, // fails when it runs
        {"loadMusic('{StaticPath}/music/theme.ogg')", 0, {"theme.ogg"}},
        {"loadMusic('{StaticPath}/music/theme.mod')", 0, {}},
        {"loadMusic('{StaticPath}/music/gone.ogg')", 0, {}},
        {"loadStream('{StaticPath}/music/theme.ogg')", 0, {"theme.ogg"}},
        {"loadStream('{StaticPath}/music/gone.ogg')", 0, {}},
        {"updateTextures('{StaticPath}/nothing')", 1, {}},
        {"excludeFromCompression('gui_system')", 0, {}},
    };
    for (const Case& c : cases) {
        // Emptied before the call so that the names compared afterwards are from this case alone.
        Loading().queue.clear();
        EXPECT_EQ(Number(std::string("return ") + c.call), c.result) << c.call;
        EXPECT_EQ(QueuedNames(), c.queued) << c.call;
    }
    // The last case of the table appended this name, so it stands at the end of the list.
    EXPECT_EQ(CompressionExclusions().back(), "gui_system");
}

TEST_F(GameLuaTest, LoadSoundSetsThePlaybacksAndDefaultsToOneWithAWarning)
{
    Loading();
    Run("loadSound('{StaticPath}/a.ogg', 4)");
    // Capturing starts after the complete call, so the warning can only come from the one without
    // playbacks.
    LogCapture log;
    Run("loadSound('{StaticPath}/b.ogg')");
    EXPECT_TRUE(log.Contains("loadSound: argument 2 is missing or not a number"));
    ASSERT_EQ(Loading().queue.size(), 2u);
    // Jobs keep the order of the calls: the front one carries the 4 that was passed, the back one
    // the default of 1. The queue holds base class pointers, hence the casts.
    EXPECT_EQ(static_cast<cLoadSound*>(Loading().queue.front().get())->flag, 4);
    EXPECT_EQ(static_cast<cLoadSound*>(Loading().queue.back().get())->flag, 1);
    // A missing file fails when its job runs, and loading goes on.
    Loading().queue.front()->Load();
}

TEST_F(GameLuaTest, ASheetDefinedAgainReplacesTheFirstForLookups)
{
    // A registered texture object is enough for the sheets to find it by name; no picture file is
    // needed.
    Textures()["atlas"] = std::make_shared<cTexture>("atlas");
    Run(R"(
local first = createTextureInfoEx('tree')
addTextureInfoExNodes(first, 'atlas', { { u = 0.5, v = 0.25, cu = 0.125, cv = 0.0625, dx = 4, dy = 6, w = 16, h = 8 } }, 12)
local second = createTextureInfoEx('tree')
addTextureInfoExNodes(second, 'atlas', { { u = 0.1 }, 'not a table', { w = 3 } }, 5)
)");
    const SpriteInfoEx tree = garden->GetSpriteInfoEx("tree");
    // The element that is not a table still counts as a frame, so { w = 3 } keeps its place at
    // index 2. The first definition had one frame at rate 12, and neither value may show through.
    ASSERT_EQ(tree.frameCount, 3);
    EXPECT_EQ(tree.texture, Textures()["atlas"].get());
    EXPECT_FLOAT_EQ(tree.frameRate, 5.0f);
    EXPECT_FLOAT_EQ(tree.rects[0].x, 0.1f);
    EXPECT_FLOAT_EQ(tree.rects[0].w, 0.0f) << "absent fields are 0";
    EXPECT_FLOAT_EQ(tree.sizes[1].x, 0.0f) << "an element that is not a table gives zeros";
    EXPECT_FLOAT_EQ(tree.sizes[2].x, 3.0f);
}

TEST_F(GameLuaTest, AbsentAreaFieldsAreSilentWhileMissingPositionalArgumentsWarn)
{
    Textures()["atlas"] = std::make_shared<cTexture>("atlas");
    LogCapture log;
    // The one area lacks all its fields, yet that counts as normal input and is not logged.
    Run("sheet = createTextureInfoEx('s') addTextureInfoExNodes(sheet, 'atlas', { {} }, 2)");
    EXPECT_TRUE(log.lines.empty());
    Run("addTextureInfoExNodes(sheet, 'atlas', { {} })");
    EXPECT_TRUE(log.Contains("addTextureInfoExNodes: argument 4 is missing or not a number"));
    // The missing rate is read as 0 and replaces the 2 of the first call, so the warning does not
    // stop the fill.
    EXPECT_FLOAT_EQ(garden->GetSpriteInfoEx("s").frameRate, 0.0f);
}

TEST_F(GameLuaTest, SheetHandlesAreCheckedAndAnEmptyListGivesNoFrames)
{
    Textures()["atlas"] = std::make_shared<cTexture>("atlas");
    LogCapture log;
    // The result is 1 as for a refused handle; only the silent log tells the two apart.
    EXPECT_EQ(Number("return addTextureInfoExNodes(nil, 'atlas', {}, 1)"), 1);
    EXPECT_TRUE(log.lines.empty()) << "a null handle is no refusal";
    // A handle of another kind, and a sheet no longer registered, are refused.
    EXPECT_EQ(Number("return addTextureInfoExNodes(createTextureInfoEx, 'atlas', {}, 1)"), 1)
        << "a function is no handle at all: the call sees null";
    // The second call takes over the name x, so old points to a sheet that is no longer
    // registered.
    Run("old = createTextureInfoEx('x') createTextureInfoEx('x')");
    EXPECT_EQ(Number("return addTextureInfoExNodes(old, 'atlas', {}, 1)"), 1);
    EXPECT_TRUE(log.Contains("addTextureInfoExNodes: argument 1 must be a sprite sheet"));

    EXPECT_EQ(Number("return addTextureInfoExNodes(createTextureInfoEx('empty'), 'atlas', {}, 1)"), 0);
    const SpriteInfoEx empty = garden->GetSpriteInfoEx("empty");
    // An empty list still links the texture, which sets a sheet without frames apart from a
    // missing one, whose texture is null.
    EXPECT_NE(empty.texture, nullptr);
    EXPECT_EQ(empty.frameCount, 0);
    RenderBatch* batch = garden->GetBatch();
    batch->Clear();
    // With a frame count of 0 even frame 0 is out of range, so the batch stays empty.
    garden->DrawSpriteFrame(empty, vec2(10, 10), 0);
    EXPECT_EQ(batch->CommandCount(), 0);
}

TEST_F(GameLuaTest, SpriteLookupsLogMissingSheetsButNotEmptyNames)
{
    LogCapture log;
    const SpriteInfoEx none = garden->GetSpriteInfoEx("");
    EXPECT_EQ(none.texture, nullptr);
    EXPECT_TRUE(log.lines.empty());
    // An empty name must not leave an entry behind, unlike the failed lookup below.
    EXPECT_EQ(TextureInfoExSheets().count(""), 0u);

    const SpriteInfoEx missing = garden->GetSpriteInfoEx("achieve_goblin");
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(missing.frameCount, 0);
    EXPECT_TRUE(log.Contains("SpriteEx with area achieve_goblin not found", "cGarden::GetSpriteInfoEx"));
    EXPECT_EQ(TextureInfoExSheets().count("achieve_goblin"), 1u) << "the lookup leaves an empty entry";
    garden->GetSpriteInfoEx("achieve_goblin");
    // The second lookup finds the empty entry left by the first and must still treat the sheet as
    // missing.
    EXPECT_EQ(log.Count("SpriteEx with area achieve_goblin not found"), 2u) << "logged at every lookup";
}

// A record taken before its sheet is filled again, or replaced, keeps its own frames: under
// the address sanitizer this reads no freed memory.
TEST_F(GameLuaTest, ARecordTakenBeforeTheSheetIsRedefinedStillDraws)
{
    Textures()["atlas"] = std::make_shared<cTexture>("atlas");
    Run("s = createTextureInfoEx('walk') "
        "addTextureInfoExNodes(s, 'atlas', { { u = 0.5, v = 0.5, cu = 0.25, cv = 0.25, dx = 8, dy = 4, w = "
        "32, h = 16 }, "
        "{ u = 0.75, cu = 0.25, cv = 0.25, w = 32, h = 16 } }, 10)");
    const SpriteInfoEx before = garden->GetSpriteInfoEx("walk");
    ASSERT_EQ(before.frameCount, 2);
    // Filled again on the same sheet, then replaced by a new sheet of the same name.
    Run("addTextureInfoExNodes(s, 'atlas', { { w = 1, h = 1 } }, 1)");
    // This record holds the single 1 x 1 frame of the second filling, while the earlier one must
    // keep its two frames.
    const SpriteInfoEx refilled = garden->GetSpriteInfoEx("walk");
    // The collection is forced here so that anything only Lua still held is gone before the old
    // records are drawn.
    Run("t = createTextureInfoEx('walk') addTextureInfoExNodes(t, 'atlas', {}, 1) collectgarbage()");
    EXPECT_EQ(garden->GetSpriteInfoEx("walk").frameCount, 0) << "lookups see the second definition";

    RenderBatch* batch = garden->GetBatch();
    batch->Clear();
    garden->DrawSpriteFrame(before, vec2(100, 50), 0);
    ASSERT_EQ(batch->CommandCount(), 1);
    // One frame is one quad, drawn as two triangles of three vertices.
    ASSERT_EQ(batch->Command(0).count, 6);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxU = -1e9f;
    for (int i = 0; i < 6; ++i) {
        const BatchVertex& v = batch->Vertices()[i];
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxU = std::max(maxU, v.u);
    }
    // The offset is subtracted from the point and the size added to that corner: 100 - 8 = 92 and
    // 50 - 4 = 46, then 92 + 32 = 124. The right texture edge is u + cu, 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(minX, 92.0f);
    EXPECT_FLOAT_EQ(minY, 46.0f);
    EXPECT_FLOAT_EQ(maxX, 124.0f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);

    garden->DrawSpriteFrame(refilled, vec2(0, 0), 0);
    // The second quad joins the same command, giving 6 + 6 = 12 vertices, so the count of command
    // 0 also shows whether the later calls add anything.
    EXPECT_EQ(batch->Command(0).count, 12);
    // Frames outside the record draw nothing.
    for (int frame : {2, -1, 1000})
        garden->DrawSpriteFrame(before, vec2(0, 0), frame);
    // Index 1 exists in the older record but not in this one, so the limit has to come from the
    // record passed in.
    garden->DrawSpriteFrame(refilled, vec2(0, 0), 1);
    EXPECT_EQ(batch->Command(0).count, 12);
}

TEST_F(GameLuaTest, SplashFunctionsTakeDefaultsAndRefuseOtherHandles)
{
    WriteStatic("conf/splash.lua", "");
    // SetUp has already run Init without a splash script, so both objects are made anew to start
    // with the empty one. The garden goes before the game, as in TearDown, and the new game exists
    // before the new garden.
    garden.reset();
    game.reset();
    game = std::make_unique<cGame>();
    MakeGarden().Init();
    ASSERT_NE(g_SplashWidget, nullptr);
    // The splash is handed to the script as a light userdata, a bare pointer that Lua does not
    // own.
    lua_pushlightuserdata(g_LuaState, g_SplashWidget);
    lua_setglobal(g_LuaState, "splash");

    LogCapture log;
    // The widget is argument 1, so blue is argument 4. It is read as 0, and the red given before
    // it is still applied.
    Run("setSplashBackColor(splash, 1, 0.5)");
    EXPECT_TRUE(log.Contains("setSplashBackColor: argument 4 is missing or not a number"));
    EXPECT_FLOAT_EQ(garden->backColor[0], 1.0f);
    EXPECT_FLOAT_EQ(garden->backColor[2], 0.0f);

    log.Clear();
    Run("node = addSplashNode(splash)");
    EXPECT_TRUE(log.Contains("addSplashNode: argument 2 is missing or not a number"));
    ASSERT_EQ(g_SplashWidget->nodes.size(), 1u);
    EXPECT_EQ(g_SplashWidget->nodes[0]->time, 0.0f);

    // Cleared so that the refusals counted below start from zero.
    log.Clear();
    Run("addSplashNode(node, 3)");                      // a node is not the splash
    Run("addSplashNodeImage(splash, 'x', 1, 2, 3, 4)"); // the splash is not a node
    Run("addSplashNodeImage({}, 'x', 1, 2, 3, 4)");
    EXPECT_EQ(log.Count("must be the splash widget"), 1u);
    // The splash and the plain table are refused with the same message, hence two. The sizes
    // checked next show that the refused calls changed nothing.
    EXPECT_EQ(log.Count("must be a splash node"), 2u);
    EXPECT_EQ(g_SplashWidget->nodes.size(), 1u);
    EXPECT_TRUE(g_SplashWidget->nodes[0]->pictures.empty());

    Run("addSplashNodeImage(node, 'x', 1, 2, 3)");
    EXPECT_TRUE(log.Contains("addSplashNodeImage: argument 6 is missing or not a number"));
    // A missing number is only a warning, unlike a wrong handle: the picture's rectangle is added
    // all the same.
    EXPECT_EQ(g_SplashWidget->nodes[0]->rects.size(), 1u);
}

TEST_F(GameLuaTest, TheGamesControlsJoinTheWindowWithTheirClasses)
{
    cWindow* w = game->gui->CreateWindow("talk", nullptr);
    lua_pushlightuserdata(g_LuaState, w);
    lua_setglobal(g_LuaState, "w");
    const std::pair<const char*, const char*> made[] = {{"createEditorToolbarCtrl", "cEditorToolbarCtrl"},
                                                        {"createFaceCtrl", "cFaceCtrl"},
                                                        {"createCupCtrl", "cCupCtrl"},
                                                        {"createAnimationCtrl", "cAnimationCtrl"}};
    // The class name doubles as the control's name, so one string serves both to find the control
    // and to check its class.
    for (const auto& [function, className] : made) {
        Run(std::string("made = ") + function + "(w, '" + className + "')");
        lua_getglobal(g_LuaState, "made");
        EXPECT_TRUE(lua_islightuserdata(g_LuaState, -1)) << function;
        lua_pop(g_LuaState, 1);
        const int id = w->FindControl(className);
        // The index is checked against the count before GetControl uses it, and a failure ends the
        // test there.
        ASSERT_LT(id, w->GetControlCount()) << function;
        EXPECT_STREQ(w->GetControl(id)->GetClassName(), className);
    }
    // One control for each of the four calls, counted before the call with a nil window.
    EXPECT_EQ(w->GetControlCount(), 4);
    // Without a live window nothing is made.
    Run("none = createCupCtrl(nil, 'x')");
    lua_getglobal(g_LuaState, "none");
    EXPECT_TRUE(lua_isnil(g_LuaState, -1));
    lua_pop(g_LuaState, 1);
}

} // namespace
} // namespace kiln_test
