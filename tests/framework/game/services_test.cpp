// The game object's services: screen switches, screen windows, the message box and its
// answers, the widescreen borders and the system text.
#include <algorithm>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/locale_texts.h"
#include "engine/render/render_batch.h"
#include "engine/script/script.h"
#include "framework/game/message_box_link.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Records the events each window gets.
class RecordingFunction : public cWindowFunction
{
  public:
    // The log is borrowed, not owned: the caller keeps the vector and reads it after the events
    // have been sent.
    explicit RecordingFunction(std::vector<std::string>* log) : log_(log) {}
    int OnEvent(cWindow* window, int code, int p1, int p2) override
    {
        // The entry is the window's name and the code, such as "a:8". It is written before the
        // base class handles the event, so an event sent during that handling would be listed
        // after this one. The base result is passed on, so recording does not change what the
        // window does.
        log_->push_back(window->name + ":" + std::to_string(code));
        return cWindowFunction::OnEvent(window, code, p1, p2);
    }

  private:
    std::vector<std::string>* log_;
};

// The message box as the game object sees it.
class FakeMessageBox : public cWindowFunction, public cMessageBoxLink
{
  public:
    int SetImages(const std::string& image, const std::string& icon) override
    {
        // Both arguments go into one string, so one comparison checks the pair. Two empty
        // arguments give "|", which differs from the initial "unset" of a setter that was never
        // called.
        images = image + "|" + icon;
        return 0;
    }
    int SetTexts(const std::string& t, const std::string& title) override
    {
        text = t + "|" + title;
        return 0;
    }
    int SetButtons(const std::string& ok, const std::string& cancel) override
    {
        buttons = ok + "|" + cancel;
        return 0;
    }
    void SetCommand(const std::string& c) override { command = c; }
    std::string GetCommand() const override { return command; }
    int GetResult() const override { return result; }

    std::string images = "unset", text = "unset", buttons = "unset", command;
    // The game object reads this value as the number of the pressed button; 0 is the first one.
    int result = 1;
};

class ServicesTest : public GameFixture
{
  protected:
    // Goes straight to the GUI instead of through the game object's CreateWindow, so no layout
    // script runs. A window given no function gets one that records into the fixture's events; a
    // given function passes to the window, and a test that needs it later must keep a raw pointer.
    cWindow* Window(const std::string& name, std::unique_ptr<cWindowFunction> f = nullptr)
    {
        if (!f)
            f = std::make_unique<RecordingFunction>(&events);
        return game->gui->CreateWindow(name, std::move(f));
    }
    std::vector<std::string> events;
};

