#pragma once
// The game started through the real entry code with a world map of the test's own (a plain
// scene kept in the map level buffer) and a data folder of its own: the build's data set
// with, when asked, a cheats script that turns the level editor on.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.h"
#include "engine/app/game.h"
#include "engine/fs/byte_stream.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "framework/game/garden_entry.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/editor/editor_windows.h"

namespace editor_e2e
{

// The data folder the next game object starts on.
inline std::string& StaticFolder()
{
    static std::string folder;
    return folder;
}

// A scene kept in a level buffer of the game object while it is away, saved to its file by
// "_save", with one palette entry: a decor showing the info icon.
class BufferScene : public cBaseWidget
{
  public:
    BufferScene(const std::string& name, kiln::ByteStream* (*buffer)(), int (*save)())
        : cBaseWidget(name), buffer_(buffer), save_(save)
    {
    }
    void OnFocus() override
    {
        if (kiln::ByteStream* b = g_Middle ? buffer_() : nullptr; b && b->Size() > 0)
            LoadLevel(*b);
        cBaseWidget::OnFocus();
    }
    void OnUnfocus() override
    {
        if (kiln::ByteStream* b = g_Middle ? buffer_() : nullptr)
            SaveLevel(*b, g_Middle->GetLevelVersion());
        cBaseWidget::OnUnfocus();
    }
    int OnEditorCommand(int type, const std::string& command, int index) override
    {
        if (type == 0 && command == "_save") {
            SaveLevel(*buffer_(), g_Middle->GetLevelVersion());
            save_();
            EndEditorSave();
            return 0;
        }
        if (type == 0 && command == "second") {
            ClearToolbar();
            AddToolbarItem("editor_info", OBJTYPE_DECOR, "simple=editor_info", 0);
            return 0;
        }
        return cBaseWidget::OnEditorCommand(type, command, index);
    }

  private:
    kiln::ByteStream* (*buffer_)();
    int (*save_)();
};

inline kiln::cWidget* MakeMap()
{
    return new BufferScene(
        "map", [] { return g_Middle->mapLevel.get(); }, [] { return g_Middle->SaveMapLevel(); });
}

inline kiln::cWidget* MakeMenu()
{
    return new BufferScene(
        "menu", [] { return g_Middle->menuLevel.get(); }, [] { return g_Middle->SaveMenuLevel(); });
}

struct TestGame : cGardenEntry {
    TestGame() : cGardenEntry(Links()) {}
    static GardenLinks Links()
    {
        GardenLinks links;
        links.makeMapScene = &MakeMap;
        links.makeMenuScene = &MakeMenu;
        links.makeEditorWindowFunction = &MakeEditorWindowFunction;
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

// The build's data set under a folder of the run: its folders linked, "conf" copied, an
// empty "level" folder, and the cheats script when one is given.
inline std::string MakeDataFolder(const std::string& root, const char* cheats)
{
    namespace fs = std::filesystem;
    const std::string folder = root + "/static";
    fs::create_directories(folder + "/level");
    for (const auto& entry : fs::directory_iterator(KILN_BUILT_DATA)) {
        const std::string name = entry.path().filename().string();
        if (name == "conf")
            fs::copy(entry.path(), folder + "/conf", fs::copy_options::recursive);
        else if (name != "level")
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
