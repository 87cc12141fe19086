// This game's start-up steps, its screens and scenes, and its screen switch.
#include "framework/game/garden.h"

#include "engine/app/game.h"
#include "engine/app/winmain.h"
#include "engine/fs/file_system.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "engine/log/log.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "framework/game/message_box_link.h"
#include "framework/loading/splash_widget.h"
#include "framework/lua/game_lua_api.h"
#include "framework/profile/game_achievements.h"
#include "framework/screens/screen_window_functions.h"

using namespace kiln;

// Set and cleared apart from g_Middle: the derived destructor runs first, so this is already null
// while cMiddle's destructor is still releasing its members.
cGarden* g_Garden = nullptr;

namespace
{

const char* const kSender = "cGarden";

// One screen window: the name it is created and found under, and its layout script, which
// CreateScreenWindows appends to "{StaticPath}/gui/".
struct WindowEntry {
    const char* name;
    const char* layout;
};

// The screens' windows, in the order they are created.
constexpr WindowEntry kWindows[] = {
    {"editor", "editor.lua"},
    {"freeze", "freeze.lua"},
    {"object", "object.lua"},
    {"name", "level_name.lua"},
    {"messagebox", "messagebox.lua"},
    {"menu", "main.lua"},
    {"options", "options.lua"},
    {"map", "map.lua"},
    {"profile_add", "profile_add.lua"},
    {"profile_new", "profile_new.lua"},
    {"profile_select", "profile_select.lua"},
    {"escape", "escape.lua"},
    {"level", "level.lua"},
    {"hint", "hint.lua"},
    {"achieve", "achieve.lua"},
    {"talk", "talk.lua"},
    {"finish", "finish.lua"},
    {"level_achieve", "level_achieve.lua"},
    {"level_task", "level_task.lua"},
    {"game_over", "game_over.lua"},
    {"train", "train.lua"},
    {"comics", "comics.lua"},
};

// The literal form of ComicsScreenInfo: plain pointers let the table below be constexpr, and
// ComicsScreens() copies it into strings.
struct ComicsScreen {
    const char* name;
    const char* frames;
    const char* next;
};

// The last column is the screen that follows: "comics0" leads into the level, the other three lead
// to the map.
constexpr ComicsScreen kComics[] = {
    {"comics0", "comics_frm0;comics_frm1;comics_frm2;comics_frm3", "level"},
    {"comics1", "comics_frm4;comics_frm5", "map"},
    {"comics2", "comics_frm6;comics_frm7", "map"},
    {"comics3", "comics_frm8;comics_frm9;comics_frm10;comics_frm11", "map"},
};

// A linear search by name that skips null entries; without a game object the answer is false.
bool HasWidget(const std::string& name)
{
    if (!g_Game)
        return false;
    for (const cWidget* w : g_Game->widgets)
        if (w && w->name == name)
            return true;
    return false;
}

void Focus(const std::string& name)
{
    if (g_Game)
        g_Game->SetFocusWidget(name);
}

// A scene from its link, or a warning that it is not built.
template <class Widget> Widget* MakeScene(Widget* (*make)(), const char* what)
{
    // A scene whose link is set is returned as made, so a caller can get null both from the link
    // and from its absence, but only the absence is logged.
    if (make)
        return make();
    LogMessage(kSender, LOG_WARNING, "The %s scene is not available", what);
    return nullptr;
}

// The level editor's switch, a global only "{StaticPath}/conf/cheats.lua" sets. The settings
// file of {AppPath} runs in the same state, so the global is read and written raw (no
// metatable of _G answers for it).
constexpr const char* kEditorGlobal = "levelEditor";

// lua_rawset takes the key and the value from the top of the stack and pops both, so the stack
// ends as it began.
void SetRawGlobalNil(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_pushnil(L);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

int ReadEditorSwitch(lua_State* L)
{
    lua_pushstring(L, kEditorGlobal);
    lua_rawget(L, LUA_GLOBALSINDEX);
    int on = 0;
    // A boolean counts as it is and a number counts when it is not zero. The type test is exact,
    // so a numeric string such as "1", like nil or a table, leaves the switch at 0.
    if (lua_isboolean(L, -1))
        on = lua_toboolean(L, -1);
    else if (lua_type(L, -1) == LUA_TNUMBER)
        on = lua_tonumber(L, -1) != 0.0;
    // Pops the value that lua_rawget left in place of the key, which keeps the stack balanced.
    lua_pop(L, 1);
    return on;
}

} // namespace

// The editor switch comes on only when the install's cheats script exists, ran without an
// error and set the global itself.
void cGarden::RunCheats()
{
    const PathRecord cheats("{StaticPath}/conf/cheats.lua");
    if (!cFileSystem::FileExists(cheats))
        return;
    // Removes a value that an earlier script in the same state may have left, so what is read
    // below was set while the cheats script ran. This has to come before luafile.
    if (g_LuaState)
        SetRawGlobalNil(g_LuaState, kEditorGlobal);
    // The script runs first and the global is read only after a result of 0; after an error
    // editorSwitch keeps its earlier value.
    if (luafile(cheats) == 0 && g_LuaState)
        editorSwitch = ReadEditorSwitch(g_LuaState);
}

const std::vector<ComicsScreenInfo>& cGarden::ComicsScreens()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<ComicsScreenInfo> screens = [] {
        std::vector<ComicsScreenInfo> list;
        for (const ComicsScreen& c : kComics)
            list.push_back(ComicsScreenInfo{c.name, c.frames, c.next});
        return list;
    }();
    return screens;
}