TEST_F(ServicesTest, ScreenSwitchesByName)
{
    struct Comics {
        std::string comics, pictures, font, captions, next;
    };
    // Static, so that the lambda below can reach it without a capture. It keeps its contents
    // between runs of the test and is therefore cleared at once.
    static std::vector<Comics> prepared;
    prepared.clear();
    GardenLinks links;
    links.setupComics = [](cComicsWidget*, const std::string& p, const std::string& f, const std::string& c,
                           const std::string& n) {
        prepared.push_back({"", p, f, c, n});
    };
    cGarden& g = MakeGarden(links);
    for (const char* name : {"menu", "map", "level", "achieve", "comics"})
        new NamedWidget(name);
    // The widgets made in the loop are found through the game's own list, where the last one made,
    // "comics", is at the back. Changing the order of the names would put another widget here.
    g.comicsWidget = reinterpret_cast<cComicsWidget*>(game->widgets.back());

    struct Case {
        const char* to;
        const char* from;
        // When a switch is refused or changes nothing, this names the widget that the row before
        // left focused.
        const char* focused; // the widget focused after the switch
        const char* pictures;
        const char* next;
    };
    // The rows run in order on one game object and build on each other: "credits" expects "comics"
    // because the comics3 row focused it. The four comics screens share one widget and split
    // frames 0 to 11 into runs of 4, 2, 2 and 4; comics0 leads on to the level, the others back to
    // the map.
    const Case cases[] = {
        {"menu", "loading", "menu", nullptr, nullptr},
        {"map", "menu", "map", nullptr, nullptr},
        {"map", "map", "map", nullptr, nullptr}, // same screen: nothing
        {"achieve", "map", "achieve", nullptr, nullptr},
        {"level", "map", "level", nullptr, nullptr},
        {"comics0", "map", "comics", "comics_frm0;comics_frm1;comics_frm2;comics_frm3", "level"},
        {"menu", "comics", "menu", nullptr, nullptr},
        {"comics1", "level", "comics", "comics_frm4;comics_frm5", "map"},
        {"comics2", "level", "comics", "comics_frm6;comics_frm7", "map"},
        {"comics3", "level", "comics", "comics_frm8;comics_frm9;comics_frm10;comics_frm11", "map"},
        {"credits", "comics", "comics", nullptr, nullptr}, // not a screen: nothing
        {"Menu", "comics", "comics", nullptr, nullptr},    // names are exact
    };
    for (const Case& c : cases) {
        // Emptied before each switch, so a size of 1 means that this switch prepared the comics
        // exactly once, and an empty list that it did not touch them.
        prepared.clear();
        g.ChangeScreen(c.to, c.from);
        ASSERT_NE(game->focusedWidget, nullptr) << c.to;
        EXPECT_EQ(game->focusedWidget->name, c.focused) << c.to;
        if (c.pictures) {
            ASSERT_EQ(prepared.size(), 1u) << c.to;
            EXPECT_EQ(prepared[0].pictures, c.pictures);
            // The captions get the same list of names as the pictures.
            EXPECT_EQ(prepared[0].captions, c.pictures);
            EXPECT_EQ(prepared[0].font, "TimesNewRomanItalic22");
            EXPECT_EQ(prepared[0].next, c.next);
        } else {
            EXPECT_TRUE(prepared.empty()) << c.to;
        }
    }
}

