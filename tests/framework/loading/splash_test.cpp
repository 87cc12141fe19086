// The splash sequence: fades and times of its steps, cutting a step short, the end.
#include "engine/render/texture.h"
#include "framework/loading/loading_widget.h"
#include "framework/loading/splash_widget.h"
#include "framework/lua/game_lua_api.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Runs the splash without a frame loop: a script is written, the garden's Init builds the nodes
// from it, and the tests then call FixedUpdate by hand and look at the widget's state. The numbers
// follow from 30 calls to a second, so a node of 3 seconds lasts 90 calls and a fade of half a
// second 15. Input goes straight to OnInput, and the cut it causes shows at the next FixedUpdate.
class SplashTest : public GameFixture
{
  protected:
    // The game object's start-up up to the splash, with this splash script.
    cSplashWidget& Start(const std::string& script)
    {
        // The script has to be on disk before Init, which is when the nodes are made from it.
        WriteStatic("conf/splash.lua", script);
        cGarden& g = MakeGarden();
        g.Init();
        return *g_SplashWidget;
    }
    static void Steps(cSplashWidget& s, int n)
    {
        for (int i = 0; i < n; ++i)
            s.FixedUpdate();
    }
};

TEST_F(SplashTest, AThreeSecondStepFadesInThenOutInItsLastHalfSecond)
{
    cSplashWidget& s = Start("function FillSplash(w) addSplashNode(w, 3) addSplashNode(w, 3) end");
    ASSERT_EQ(s.nodes.size(), 2u);
    Steps(s, 14);
    EXPECT_LT(s.fade.current, 1.0f);
    Steps(s, 1);
    EXPECT_FLOAT_EQ(s.fade.current, 1.0f) << "opaque after 15 steps";
    // 75 calls use 2.5 of the 3 seconds and leave the half second of the fade-out; the next call
    // goes below it.
    Steps(s, 60); // 75 steps
    EXPECT_FALSE(s.fadingOut);
    Steps(s, 1);
    EXPECT_TRUE(s.fadingOut) << "the fade-out starts at the 76th step";
    Steps(s, 14); // 90 steps
    EXPECT_EQ(s.current, 0u);
    Steps(s, 1);
    EXPECT_EQ(s.current, 1u) << "the next step begins at the 91st";
    EXPECT_FALSE(s.fadingOut);
}

TEST_F(SplashTest, AShortStepFadesOutAtOnceAndAKeyCutsAStepShort)
{
    cSplashWidget& s = Start("function FillSplash(w) addSplashNode(w, 0.4) addSplashNode(w, 2) "
                             "addSplashNode(w, 2) end");
    // 0.4 seconds is already less than a fade-out takes, so it starts with the first call. The
    // node lasts 12 calls and the 13th moves on.
    Steps(s, 1);
    EXPECT_TRUE(s.fadingOut);
    Steps(s, 12);
    ASSERT_EQ(s.current, 1u);
    Steps(s, 5);
    const float opacity = s.fade.current;
    EXPECT_EQ(s.OnInput(WI_KEY_DOWN, 'A'), 0) << "the key is not consumed";
    Steps(s, 1);
    EXPECT_EQ(s.current, 2u) << "cut to the third at the next step";
    // A fade-in gains 1/15 per call, and the rise simply goes on across the cut.
    EXPECT_NEAR(s.fade.current, opacity + 2.0f / 30.0f, 1e-4) << "a cut, no fade-out";
    // The third runs its full time; a mouse button cuts too, a release does not.
    Steps(s, 59);
    EXPECT_EQ(s.current, 2u);
    EXPECT_EQ(s.OnInput(WI_MOUSE_UP, 0), 0);
    EXPECT_GT(s.nodes[2]->time, 0.0f);
    EXPECT_EQ(s.OnInput(WI_MOUSE_DOWN, 0), 0);
    EXPECT_LE(s.nodes[2]->time, 0.0f);
}

TEST_F(SplashTest, AfterTheLastStepTheTexturesGoAndTheLoadingScreenComesOnce)
{
    WriteStatic("texture/splash/logo.png", TinyPng());
    cSplashWidget& s = Start("function FillSplash(w) local n = addSplashNode(w, 0.1) "
                             "addSplashNodeImage(n, 'logo', 10, 20, 300, 200) end");
    ASSERT_EQ(s.nodes.size(), 1u);
    ASSERT_EQ(s.nodes[0]->pictures.size(), 1u);
    EXPECT_NE(s.nodes[0]->pictures[0], nullptr);
    LogCapture log;
    // 0.1 seconds is three calls; the fourth finds the node over and ends the splash.
    Steps(s, 4);
    EXPECT_EQ(log.Count("End splash screen"), 1u);
    Steps(s, 5);
    EXPECT_EQ(log.Count("End splash screen"), 1u);
    EXPECT_TRUE(s.nodes.empty());
    // count looks without inserting, whereas operator[] would itself add an entry for the name.
    EXPECT_EQ(Textures().count("logo"), 0u);
    ASSERT_NE(game->focusedWidget, nullptr);
    EXPECT_EQ(game->focusedWidget->name, "loading");
    EXPECT_TRUE(log.Contains("Start loading...", "cMiddle"));
}

TEST_F(SplashTest, NoScriptMeansNoStepsABlackBackgroundAndAnImmediateEnd)
{
    cGarden& g = MakeGarden();
    g.Init();
    EXPECT_EQ(g.backColor[0] + g.backColor[1] + g.backColor[2] + g.backColor[3], 0.0f);
    LogCapture log;
    g_SplashWidget->FixedUpdate();
    EXPECT_EQ(log.Count("End splash screen"), 1u);
}

TEST_F(SplashTest, NodeHandlesStayValidAsMoreNodesAreAdded)
{
    cSplashWidget& s = Start(R"(
function FillSplash(w)
    setSplashBackColor(w, 0.25, 0.5, 1)
    local first = addSplashNode(w, 1)
    for i = 1, 40 do addSplashNode(w, 1) end
    addSplashNodeImage(first, 'nothing', 1, 2, 3, 4)
end)");
    // The script keeps its handle to the first node across 40 more additions, then adds a picture
    // through it.
    EXPECT_EQ(s.nodes.size(), 41u);
    ASSERT_EQ(s.nodes[0]->rects.size(), 1u);
    EXPECT_EQ(s.nodes[0]->rects[0].w, 3.0f);
    EXPECT_EQ(s.nodes[0]->pictures[0], nullptr) << "a name without a texture";
    EXPECT_FLOAT_EQ(garden->backColor[2], 1.0f);
    // The script passes only three colour parts; alpha becomes 1 without being given.
    EXPECT_FLOAT_EQ(garden->backColor[3], 1.0f);
}

TEST_F(SplashTest, AFailingFillSplashKeepsTheStepsMadeBeforeTheError)
{
    LogCapture log;
    cSplashWidget& s = Start("function FillSplash(w) addSplashNode(w, 1) error('stop') end");
    EXPECT_EQ(s.nodes.size(), 1u);
    // The error message must not stay on the Lua stack either.
    EXPECT_EQ(lua_gettop(g_LuaState), 0);
}

} // namespace
} // namespace kiln_test
