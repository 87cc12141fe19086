// The menu and the world map read back at the same fixed step of a fixed clock, against
// fingerprints of the same frames from the main loop that drew every frame, blended
// everything and sent every texture twice: drawing less must not change a pixel.
#include <gtest/gtest.h>

#include <cstdio>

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

} // namespace