cGarden::cGarden(const GardenLinks& gardenLinks) : links(gardenLinks)
{
    // Weather is made only when it can also be freed; with either link null the member keeps its
    // null pointer. The maker runs here, but weatherInit waits for cMiddle::FinishLoading, which
    // passes it the batch.
    if (links.makeWeather && links.deleteWeather)
        weather = std::unique_ptr<Weather, void (*)(Weather*)>(links.makeWeather(), links.deleteWeather);
    weatherInit = links.initWeather;
    g_Garden = this;
    if (g_SoundManager) {
        // Channel 1 is sound and channel 2 is music, as the setting names in Init show. Half
        // volume applies until Init replaces it with the configured values.
        g_SoundManager->SetVolume(1, 0.5f);
        g_SoundManager->SetVolume(2, 0.5f);
    }
}

cGarden::~cGarden()
{
    // Cleared only when it still names this object, so destroying an older instance leaves a newer
    // one's pointer alone.
    if (g_Garden == this)
        g_Garden = nullptr;
}

int cGarden::Init()
{
    // The framework's step goes first, and a nonzero code from it ends start-up before any
    // function is registered or the splash is made.
    if (const int code = cMiddle::Init())
        return code;
    LogMessage(kSender, LOG_NORMAL, "Start game initialization...");
    // Stays true through the splash and the loading; FinishLoading clears it once the windows and
    // scenes exist.
    if (g_Game)
        g_Game->startupRunning = true;
    RegisterGameLuaFunctions();
    if (g_SoundManager) {
        g_SoundManager->SetVolume(1, GetLuaNumber("soundVolume", 0.5f));
        g_SoundManager->SetVolume(2, GetLuaNumber("musicVolume", 0.5f));
    }
    RegisterGameAchievements(*this);
    // The widget has to exist before the next line, since focus is given by name.
    new cSplashWidget(this);
    Focus("splash");
    LogMessage(kSender, LOG_NORMAL, "Show splash screen...");
    return 0;
}

void cGarden::CreateScreenWindows()
{
    for (const WindowEntry& entry : kWindows) {
        std::unique_ptr<cWindowFunction> function;
        // The editor's link is asked first for every window; when it is null or returns null, the
        // screens' own function is used.
        if (links.makeEditorWindowFunction)
            function = links.makeEditorWindowFunction(entry.name);
        if (!function)
            function = MakeScreenWindowFunction(entry.name);
        cWindow* window =
            CreateWindow(entry.name, std::string("{StaticPath}/gui/") + entry.layout, std::move(function));
        // A borrowed pointer: the window keeps owning its function. The cast gives null when that
        // function does not implement cMessageBoxLink.
        if (window && std::string(entry.name) == "messagebox")
            messageBox = dynamic_cast<cMessageBoxLink*>(window->function.get());
    }
}

