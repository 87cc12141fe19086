// The menu and the world map read back at the same fixed step of a fixed clock, against
// fingerprints of the same frames from the main loop that drew every frame, blended
// everything and sent every texture twice: drawing less must not change a pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/fs/byte_stream.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "framework/game/garden.h"
#include "screen_run.h"

namespace
{

using namespace screens_e2e;

uint64_t Fingerprint(const plat::FrameImage& frame)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : frame.rgba)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

kiln::vec2 ButtonCentre(const std::string& window, const std::string& control)
{
    kiln::cWindow* w = kiln::g_Game->gui->FindWindow(window);
    const int i = w ? w->FindControl(control) : 0;
    if (!w || i >= w->GetControlCount())
        return {};
    const kiln::Rect r = w->controls[static_cast<size_t>(i)]->GetRect();
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

TEST(SameFrames, TheMenuAndTheMapAtAFixedStepLookAsBefore)
{
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeScreenGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    plat::FrameImage menu, map;
    std::string menuPng, mapPng;
    Script s;
    auto reach = [&s](const std::string& name) {
        s.Until([name] { return Playing(name) && kiln::g_Game->gui->IsWindowVisible(name); });
        // The generator is seeded from the time of day: fixed, the scene's decor is too.
        s.Do([] { g_Middle->randomState = 1; });
        s.Do([] { MoveTo({512, 300}); }).Wait(45);
    };
    s.Do([] { g_Middle->randomState = 1; });
    reach("menu");
    s.Capture(menu, "same_frames_menu.png", menuPng);
    s.Do([] { ClickAt(ButtonCentre("menu", "btStart")); });
    reach("map");
    s.Capture(map, "same_frames_map.png", mapPng);
    run.Run(std::ref(s), 3000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frames: %s %s\n", menuPng.c_str(), mapPng.c_str());
    ASSERT_EQ(menu.width, 1024);
    ASSERT_EQ(map.width, 1024);
    EXPECT_EQ(Fingerprint(menu), 0xC6239D506CF05053ull);
    EXPECT_EQ(Fingerprint(map), 0xFBFED4CA18B7712Cull);
}

// The menu's grey is drawn as a clear of its 4:3 area: with no decor at all the whole area
// shows it, corners and edges included.
TEST(SameFrames, AnEmptyMenuSceneIsLightGreyOverItsWholeArea)
{
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeScreenGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    plat::FrameImage menu;
    std::string menuPng;
    Script s;
    auto atMenu = [] { return Playing("menu") && kiln::g_Game->gui->IsWindowVisible("menu"); };
    s.Until(atMenu);
    s.Do([] { ClickAt(ButtonCentre("menu", "btStart")); });
    s.Until([] { return Playing("map"); });
    // Away from the menu its buffer is what the menu loads next: an empty one.
    s.Do([] {
        g_Middle->menuLevel = std::make_unique<kiln::ByteStream>();
        g_Middle->ChangeScreen("menu", "map");
    });
    s.Until(atMenu).Wait(5);
    s.Capture(menu, "same_frames_empty_menu.png", menuPng);
    run.Run(std::ref(s), 3000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frame: %s\n", menuPng.c_str());
    ASSERT_EQ(menu.width, 1024);
    const kiln::vec2 points[] = {
        {0.5f, 0.5f}, {1023.5f, 0.5f}, {0.5f, 767.5f}, {1023.5f, 767.5f}, {512.0f, 20.0f}};
    for (const kiln::vec2& p : points) {
        const uint8_t* pixel = PixelAt(menu, p);
        EXPECT_EQ(pixel[0], 0xC0) << p.x << ", " << p.y;
        EXPECT_EQ(pixel[1], 0xC0) << p.x << ", " << p.y;
        EXPECT_EQ(pixel[2], 0xC0) << p.x << ", " << p.y;
    }
}

} // namespace
