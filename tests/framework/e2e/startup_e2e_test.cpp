// The game started through the real entry code on the data set the build made, in a
// fresh home: the start-up lines in order, the windows, the title, the settings at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "engine/app/game.h"
#include "engine/gui/gui.h"
#include "framework/game/garden_entry.h"
#include "support/frame_png.h"
#include "support/log_capture.h"

namespace
{

using kiln_test::EntryRun;

// The game object, with {StaticPath} turned to the build's data folder before it starts
// (the test program does not sit beside the data folder as the game does).
struct BuiltDataGame : cGardenEntry {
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

const char* const kWindows[] = {
    "editor",  "freeze",      "object",      "name",           "messagebox", "menu",      "options",
    "map",     "profile_add", "profile_new", "profile_select", "escape",     "level",     "hint",
    "achieve", "talk",        "finish",      "level_achieve",  "level_task", "game_over", "train"};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StartupEndToEnd, AFirstStartReachesTheMenuAndWritesTheSettingsAtExit)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeGame;
    kiln_test::LogCapture log;
    int finishedAt = 0;
    std::string title;
    std::vector<std::string> windows;
    plat::FrameImage splash, loading;
    int loadingFrames = 0;
    plat::SetFrameCapture(true);
    const int code = run.Run(
        [&](int frame) {
            // The first splash picture is fully shown from its 15th step to its 30th.
            if (frame == 22)
                plat::GetPresentedFrame(&splash);
            const bool isLoading =
                kiln::g_Game->focusedWidget && kiln::g_Game->focusedWidget->name == "loading";
            loadingFrames += isLoading;
            if (loadingFrames == 20 && isLoading)
                plat::GetPresentedFrame(&loading);
            // Start-up has finished once the start-up-running mark is gone again.
            if (!finishedAt && g_Garden && !kiln::g_Game->startupRunning &&
                kiln::g_Game->gui->FindWindow("train")) {
                finishedAt = frame;
                title = kiln::GetWindowTitleText();
                for (const auto& [name, window] : kiln::g_Game->gui->GetWindows())
                    windows.push_back(name);
            }
            return !finishedAt || frame < finishedAt + 5;
        },
        2000);
    EXPECT_EQ(code, 0);
    ASSERT_GT(finishedAt, 0) << "start-up never finished";

    // The splash: its background colour at the corner, its picture over the middle.
    ASSERT_GT(splash.width, 0);
    kiln_test::WriteFramePng(splash, "startup_splash.png");
    kiln_test::WriteFramePng(loading, "startup_loading.png");
    const uint8_t* corner = splash.Pixel(0, 0);
    EXPECT_NEAR(corner[0], 0.13 * 255, 2);
    EXPECT_NEAR(corner[1], 0.08 * 255, 2);
    EXPECT_NEAR(corner[2], 0.05 * 255, 2);
    const uint8_t* middle = splash.Pixel(splash.width / 2, splash.height / 2);
    EXPECT_GT(std::abs(middle[0] - corner[0]) + std::abs(middle[1] - corner[1]) +
                  std::abs(middle[2] - corner[2]),
              30)
        << "the emblem is drawn over the middle";

    // The start-up lines, each once, in this order, with their senders.
    const std::pair<const char*, const char*> order[] = {
        {"cMiddle", "Start game initialization..."},
        {"cGarden", "Start game initialization..."},
        {"cGarden", "Show splash screen..."},
        {"cMiddle", "End splash screen"},
        {"cMiddle", "Start loading..."},
        {"cMiddle", "Loading complete. Finish game initialization..."},
        {"cMiddle", "Found 0 Player profiles"},
        {"cMiddle", "Switch to player ''"},
    };
    size_t at = 0;
    for (const auto& expected : order) {
        const std::string sender = expected.first, text = expected.second;
        auto found = std::find_if(log.lines.begin() + static_cast<long>(at), log.lines.end(),
                                  [&](const auto& l) { return l.sender == sender && l.message == text; });
        ASSERT_NE(found, log.lines.end()) << sender << ": " << text;
        at = static_cast<size_t>(found - log.lines.begin()) + 1;
    }
    for (const auto& line : log.lines)
        EXPECT_NE(line.level, "^4") << line.sender << ": " << line.message;
    // The loading jobs come between the start and the end of the loading, one line each.
    auto position = [&](const char* text) {
        return std::find_if(log.lines.begin(), log.lines.end(),
                            [&](const auto& l) { return l.message == text; });
    };
    const auto jobs = std::count_if(position("Start loading..."),
                                    position("Loading complete. Finish game initialization..."),
                                    [](const auto& l) { return l.sender == "cLoadingWidget"; });
    EXPECT_GT(jobs, 0);

    std::sort(windows.begin(), windows.end());
    for (const char* name : kWindows)
        EXPECT_TRUE(std::binary_search(windows.begin(), windows.end(), name)) << name;
    EXPECT_TRUE(std::binary_search(windows.begin(), windows.end(), "loading"));
    EXPECT_EQ(title, "Quillmoor 2") << "the locale text of GameTitle";
    EXPECT_TRUE(log.Contains("Widget with name 'menu' not found.") ||
                log.Contains("Set focus to widget with name 'menu'."))
        << "the menu screen was asked for";

    EXPECT_EQ(ReadAll(run.AppFolder() + "/conf/settings.lua"),
              "runWindowed=false\nsoundVolume=0.500000\nmusicVolume=0.500000\ncurrentLocale='en'\n");
}

TEST(StartupEndToEnd, SavedSettingsAreReadAtTheNextStart)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeGame;
    plat::MakeDirectories(run.AppFolder() + "/conf");
    std::ofstream(run.AppFolder() + "/conf/settings.lua", std::ios::binary)
        << "runWindowed=true\nsoundVolume=0.299900\nmusicVolume=0.700000\ncurrentLocale='en'\n";
    int frames = 0;
    EXPECT_EQ(run.Run([&](int frame) { return (frames = frame) < 3; }), 0);
    // Closed during the splash: the volumes went through the engine and back unchanged, and
    // the language not yet applied is kept.
    EXPECT_EQ(ReadAll(run.AppFolder() + "/conf/settings.lua"),
              "runWindowed=true\nsoundVolume=0.299900\nmusicVolume=0.700000\ncurrentLocale='en'\n");
}

} // namespace