// Runs after CreateScreenWindows, because the gameplay scene is handed the function of the "train"
// window, which must already exist. Each scene may be null, so the steps that join two parts check
// both the parts and the link.
void cGarden::CreateScenes()
{
    MakeScene(links.makeMenuScene, "main menu");
    MakeScene(links.makeMapScene, "world map");
    cWidget* level = MakeScene(links.makeLevelScene, "gameplay");
    if (level && links.setTextTemplate)
        links.setTextTemplate(level, "hint", "text", "frame");
    MakeScene(links.makeAchieveScene, "achievements");
    comicsWidget = MakeScene(links.makeComicsScene, "comics");
    cWindow* train = g_Game && g_Game->gui ? g_Game->gui->FindWindow("train") : nullptr;
    if (level && train && links.setTrainWindowFunction)
        links.setTrainWindowFunction(level, train->function.get());
}

void cGarden::StartSoftwareCursor()
{
    if (!g_Game || !g_Game->gui)
        return;
    CursorSprite& cursor = g_Game->gui->GetCursor();
    cursor.w = 32.0f;
    cursor.h = 32.0f;
    cursor.texture = GetTexture("cursor_pointer").get();
    cursor.align = 9;
    g_Game->gui->drawCursor = true;
}

void cGarden::FinishLoading()
{
    // The configured locale wins; the user's system locale is taken only when none is configured.
    std::string locale = GetCurrentLocale(std::string());
    if (locale.empty())
        locale = GetUserLocale();
    if (g_Game)
        g_Game->SetLocale(locale);
    // The base step reads the profiles, switches to the last player and loads the levels, so all
    // of that is done before any window or scene is built.
    cMiddle::FinishLoading();
    CreateScreenWindows();
    CreateScenes();
    if (g_Game)
        g_Game->startupRunning = false;
    luafile(PathRecord("{StaticPath}/conf/autoexec.lua"));
    // Follows autoexec.lua, so a switch value set there is cleared before the cheats script runs.
    RunCheats();
    StartSoftwareCursor();
    ChangeScreen("menu", "loading");
    RunCommand("OnGameStart");
}

bool cGarden::OnMessageBoxResult(const std::string& windowName)
{
    return cMiddle::OnMessageBoxResult(windowName);
}

// Moves the focus to the widget of the target screen. Names outside the lists below fall through
// and change nothing.
void cGarden::ChangeScreen(const std::string& to, const std::string& from)
{
    if (to == from)
        return;
    if (to == "level") {
        // Without the gameplay scene the current screen keeps the focus and stays usable.
        if (!HasWidget("level")) {
            LogMessage(kSender, LOG_WARNING, "ChangeScreen: the screen 'level' is not available");
            return;
        }
        Focus(to);
        return;
    }
    if (to == "menu" || to == "map" || to == "achieve") {
        Focus(to);
        return;
    }
    for (const ComicsScreenInfo& comics : ComicsScreens())
        if (to == comics.name) {
            // The frame list is passed twice, as pictures and as caption keys. For "comics1" both
            // are "comics_frm4;comics_frm5" and the following screen is "map". The widget is named
            // "comics" for all four, so the set-up has to come before the focus.
            if (comicsWidget && links.setupComics)
                links.setupComics(comicsWidget, comics.frames, "TimesNewRomanItalic22", comics.frames,
                                  comics.next);
            Focus("comics");
            return;
        }
}

// Places the frame so that its hotspot falls on the position: position (200, 150) with hotspot
// (16, 32) gives the corner (184, 118). Without a batch, or for a frame the sprite lacks, nothing
// is drawn.
void cGarden::DrawSpriteFrame(const SpriteInfoEx& sprite, const kiln::vec2& position, int frame)
{
    RenderBatch* batch = GetBatch();
    if (!batch || !sprite.HasFrame(frame))
        return;
    const size_t i = static_cast<size_t>(frame);
    const vec2& hotspot = sprite.hotspots[i];
    const vec2& size = sprite.sizes[i];
    batch->AddQuad(sprite.texture, sprite.rects[i], 0xFFFFFFFFu,
                   Rect(position.x - hotspot.x, position.y - hotspot.y, size.x, size.y));
}
