// The open animations of the screen windows, by window: the zoom windows start larger and
// fade in, the fade-only windows fade in place, the rest show at once.
#include <gtest/gtest.h>

#include "framework/screens/window_look.h"
#include "screens_fixture.h"

namespace
{

using namespace kiln;

enum Kind { Zoom, FadeOnly, AtOnce };

class WindowLookTest : public kiln_test::ScreensFixture
{
};

TEST_F(WindowLookTest, EachWindowOpensWithItsAnimation)
{
    const std::pair<const char*, Kind> windows[] = {
        {"messagebox", Zoom},  {"menu", Zoom},        {"options", Zoom},        {"map", Zoom},
        {"profile_add", Zoom}, {"profile_new", Zoom}, {"profile_select", Zoom}, {"escape", Zoom},
        {"level", Zoom},       {"hint", Zoom},        {"finish", Zoom},         {"level_achieve", Zoom},
        {"talk", FadeOnly},    {"train", FadeOnly},   {"level_task", FadeOnly}, {"achieve", AtOnce},
        {"game_over", AtOnce}, {"loading", AtOnce},   {"editor", AtOnce},
    };
    for (const auto& [name, kind] : windows) {
        cWindow* w = MakeWindow(name);
        Gui().ShowWindow(name);
        Tick(100, 2); // the second tick delivers one update of 100 ms
        const auto* animated = dynamic_cast<const cAnimatedWindow*>(w->function.get());
        const WindowLook look = animated ? animated->CurrentLook() : WindowLook();
        switch (kind) {
        case Zoom:
            EXPECT_GT(look.scale, 1.0f) << name;
            EXPECT_LT(look.scale, 1.1f) << name;
            EXPECT_GT(look.alpha, 0.0f) << name;
            EXPECT_LT(look.alpha, 1.0f) << name;
            break;
        case FadeOnly:
            EXPECT_EQ(look.scale, 1.0f) << name;
            EXPECT_LT(look.alpha, 1.0f) << name;
            break;
        case AtOnce:
            EXPECT_TRUE(look.IsPlain()) << name;
            break;
        }
        Tick(100, 10);
        const WindowLook open = animated ? animated->CurrentLook() : WindowLook();
        EXPECT_TRUE(open.IsPlain()) << name;
        EXPECT_TRUE(Gui().IsWindowVisible(name)) << name;
        Gui().HideWindow(name);
    }
}

TEST_F(WindowLookTest, AClosingZoomWindowStaysUpGrowingAndFadingUntilItsOpennessIsZero)
{
    MakeWindow("map");
    auto* animated = dynamic_cast<const cAnimatedWindow*>(Gui().FindWindow("map")->function.get());
    Gui().ShowWindow("map");
    Tick(100, 3); // two updates: openness 0.4
    Gui().CloseWindow("map");
    Tick(100, 1); // openness 0.2 on the way back to 0
    ASSERT_TRUE(Gui().IsWindowVisible("map"));
    EXPECT_GT(animated->CurrentLook().scale, 1.07f);
    EXPECT_LT(animated->CurrentLook().alpha, 0.4f);
    // Shown again during the close, it reverses from where it stands.
    Gui().ShowWindow("map");
    Tick(100, 8);
    EXPECT_TRUE(animated->CurrentLook().IsPlain());
    Gui().CloseWindow("map");
    Tick(100, 3);
    ASSERT_TRUE(Gui().IsWindowVisible("map"));
    EXPECT_GT(animated->CurrentLook().scale, 1.0f);
    EXPECT_LT(animated->CurrentLook().alpha, 1.0f);
    Tick(100, 4);
    EXPECT_FALSE(Gui().IsWindowVisible("map"));
}

} // namespace
