// The screens a player meets, driven through the real entry code and main loop on the
// data set the build made, with input pushed through SDL's queue: the first player named by
// typing, the main menu, the options (both volumes, full screen off and on again), the
// profile list with a second profile added and the first one deleted after a Cancel and an
// Ok, the map window and back, and the exit after its question. Every step's presented
// frame is written to PNG and looked at in a few points.
//
// The menu and map windows are shown by their scenes, as the game runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "engine/app/game.h"
#include "engine/app/winmain.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/slider_ctrl.h"
#include "engine/gui/window.h"
#include "engine/sound/sound_manager.h"
#include "framework/game/garden.h"
#include "framework/game/garden_entry.h"
#include "framework/profile/player_base.h"
#include "framework/screens/window_lookup.h"
#include "scene/screens/screen_links.h"
#include "support/frame_png.h"
#include "support/log_capture.h"

namespace
{

using kiln_test::EntryRun;

GardenLinks ScreenScenes()
{
    GardenLinks links;
    AddScreenSceneLinks(links);
    return links;
}

struct BuiltDataGame : cGardenEntry {
    BuiltDataGame() : cGardenEntry(ScreenScenes()) {}
    void Start() override
    {
        kiln::g_StaticPath = KILN_BUILT_DATA;
        cGardenEntry::Start();
    }
};

kiln::cGameObject* MakeGame()
{
    return new BuiltDataGame();
}

// A GUI point in the client pixels of the main window (y down), through the GUI's mapping.
void GuiToClient(int gx, int gy, int* x, int* y)
{
    const kiln::GuiClientRect& c = kiln::g_Game->gui->GetClientRect();
    const int w43 = static_cast<int>(static_cast<double>(c.height) * static_cast<double>(1.3333334f));
    if (w43 < c.width)
        *x = (c.width - w43) / 2 + gx * w43 / 1024;
    else
        *x = gx * c.width / 1024;
    *y = (768 - gy) * c.height / 768;
}

void PushMotion(int gx, int gy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    GuiToClient(gx, gy, &e.motion.x, &e.motion.y);
    SDL_PushEvent(&e);
}

void PushButton(Uint32 type, int gx, int gy)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    GuiToClient(gx, gy, &e.button.x, &e.button.y);
    SDL_PushEvent(&e);
}

void Click(int gx, int gy)
{
    PushMotion(gx, gy);
    PushButton(SDL_MOUSEBUTTONDOWN, gx, gy);
    PushButton(SDL_MOUSEBUTTONUP, gx, gy);
}

// Presses at one point of a slider's track and lets go at another.
void Drag(int fromX, int toX, int gy)
{
    PushMotion(fromX, gy);
    PushButton(SDL_MOUSEBUTTONDOWN, fromX, gy);
    PushMotion(toX, gy);
    PushButton(SDL_MOUSEBUTTONUP, toX, gy);
}