TEST_F(ServicesTest, WithoutTheGameplaySceneTheLevelScreenIsRefusedAndTheMapKeepsTheFocus)
{
    cGarden& g = MakeGarden();
    new NamedWidget("map");
    // The map takes the focus first, so the refused switch has something to disturb; with nothing
    // focused, the last checks could not tell a refusal from a half-done switch.
    g.ChangeScreen("map", "menu");
    LogCapture log;
    g.ChangeScreen("level", "map");
    EXPECT_TRUE(log.Contains("ChangeScreen: the screen 'level' is not available", "cGarden"));
    ASSERT_NE(game->focusedWidget, nullptr);
    EXPECT_EQ(game->focusedWidget->name, "map");
    // The refusal must be the one message about this: the missing scene is noticed before a widget
    // is looked up by name.
    EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(ServicesTest, ScreenWindowsHideTheOthersButTheAchievementPopupAndRememberTheMode)
{
    cGarden& g = MakeGarden();
    for (const char* name : {"menu", "options", "level_achieve", "map"})
        Window(name);
    game->gui->ShowWindow("menu");
    game->gui->ShowWindow("level_achieve");
    // Creating and showing the windows has already sent events, which would otherwise be counted
    // below.
    events.clear();

    EXPECT_EQ(g.GetScreenWindowMode(), 0);
    // The return value is 1 when the window was found and 0 when not. The second argument is what
    // GetScreenWindowMode reports from then on.
    EXPECT_EQ(g.ShowScreenWindow("options", 2), 1);
    EXPECT_EQ(g.GetScreenWindowMode(), 2);
    // Only the visible screen window is asked to close; the popup stays.
    EXPECT_EQ(std::count(events.begin(), events.end(), "menu:" + std::to_string(WE_CLOSE)), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_achieve:" + std::to_string(WE_CLOSE)), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "map:" + std::to_string(WE_CLOSE)), 0);
    EXPECT_TRUE(game->gui->IsWindowVisible("options"));
    EXPECT_TRUE(game->gui->IsWindowVisible("level_achieve"));

    // A window that does not exist: logged, 0, and nothing else changes.
    events.clear();
    LogCapture log;
    // No window named "comics" was made in this test. The name must be checked before others are
    // closed or the mode is stored, or a wrong name would leave the player with an empty screen.
    EXPECT_EQ(g.ShowScreenWindow("comics", 1), 0);
    EXPECT_TRUE(log.Contains("ShowScreenWindow: window 'comics' not found", "cMiddle"));
    EXPECT_EQ(g.GetScreenWindowMode(), 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(game->gui->IsWindowVisible("options"));
}

TEST_F(ServicesTest, MessageBoxFlagsPickTheIconAndTheButtons)
{
    cGarden& g = MakeGarden();
    auto owned = std::make_unique<FakeMessageBox>();
    // The raw pointer is taken before ownership moves to the window, and it stays valid as long as
    // the window keeps its function. The link on the game object is set by hand because
    // FinishLoading does not run in this test.
    FakeMessageBox* box = owned.get();
    Window("messagebox", std::move(owned));
    g.messageBox = box;
    // Each word is its own translation, so the expected button texts can be read directly from the
    // table.
    for (const char* word : {"Ok", "Cancel", "Yes", "No"})
        LocaleTexts.Set(word, word);

    struct Case {
        int flags;
        const char* images;
        const char* buttons;
    };
    // The last hex digit picks the icon: 1 error, 2 info, 4 warning, 8 question. The higher digits
    // pick the buttons: 0x100 Ok, 0x200 Ok and Cancel, 0x400 Yes and No. So 0x408 is a question
    // with Yes and No, while 0x1108 keeps the question icon but sets no buttons, since 0x1100 as a
    // whole is none of the three.
    const Case cases[] = {
        {0x408, "icon_question|icon_question", "Yes|No"},
        {0x101, "icon_error|icon_error", "Ok|"},
        {0x202, "icon_info|icon_info", "Ok|Cancel"},
        {0x104, "icon_warning|icon_warning", "Ok|"},
        {0x003, "|", nullptr}, // no single icon flag; no button flag: buttons as they were
        {0x000, "|", nullptr},
        {0x600, "|", nullptr}, // two button flags: not one of the three
        {0x1108, "icon_question|icon_question", nullptr},
    };
    for (const Case& c : cases) {
        // A known text is put in before the call, so a row with null buttons can prove that
        // SetButtons was not called, rather than called with empty texts.
        box->buttons = "as before";
        g.MessageBox(c.flags, "Leave?", "exit_game");
        EXPECT_EQ(box->images, c.images) << std::hex << c.flags;
        EXPECT_EQ(box->buttons, c.buttons ? c.buttons : "as before") << std::hex << c.flags;
        // The part after the bar is the title, which MessageBox leaves empty.
        EXPECT_EQ(box->text, "Leave?|");
        EXPECT_EQ(box->command, "exit_game");
        EXPECT_TRUE(game->gui->IsWindowVisible("messagebox"));
        EXPECT_EQ(g.GetScreenWindowMode(), 1);
    }
}

TEST_F(ServicesTest, MessageBoxAnswersActOnTheirCommand)
{
    cGarden& g = MakeGarden();
    auto owned = std::make_unique<FakeMessageBox>();
    FakeMessageBox* box = owned.get();
    Window("messagebox", std::move(owned));
    for (const char* name : {"menu", "profile_select", "profile_new", "profile_add"})
        Window(name);
    g.messageBox = box;

    struct Case {
        const char* command;
        int result;
        const char* shown; // the window shown after the answer, or null for none
    };
    // The command decides which window comes next. The delete command carries two ids after
    // commas; with result 1 it just returns to the profile selection, and result 0 is tried
    // separately below.
    const Case cases[] = {
        {"exit_game", 1, "menu"},
        {"profile_select", 0, "profile_select"},
        {"profile_new", 1, "profile_new"},
        {"profile_add", 0, "profile_add"},
        {"delete,plr001,plr002", 1, "profile_select"},
        {"unknown,x", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const Case& c : cases) {
        // The four windows are hidden first, so one that is visible afterwards was shown by this
        // answer and not by an earlier row.
        for (const char* name : {"menu", "profile_select", "profile_new", "profile_add"})
            game->gui->HideWindow(name);
        box->command = c.command;
        box->result = c.result;
        // True means that the name was that of the message box, not that the command was known:
        // the unknown and the empty command return true as well and show nothing.
        EXPECT_TRUE(g.OnMessageBoxResult("messagebox")) << c.command;
        for (const char* name : {"menu", "profile_select", "profile_new", "profile_add"})
            EXPECT_EQ(game->gui->IsWindowVisible(name), c.shown && std::string(c.shown) == name)
                << c.command << " " << name;
    }
    // The first button on a delete switches to the second id first.
    box->command = "delete,plr001,plr002";
    box->result = 0;
    g.OnMessageBoxResult("messagebox");
    ASSERT_NE(g.GetPlayer(), nullptr);
    // Of "delete,plr001,plr002", the first id is the profile to delete and the second the one to
    // go on with, so the second must be the current player afterwards.
    EXPECT_EQ(g.GetPlayer()->id, "plr002");
    EXPECT_TRUE(game->gui->IsWindowVisible("profile_select"));

    // Another window's name is not handled, and the comparison is exact, so different capitals do
    // not match.
    EXPECT_FALSE(g.OnMessageBoxResult("options"));
    EXPECT_FALSE(g.OnMessageBoxResult("MessageBox"));
}

TEST_F(ServicesTest, CreateWindowRunsTheLayoutAndSendsLocaleThenFilled)
{
    cGarden& g = MakeGarden();
    WriteStatic("gui/a.lua", "function FillWindow(w) filledWith = w end");
    cWindow* a = g.CreateWindow("a", "{StaticPath}/gui/a.lua", std::make_unique<RecordingFunction>(&events));
    ASSERT_NE(a, nullptr);
    lua_getglobal(g_LuaState, "filledWith");
    // FillWindow receives the window as a raw pointer, so the script's global can be compared with
    // the returned window directly.
    EXPECT_EQ(lua_touserdata(g_LuaState, -1), a);
    lua_pop(g_LuaState, 1);
    // The GUI's own creation event comes first; then the two the game object sends.
    EXPECT_EQ(events, (std::vector<std::string>{"a:8", "a:20", "a:12"}));

    // A missing layout, and one whose FillWindow fails, still give the window and both events.
    events.clear();
    WriteStatic("gui/bad.lua", "function FillWindow(w) error('broken') end");
    EXPECT_NE(
        g.CreateWindow("b", "{StaticPath}/gui/missing.lua", std::make_unique<RecordingFunction>(&events)),
        nullptr);
    EXPECT_NE(g.CreateWindow("c", "{StaticPath}/gui/bad.lua", std::make_unique<RecordingFunction>(&events)),
              nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"b:8", "b:20", "b:12", "c:8", "c:20", "c:12"}));
    // An error leaves its message on the Lua stack until someone pops it. Without that pop, each
    // broken layout would make the stack grow.
    EXPECT_EQ(lua_gettop(g_LuaState), 0) << "the failed FillWindow leaves nothing on the stack";
}

TEST_F(ServicesTest, WidescreenBorders)
{
    struct Case {
        const char* what;
        int x, width, height;
        int border, content;
    };
    // The content is a 4:3 picture of the full height, rounded down, and the border is half of
    // what remains: 1280 by 800 gives 800 * 4 / 3 = 1066 and (1280 - 1066) / 2 = 107. A window
    // narrower than 4:3 keeps its full width and has no border. In the last row the area is 4:3
    // already, and the border is its x offset.
    const Case cases[] = {
        {"4:3", 0, 1024, 768, 0, 1024},
        {"4:3 small", 0, 640, 480, 0, 640},
        {"16:9", 0, 1920, 1080, 240, 1440},
        {"16:10", 0, 1280, 800, 107, 1066},
        {"21:9", 0, 2560, 1080, 560, 1440},
        {"5:4, narrower than 4:3", 0, 1280, 1024, 0, 1280},
        {"letterboxed to 4:3 already", 240, 1440, 1080, 240, 1440},
    };
    for (const Case& c : cases) {
        const WidescreenBorders b = cMiddle::ComputeWidescreenBorders(c.x, c.width, c.height);
        EXPECT_EQ(b.border, c.border) << c.what;
        EXPECT_EQ(b.content, c.content) << c.what;
    }

    // The two quads: the picture over the left border, mirrored over the right one.
    cGarden& g = MakeGarden();
    RenderBatch batch;
    batch.Clear();
    g.AddWidescreenQuads(&batch, WidescreenBorders{240, 1440}, 1080);
    // Both quads must end up in one draw command: two quads of two triangles make 2 * 6 = 12
    // vertices, the left quad in 0 to 5 and the right one in 6 to 11.
    ASSERT_EQ(batch.CommandCount(), 1);
    ASSERT_EQ(batch.Command(0).count, 12);
    // Gives the smallest and largest value of one vertex field over the six vertices from first
    // on, so the checks do not depend on the order of the corners.
    auto span = [&](int first, float BatchVertex::*field) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = first; i < first + 6; ++i) {
            lo = std::min(lo, batch.Vertices()[i].*field);
            hi = std::max(hi, batch.Vertices()[i].*field);
        }
        return std::pair<float, float>(lo, hi);
    };
    EXPECT_EQ(span(0, &BatchVertex::x), (std::pair<float, float>(0, 240)));
    // The right border starts where the content ends, at 240 + 1440 = 1680, and is 240 wide, up to
    // 1920.
    EXPECT_EQ(span(6, &BatchVertex::x), (std::pair<float, float>(1680, 1920)));
    EXPECT_EQ(span(0, &BatchVertex::y), (std::pair<float, float>(0, 1080)));
    // The left quad's u runs 0 to 1 from its left edge, the right quad's 1 to 0.
    const BatchVertex* v = batch.Vertices();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].u, v[i].x / 240.0f);
        // On the right quad u is 1 at x 1680 and 0 at x 1920, so the same picture edge touches the
        // content on both sides.
        EXPECT_FLOAT_EQ(v[6 + i].u, 1.0f - (v[6 + i].x - 1680.0f) / 240.0f);
    }
}

} // namespace
} // namespace kiln_test

namespace kiln_test
{
namespace
{

// Without a main window the pointer reads as the client area's top-left pixel.
TEST_F(ServicesTest, TheCursorInGuiUnitsWithYUp)
{
    cGarden& g = MakeGarden();
    game->gui->SetClientRect(0, 0, 1024, 768);
    EXPECT_EQ(g.GetCursorPos().x, 0.0f);
    // The y axis points up, so the top pixel of a client area 768 high reads as 768 and not 0.
    EXPECT_EQ(g.GetCursorPos().y, 768.0f);
    // Over the left border of a wide window the x lies below 0.
    game->gui->SetClientRect(0, 0, 1920, 1080);
    EXPECT_LT(g.GetCursorPos().x, 0.0f);
    // Nothing is focused until a screen switch has found its widget, so the null check must come
    // before the widget is made and the menu is opened.
    EXPECT_EQ(g.GetFocusedWidget(), nullptr);
    new NamedWidget("menu");
    g.ChangeScreen("menu", "loading");
    EXPECT_EQ(g.GetFocusedWidget(), game->focusedWidget);
    EXPECT_EQ(g.GetBatch(), game->batch);
}

} // namespace
} // namespace kiln_test
