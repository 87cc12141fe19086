// The windowed game and the switches between the modes, through the real entry code,
// window layer and main loop. The windowed window is given a smaller work area than the
// display, so the two modes have client areas of different sizes, and a click must land
// on the same control in both.
#include <gtest/gtest.h>

#include <SDL.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "engine/app/game.h"
#include "engine/app/widget.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"

namespace
{

using namespace kiln;
using kiln_test::EntryRun;

// The windowed work area: the largest 4:3 client that fits is 800 x 600, while full screen
// is the headless display's 1024 x 768.
const plat::RECT kWorkArea{0, 0, 800, 600};

int g_clicks = 0;

class ClickCounter : public cWindowFunction
{
  public:
    int OnEvent(cWindow* window, int code, int p1, int p2) override
    {
        if (code == WE_CLICKED)
            ++g_clicks;
        return cWindowFunction::OnEvent(window, code, p1, p2);
    }
};

// A button at the bottom centre of the virtual screen: GUI (412, 40) to (612, 120).
struct ButtonGame : cGameObject {
    void Start() override
    {
        g_clicks = 0;
        cWindow* window = g_Game->gui->CreateWindow("panel", std::make_unique<ClickCounter>());
        window->active = true;
        auto* button = new cButtonSysCtrl("ok", window);
        button->SetRect(412, 40, 200, 80, 0);
        g_Game->gui->ShowWindow("panel");
    }
    void Shutdown() override {}
};

cGameObject* MakeButtonGame()
{
    return new ButtonGame();
}

// Clicks the button's centre, GUI (512, 80), in the pixels of the current client area.
void ClickButton()
{
    const GuiClientRect& r = g_Game->gui->GetClientRect();
    kiln_test::PushLeftClick(512 * r.width / 1024, r.height - 80 * r.height / 768);
}

struct ClientSize {
    int width, height;
    bool operator==(const ClientSize&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ClientSize& c)
{
    return os << c.width << "x" << c.height;
}

ClientSize GuiClient()
{
    const GuiClientRect& r = g_Game->gui->GetClientRect();
    return {r.width, r.height};
}

TEST(WindowedEndToEnd, WindowedStartKnowsItsSizeAndAClickHitsTheButton)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeButtonGame;
    run.StartWindowed();
    plat::OverrideWorkArea(&kWorkArea);
    ClientSize client{};
    int clicks = -1;
    run.Run([&](int frame) {
        if (frame == 3) {
            client = GuiClient();
            // The window's own pixels: GUI (512, 80) is (400, 537) of an 800 x 600 client.
            kiln_test::PushLeftClick(400, 537);
        }
        if (frame == 6)
            clicks = g_clicks;
        return frame < 6;
    });
    EXPECT_EQ(client, (ClientSize{800, 600}));
    EXPECT_EQ(clicks, 1);
}

TEST(WindowedEndToEnd, FullScreenToWindowedAndBackKeepsClicksOnTheButton)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeButtonGame;
    plat::OverrideWorkArea(&kWorkArea);
    std::vector<ClientSize> clients;
    std::vector<int> clicks;
    run.Run([&](int frame) {
        switch (frame % 10) {
        case 3:
            clients.push_back(GuiClient());
            ClickButton();
            break;
        case 6:
            clicks.push_back(g_clicks);
            if (frame < 20)
                SetFullscreen(g_Fullscreen == 0);
            break;
        default:
            break;
        }
        return frame < 26;
    });
    EXPECT_EQ(clients, (std::vector<ClientSize>{{1024, 768}, {800, 600}, {1024, 768}}));
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 3}));
}

// A mode switch whose window or device can't be made ends the program with 3 at once, with
// the reason in the log, rather than running frames without a window.
TEST(WindowedEndToEnd, FailedModeSwitchEndsWithThree)
{
    struct Case {
        const char* what;
        bool refuseWindow;
        int deviceFailures; // three per window: one for each vertex-processing mode
    };
    const Case cases[] = {
        {"no window", true, 0},
        {"no device, nor after re-creating", false, 6},
    };
    for (const Case& c : cases) {
        EntryRun run;
        int lastFrame = 0;
        int code = run.Run([&](int frame) {
            lastFrame = frame;
            if (frame == 3) {
                run.hooks.refuseMainWindow = c.refuseWindow;
                plat::FailDeviceCreations(c.deviceFailures);
                SetFullscreen(false);
            }
            // Without a window nothing else would end a run that goes on.
            if (frame == 50)
                plat::PostQuitMessage(0);
            return true;
        });
        EXPECT_EQ(code, 3) << c.what;
        EXPECT_LT(lastFrame, 10) << c.what;
        std::string log = run.LogText();
        EXPECT_EQ(EntryRun::Count(log, "Can&#39;t re-create the window and its device, exiting"), 1u)
            << c.what;
        if (c.refuseWindow) {
            EXPECT_NE(log.find("CreateWindowEx failed!"), std::string::npos);
        }
    }
}

// A quit asked for just before a mode switch still ends the program: emptying the queue
// after the old window went drops only the quit that window's destruction posted.
TEST(WindowedEndToEnd, QuitPostedBeforeAModeSwitchIsKept)
{
    EntryRun run;
    int lastFrame = 0;
    int code = run.Run([&](int frame) {
        lastFrame = frame;
        if (frame == 3) {
            plat::PostQuitMessage(0);
            SetFullscreen(false);
        }
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lastFrame, 3);
    EXPECT_EQ(EntryRun::Count(run.LogText(), "CreateWindow Started..."), 2u);
}

// The frame-rate timer keeps running when its due tick was in the queue that a mode switch
// emptied: the frame counter is still started again every 500 ms.
TEST(WindowedEndToEnd, FrameRateTimerSurvivesAModeSwitch)
{
    EntryRun run;
    int counterAfter = -1, fpsAfter = -1;
    run.Run([&](int frame) {
        if (frame == 3) {
            SDL_Delay(600); // the timer is due: the switch's queue drain takes its tick
            SetFullscreen(false);
        }
        if (frame == 6)
            SDL_Delay(600); // due again, once it ran after the switch
        if (frame == 8) {
            counterAfter = g_Game->frameCounter;
            fpsAfter = g_Game->framesPerSecond;
        }
        return frame < 8;
    });
    EXPECT_GT(fpsAfter, 0);
    EXPECT_LE(counterAfter, 2);
}

} // namespace