void Key(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void Type(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    SDL_PushEvent(&e);
}

// Replaces the proposed name in the focused edit box.
void TypeName(const char* name)
{
    for (int i = 0; i < 12; ++i)
        Key(SDLK_BACKSPACE);
    Type(name);
}

bool Visible(const char* window)
{
    return kiln::g_Game && kiln::g_Game->gui && kiln::g_Game->gui->IsWindowVisible(window);
}

std::string PlayerName()
{
    return g_Garden && g_Garden->GetPlayer() ? g_Garden->GetPlayer()->name : std::string();
}

// The colour at a GUI point of a frame.
struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

Rgb At(const plat::FrameImage& frame, int gx, int gy)
{
    int x = 0, y = 0;
    GuiToClient(gx, gy, &x, &y);
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
        return {-1, -1, -1};
    const uint8_t* p = frame.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

// One step of the run: what it does, then after the windows have settled, what it checks.
struct Step {
    const char* name;
    std::function<void()> act;
    std::function<void(const plat::FrameImage&)> check;
};

// Points of the layouts (GUI units).
constexpr int kMenuX = 512, kStartY = 496, kProfileY = 366, kOptionsY = 301, kExitY = 216;
constexpr int kSoundY = 476, kMusicY = 426, kTrackX = 470, kTrackW = 200;
constexpr int kWindowedX = 378, kWindowedY = 366, kBackX = 512, kBackY = 239;
constexpr int kRow0Y = 503, kRowX = 480;
constexpr int kAddX = 362, kDeleteX = 512, kOkX = 662, kListButtonsY = 219;

// A point of a window's parchment, and one of a wooden button, whatever scene lies behind.
void ExpectParchmentAt(const plat::FrameImage& frame, int gx, int gy, const char* what)
{
    const Rgb c = At(frame, gx, gy);
    EXPECT_TRUE(c.r > 200 && c.g > 170 && c.b > 110 && c.r >= c.b)
        << what << " at " << gx << "," << gy << ": " << c.r << " " << c.g << " " << c.b;
}

void ExpectButtonAt(const plat::FrameImage& frame, int gx, int gy, const char* what)
{
    const Rgb c = At(frame, gx, gy);
    EXPECT_TRUE(c.r > 90 && c.r > c.g && c.g > c.b && c.b < 110)
        << what << " at " << gx << "," << gy << ": " << c.r << " " << c.g << " " << c.b;
}

// Parchment or wood of a window.
void ExpectDrawnAt(const plat::FrameImage& frame, int gx, int gy, const char* what)
{
    const Rgb c = At(frame, gx, gy);
    const bool parchment = c.r > 200 && c.g > 170 && c.b > 110 && c.r >= c.b;
    const bool wood = c.r > 90 && c.r > c.g && c.g > c.b && c.b < 110;
    EXPECT_TRUE(parchment || wood) << what << " at " << gx << "," << gy << ": " << c.r << " " << c.g << " "
                                   << c.b;
}

std::vector<Step> Steps(std::vector<std::string>& ids)
{
    return {
        {"menu_asks_for_a_name", [] {},
         [](const plat::FrameImage& f) {
             // A player without a name is asked for one before the menu can be used.
             EXPECT_TRUE(Visible("profile_new"));
             EXPECT_FALSE(Visible("menu"));
             ExpectParchmentAt(f, 512, 385, "the name box");
         }},
        {"name_typed",
         [] {
             TypeName("Anna");
             Key(SDLK_RETURN);
         },
         [](const plat::FrameImage& f) {
             EXPECT_EQ(PlayerName(), "Anna");
             EXPECT_TRUE(Visible("menu"));
             ExpectButtonAt(f, kMenuX - 80, kStartY, "btStart");
             ExpectButtonAt(f, kMenuX - 80, kExitY, "btExit");
             ExpectParchmentAt(f, kMenuX, kExitY + 45, "the menu between its buttons");
         }},
        {"options", [] { Click(kMenuX, kOptionsY); },
         [](const plat::FrameImage& f) {
             EXPECT_TRUE(Visible("options"));
             EXPECT_FALSE(Visible("menu"));
             ExpectParchmentAt(f, 600, 380, "the sound slider");
         }},
        {"volumes_moved",
         [] {
             Drag(kTrackX + 100, kTrackX + kTrackW * 3 / 4, kSoundY);
             Drag(kTrackX + 100, kTrackX + kTrackW / 4, kMusicY);
         },
         [](const plat::FrameImage&) {
             EXPECT_NEAR(kiln::g_SoundManager->GetSoundVolume(), 0.75f, 0.03f);
             EXPECT_NEAR(kiln::g_SoundManager->GetMusicVolume(), 0.25f, 0.03f);
         }},
        {"windowed", [] { Click(kWindowedX, kWindowedY); },
         [](const plat::FrameImage& f) {
             EXPECT_EQ(kiln::g_Fullscreen, 0);
             EXPECT_TRUE(Visible("options"));
             ExpectParchmentAt(f, 600, 380, "the options after the switch");
         }},
        {"full_screen_again", [] { Click(kWindowedX, kWindowedY); },
         [](const plat::FrameImage& f) {
             EXPECT_EQ(kiln::g_Fullscreen, 1);
             ExpectParchmentAt(f, 600, 380, "the options after switching back");
         }},
        {"back_to_menu", [] { Click(kBackX, kBackY); },
         [](const plat::FrameImage& f) {
             EXPECT_TRUE(Visible("menu"));
             ExpectButtonAt(f, kMenuX - 80, kStartY, "btStart");
         }},
        {"options_read_back", [] { Click(kMenuX, kOptionsY); },
         [](const plat::FrameImage&) {
             // Opened again, the window shows the volumes and the mode as they now are.
             kiln::cWindow* w = kiln::g_Game->gui->FindWindow("options");
             auto* sound = dynamic_cast<kiln::cSliderCtrl*>(FindWindowControl(w, "slSound"));
             auto* music = dynamic_cast<kiln::cSliderCtrl*>(FindWindowControl(w, "slMusic"));
             auto* full = dynamic_cast<kiln::cCheckBoxSysCtrl*>(FindWindowControl(w, "cbWindowed"));
             ASSERT_TRUE(sound && music && full);
             EXPECT_NEAR(sound->GetValue(), 0.75f, 0.03f);
             EXPECT_NEAR(music->GetValue(), 0.25f, 0.03f);
             EXPECT_TRUE(full->GetCheck());
         }},
        {"back_to_menu_again", [] { Key(SDLK_ESCAPE); },
         [](const plat::FrameImage&) { EXPECT_TRUE(Visible("menu")); }},
        {"profile_list", [] { Click(kMenuX, kProfileY); },
         [](const plat::FrameImage& f) {
             EXPECT_TRUE(Visible("profile_select"));
             ExpectParchmentAt(f, kRowX, kRow0Y, "the first row");
         }},
        {"second_profile_named", [] { Click(kAddX, kListButtonsY); },
         [](const plat::FrameImage&) { EXPECT_TRUE(Visible("profile_add")); }},
        {"second_profile_added",
         [] {
             TypeName("Bert");
             Key(SDLK_RETURN);
         },
         [&ids](const plat::FrameImage&) {
             EXPECT_TRUE(Visible("profile_select"));
             EXPECT_EQ(PlayerName(), "Bert");
             ASSERT_EQ(g_Garden->players.size(), 2u);
             for (const auto& [id, name] : g_Garden->players)
                 ids.push_back(id);
         }},
        {"delete_asked",
         [] {
             Click(kRowX, kRow0Y);
             Click(kDeleteX, kListButtonsY);
         },
         [](const plat::FrameImage& f) {
             EXPECT_TRUE(Visible("messagebox"));
             ExpectParchmentAt(f, 512, 420, "the question");
         }},
        {"delete_cancelled", [] { Key(SDLK_ESCAPE); },
         [](const plat::FrameImage&) {
             EXPECT_TRUE(Visible("profile_select"));
             EXPECT_EQ(g_Garden->players.size(), 2u);
         }},
        {"delete_asked_again",
         [] {
             Click(kRowX, kRow0Y);
             Click(kDeleteX, kListButtonsY);
         },
         [](const plat::FrameImage&) { EXPECT_TRUE(Visible("messagebox")); }},
        {"deleted", [] { Key(SDLK_RETURN); },
         [&ids](const plat::FrameImage&) {
             EXPECT_TRUE(Visible("profile_select"));
             ASSERT_EQ(g_Garden->players.size(), 1u);
             ASSERT_EQ(ids.size(), 2u);
             EXPECT_EQ(g_Garden->players.count(ids[0]), 0u);
             EXPECT_EQ(g_Garden->players.begin()->second, "Bert");
         }},
        {"profile_taken", [] { Click(kOkX, kListButtonsY); },
         [](const plat::FrameImage& f) {
             EXPECT_TRUE(Visible("menu"));
             EXPECT_EQ(PlayerName(), "Bert");
             ExpectButtonAt(f, kMenuX - 80, kStartY, "btStart");
         }},
        {"map", [] { Click(kMenuX, kStartY); },
         [](const plat::FrameImage& f) {
             EXPECT_TRUE(Visible("map"));
             EXPECT_FALSE(Visible("menu"));
             ExpectButtonAt(f, 60, 46, "the back button");
             ExpectButtonAt(f, 964, 46, "the play button");
         }},
        {"map_back", [] { Key(SDLK_ESCAPE); },
         [](const plat::FrameImage&) {
             EXPECT_FALSE(Visible("map"));
             EXPECT_TRUE(Visible("menu"));
         }},
        {"exit_asked", [] { Click(kMenuX, kExitY); },
         [](const plat::FrameImage&) { EXPECT_TRUE(Visible("messagebox")); }},
        {"exit_declined", [] { Key(SDLK_ESCAPE); },
         [](const plat::FrameImage&) {
             EXPECT_TRUE(Visible("menu"));
             EXPECT_FALSE(Visible("messagebox"));
         }},
        {"exit", [] { Click(kMenuX, kExitY); },
         [](const plat::FrameImage&) { EXPECT_TRUE(Visible("messagebox")); }},
    };
}

// Lines of a first start on today's data set that name no resource of the screens: the
// fresh home has no settings yet, the level files and the scenes not stood in for are not
// built yet.
bool Expected(const std::string& message)
{
    for (const char* known : {".lvl not found", "settings.lua not found", "gameplay scene is not available"})
        if (message.find(known) != std::string::npos)
            return true;
    return false;
}

TEST(ScreensEndToEnd, MenuOptionsProfilesMapAndExit)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeGame;
    kiln_test::LogCapture log;
    std::vector<std::string> ids;
    const std::vector<Step> steps = Steps(ids);
    constexpr int kSettle = 40; // frames for a close and the next open (0.5 s each)
    size_t next = 0;
    int actAt = 0, captureAt = 0;
    bool answeredExit = false;
    const int code = run.Run(
        [&](int frame) {
            if (!actAt) {
                if (g_Garden && !kiln::g_Game->startupRunning && kiln::g_Game->gui->FindWindow("train"))
                    actAt = frame + 5;
                return true;
            }
            if (next >= steps.size()) {
                // The last question answered Yes ends the program by itself.
                if (!answeredExit) {
                    Key(SDLK_RETURN);
                    answeredExit = true;
                }
                return true;
            }
            if (frame == actAt) {
                steps[next].act();
                captureAt = frame + kSettle;
            }
            if (frame == captureAt - 1)
                plat::SetFrameCapture(true);
            if (frame == captureAt) {
                plat::FrameImage image;
                EXPECT_TRUE(plat::GetPresentedFrame(&image)) << steps[next].name;
                plat::SetFrameCapture(false);
                const std::string file = "screens_" + std::to_string(next) + "_" + steps[next].name + ".png";
                EXPECT_FALSE(kiln_test::WriteFramePng(image, file).empty()) << file;
                steps[next].check(image);
                ++next;
                actAt = frame + 1;
            }
            return true;
        },
        steps.size() * 40 + 2000);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(next, steps.size()) << "the run stopped early";
    EXPECT_TRUE(answeredExit);
    // The volumes moved and the display mode switched back reach the settings at exit.
    std::ifstream settings(run.AppFolder() + "/conf/settings.lua");
    const std::string text((std::istreambuf_iterator<char>(settings)), {});
    EXPECT_NE(text.find("runWindowed=false\nsoundVolume=0.7"), std::string::npos) << text;
    EXPECT_NE(text.find("musicVolume=0.2"), std::string::npos) << text;
    for (const auto& line : log.lines) {
        EXPECT_NE(line.level, "^4") << line.sender << ": " << line.message;
        if (Expected(line.message))
            continue;
        for (const char* missing : {"not found", "not available", "invalid sound", "can't"})
            EXPECT_EQ(line.message.find(missing), std::string::npos) << line.sender << ": " << line.message;
    }
}

// Every other screen window drawn on its own over the current scene, for a person to look at
// and at one point of its panel.
TEST(ScreensEndToEnd, EveryWindowIsDrawn)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeGame;
    kiln_test::LogCapture log;
    struct Shot {
        const char* window;
        int x, y; // a point of its panel
    };
    const Shot shots[] = {{"achieve", 110, 46},    {"escape", 512, 300},        {"finish", 400, 300},
                          {"level", 820, 742},     {"level_achieve", 600, 650}, {"level_task", 540, 630},
                          {"game_over", 512, 420}, {"talk", 500, 100},          {"train", 800, 100},
                          {"hint", 100, 24}};
    size_t next = 0;
    int showAt = 0;
    run.Run(
        [&](int frame) {
            if (!showAt) {
                if (g_Garden && !kiln::g_Game->startupRunning && kiln::g_Game->gui->FindWindow("train")) {
                    g_Garden->GetPlayer()->SetName("Anna");
                    showAt = frame + 5;
                }
                return true;
            }
            if (next >= std::size(shots))
                return false;
            const Shot& shot = shots[next];
            if (frame == showAt) {
                g_Garden->HideScreenWindows();
                kiln::g_Game->gui->ShowWindow(shot.window);
            }
            if (frame == showAt + 39)
                plat::SetFrameCapture(true);
            if (frame == showAt + 40) {
                plat::FrameImage image;
                EXPECT_TRUE(plat::GetPresentedFrame(&image)) << shot.window;
                plat::SetFrameCapture(false);
                EXPECT_FALSE(
                    kiln_test::WriteFramePng(image, std::string("window_") + shot.window + ".png").empty());
                ExpectDrawnAt(image, shot.x, shot.y, shot.window);
                ++next;
                showAt = frame + 1;
            }
            return true;
        },
        3000);
    EXPECT_EQ(next, std::size(shots));
    for (const auto& line : log.lines)
        EXPECT_NE(line.level, "^4") << line.sender << ": " << line.message;
}

} // namespace
