// The end of start-up: windows, scenes through their links, scripts, cursor, the menu.
#include <vector>

#include "engine/app/winmain.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "framework/game/message_box_link.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// The link lambdas below append to this list, and the tests compare it whole. The static list
// outlives a single test, so SetUp clears it; entries left by an earlier test in the same process
// would break the exact comparison.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

struct FakeWeather {
    int inits = 0;
};

// The menu, map and comics makers and makeWeather record nothing in Calls(), so those steps do not
// appear in the expected order. A new push_back here changes the list that the first test expects.
GardenLinks AllLinks()
{
    GardenLinks links;
    links.makeMenuScene = [] { return static_cast<cWidget*>(new NamedWidget("menu")); };
    links.makeMapScene = [] { return static_cast<cWidget*>(new NamedWidget("map")); };
    links.makeLevelScene = [] {
        Calls().push_back("level scene");
        return static_cast<cWidget*>(new NamedWidget("level"));
    };
    links.makeAchieveScene = [] {
        Calls().push_back("achieve scene");
        return static_cast<cWidget*>(new NamedWidget("achieve"));
    };
    links.makeComicsScene = [] { return reinterpret_cast<cComicsWidget*>(new NamedWidget("comics")); };
    links.setTextTemplate = [](cWidget* scene, const std::string& w, const std::string& l,
                               const std::string& f) {
        // The scene's name and the three strings are joined by spaces: "level" with "hint", "text"
        // and "frame" gives "template level hint text frame".
        Calls().push_back("template " + scene->name + " " + w + " " + l + " " + f);
    };
    links.setTrainWindowFunction = [](cWidget* scene, cWindowFunction* train) {
        Calls().push_back(std::string("train ") + scene->name + (train ? " set" : " null"));
    };
    links.makeWeather = [] { return reinterpret_cast<Weather*>(new FakeWeather()); };
    // The pointer is cast back to the type that makeWeather created, because delete must see the
    // real type of the object.
    links.deleteWeather = [](Weather* w) { delete reinterpret_cast<FakeWeather*>(w); };
    links.initWeather = [](Weather* w, RenderBatch* batch) {
        reinterpret_cast<FakeWeather*>(w)->inits++;
        // The text tells whether a batch was passed, so the order check also proves that the
        // render batch exists by the time the weather is set up.
        Calls().push_back(batch ? "weather with batch" : "weather without batch");
    };
    return links;
}

class FinishLoadingTest : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Calls().clear();
        WriteStatic("conf/locale_en.lua", "setLocale('GameTitle', 'Village')");
    }
};

TEST_F(FinishLoadingTest, TheScenesAreMadeInOrderWithTheirSetUpAndTheMenuIsFocused)
{
    // Each script appends its own name to one global, and "or ''" covers the first run, when the
    // global is still nil. The result "autoexec cheats " therefore shows both the order and that
    // neither ran twice.
    WriteStatic("conf/autoexec.lua", "order = (order or '') .. 'autoexec '");
    WriteStatic("conf/cheats.lua", "order = (order or '') .. 'cheats '");
    cGarden& g = MakeGarden(AllLinks());
    g.Init();
    // Capturing starts after Init, so the check for "not available" covers the messages of
    // FinishLoading alone.
    LogCapture log;
    g.FinishLoading();

    // Comparing the whole list fails on a missing, extra or swapped call. The train function
    // reaches the level scene after the achievements scene is made, and it must not be null.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"weather with batch", "level scene", "template level hint text frame",
                                        "achieve scene", "train level set"}));
    ASSERT_NE(game->focusedWidget, nullptr);
    EXPECT_EQ(game->focusedWidget->name, "menu");
    EXPECT_NE(g.comicsWidget, nullptr);
    EXPECT_FALSE(game->startupRunning);
    EXPECT_FALSE(log.Contains("not available"));

    lua_getglobal(g_LuaState, "order");
    // The text belongs to Lua and is valid while the value is on the stack, so the pop comes after
    // the comparison.
    EXPECT_STREQ(lua_tostring(g_LuaState, -1), "autoexec cheats ");
    lua_pop(g_LuaState, 1);

    const CursorSprite& cursor = game->gui->GetCursor();
    EXPECT_EQ(cursor.w, 32.0f);
    EXPECT_EQ(cursor.h, 32.0f);
    EXPECT_EQ(cursor.align, 9);
    EXPECT_TRUE(game->gui->drawCursor);
    EXPECT_EQ(GetWindowTitleText(), "Village");

    // The screens' windows and the comics window, each with a window function.
    int windows = 0;
    for (const auto& [name, window] : game->gui->GetWindows()) {
        ++windows;
        EXPECT_NE(window->function, nullptr) << name;
    }
    EXPECT_EQ(windows, 22);
}

TEST_F(FinishLoadingTest, MissingScenesAreLoggedOnceEachAndCheatsAreOptional)
{
    WriteStatic("conf/autoexec.lua", "");
    // No links are given here, so no scene can be made, yet start-up must still run to its end.
    cGarden& g = MakeGarden();
    g.Init();
    LogCapture log;
    g.FinishLoading();
    for (const char* scene : {"main menu", "world map", "gameplay", "achievements", "comics"})
        EXPECT_EQ(log.Count(std::string("The ") + scene + " scene is not available"), 1u) << scene;
    EXPECT_FALSE(log.Contains("cheats"));
    EXPECT_EQ(g.comicsWidget, nullptr);
    // This pointer does not depend on the links: it is set even though every scene is missing.
    EXPECT_NE(g.messageBox, nullptr) << "the message box window's function serves the message box";
    // The comics screens run without a comics scene; the level screen is refused.
    g.ChangeScreen("comics0", "map");
    g.ChangeScreen("level", "map");
    EXPECT_TRUE(log.Contains("ChangeScreen: the screen 'level' is not available"));
}

TEST_F(FinishLoadingTest, ShutdownSavesAndDeletesTheGameObject)
{
    auto links = AllLinks();
    {
        cGarden& g = MakeGarden(links);
        g.Init();
        ASSERT_EQ(g_Garden, &g);
        ASSERT_EQ(g_Middle, &g);
    }
    // Destroying the object must clear both global pointers, which Init had left pointing at it.
    garden.reset();
    EXPECT_EQ(g_Garden, nullptr);
    EXPECT_EQ(g_Middle, nullptr);
    EXPECT_TRUE(TextureInfoExSheets().empty());
}

} // namespace
} // namespace kiln_test
