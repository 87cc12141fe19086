#pragma once
// The game started through the real entry code with the links the program has (the screen
// scenes, the editor's windows, the weather) and a data folder of its own: the build's data
// set with, when asked, a cheats script that turns the level editor on.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.h"
#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "framework/game/garden_entry.h"
#include "scene/base/base_widget.h"
#include "scene/editor/editor_windows.h"
#include "scene/effects/weather.h"
#include "scene/screens/screen_links.h"

namespace editor_e2e
{

// The data folder the next game object starts on.
inline std::string& StaticFolder()
{
    static std::string folder;
    return folder;
}

struct TestGame : cGardenEntry {
    TestGame() : cGardenEntry(Links()) {}
    static GardenLinks Links()
    {
        GardenLinks links;
        links.makeEditorWindowFunction = &MakeEditorWindowFunction;
        AddScreenSceneLinks(links);
        links.makeWeather = &MakeWeather;
        links.deleteWeather = &DeleteWeather;
        links.initWeather = &InitWeather;
        return links;
    }
    void Start() override
    {
        kiln::g_StaticPath = StaticFolder();
        cGardenEntry::Start();
    }
};

inline kiln::cGameObject* MakeGame()
{
    return new TestGame();
}

// The build's data set under a folder of the run: its folders linked, "conf" and "level"
// copied (the editor saves into the level folder), and the cheats script when one is given.
inline std::string MakeDataFolder(const std::string& root, const char* cheats)
{
    namespace fs = std::filesystem;
    const std::string folder = root + "/static";
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(KILN_BUILT_DATA)) {
        const std::string name = entry.path().filename().string();
        if (name == "conf" || name == "level")
            fs::copy(entry.path(), folder + "/" + name, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(entry.path(), folder + "/" + name);
    }
    if (cheats)
        std::ofstream(folder + "/conf/cheats.lua", std::ios::binary) << cheats;
    return folder;
}

inline cBaseWidget* Focused()
{
    return kiln::g_Game ? dynamic_cast<cBaseWidget*>(kiln::g_Game->focusedWidget) : nullptr;
}

inline bool StartupDone()
{
    return g_Garden && kiln::g_Game && !kiln::g_Game->startupRunning && kiln::g_Game->gui &&
           kiln::g_Game->gui->FindWindow("train");
}

inline void PushMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

inline void PushButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

inline void PushClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    PushMotion(x, y);
    PushButton(true, x, y, button);
    PushButton(false, x, y, button);
}

inline void PushKey(SDL_Keycode key, bool down = true)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

inline void PushText(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    SDL_PushEvent(&e);
}

} // namespace editor_e2e
