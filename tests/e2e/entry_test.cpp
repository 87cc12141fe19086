/*
 * Starts the program in-process through kiln::WinMain and checks exit codes, log text, presented
 * frames and what a focused widget was asked to do. Most tests steer the run from a callback that
 * EntryRun calls after each frame: it pushes SDL events or injects faults, and returns false to
 * close the window. ProbeGame puts a counting widget in focus, reached through g_probe, which
 * exists only inside a run, so tests copy its counters to locals from the callback. Process-wide
 * switches changed by a test, such as present pacing or frame capture, have to be put back for the
 * next one.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <vector>

#include "e2e_support.h"
#include "engine/app/game.h"
#include "engine/app/widget.h"
#include "engine/gui/gui.h"
#include "engine/log/log.h"
#include "support/log_capture.h"

namespace
{

using kiln_test::EntryRun;

// Kept outside Probe because the widget is only created inside the run, after the test has made
// its choice. It outlives the run, so a test that turns it on also turns it off.
bool g_probeAnimates = false;

// Counts what the main loop asks of the focused widget.
struct Probe : kiln::cWidget {
    Probe() : cWidget("probe") {}
    bool AnimatesPerFrame() const override { return g_probeAnimates; }
    void Render() override { ++renders; }
    void FixedUpdate() override { ++fixed; }
    void Update(float dt) override
    {
        ++updates;
        lastDt = dt;
    }
    // Holds the latest step only, so it has to be read in the callback of the very frame that is
    // of interest.
    float lastDt = 0;
    int OnInput(int kind, int value) override
    {
        inputs.push_back({kind, value});
        return 1;
    }
    int renders = 0, fixed = 0, updates = 0;
    // Kept in order of arrival, so comparing the whole list also catches missing, extra and
    // swapped messages.
    std::vector<std::pair<int, int>> inputs;
};

// Set by ProbeGame::Start and null again after Shutdown, so it can't be read once the run has
// returned.
Probe* g_probe = nullptr;

struct ProbeGame : kiln::cGameObject {
    void Start() override
    {
        g_probe = new Probe();
        // The focus goes by name: this string has to match the one Probe hands to cWidget, and the
        // widget has to exist first.
        kiln::g_Game->SetFocusWidget("probe");
    }
    void Shutdown() override { g_probe = nullptr; }
};

kiln::cGameObject* MakeProbeGame()
{
    return new ProbeGame();
}

TEST(Entry, RefusedGraphicsLibraryEndsWithTwo)
{
    EntryRun run;
    run.hooks.refuseGraphicsLibrary = true;
    // An empty callback makes EntryRun::AfterFrame return false, so a start that wrongly succeeded
    // would end after one frame instead of running on.
    EXPECT_EQ(run.Run(nullptr), 2);
}

TEST(Entry, RefusedWindowOrDeviceEndsWithThree)
{
    {
        // Each run has its own block: the destructor clears the run's settings before the next
        // starts, and the next gets a fresh home and therefore its own log.
        EntryRun run;
        run.hooks.refuseMainWindow = true;
        EXPECT_EQ(run.Run(nullptr), 3);
        EXPECT_NE(run.LogText().find("CreateWindowEx failed!"), std::string::npos);
    }
    {
        EntryRun run;
        // Has to follow the EntryRun, whose constructor clears pending graphics faults. The log
        // below must show three failed attempts, one for each fault set here.
        plat::FailDeviceCreations(3);
        EXPECT_EQ(run.Run(nullptr), 3);
        std::string log = run.LogText();
        EXPECT_EQ(EntryRun::Count(log, "to create Direct3D device"), 3u);
        EXPECT_NE(log.find("Was not able to create Direct3D8 device"), std::string::npos);
    }
}

TEST(Entry, SecondInstanceLeavesAtOnce)
{
    EntryRun run;
    // No exit code the test expects, so the 0 checked below proves that the inner call was made
    // and returned.
    int inner = -1;
    int outer = run.Run([&](int frame) {
        if (frame == 2) {
            kiln::EntryHooks second;
            // Called from inside the first program's frame callback, so the first is still running
            // and both share one home and one lock folder.
            inner = kiln::WinMain(second);
        }
        return frame < 3;
    });
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(outer, 0);
    // One window creation in the shared log shows that the second start left before making a
    // window.
    EXPECT_EQ(EntryRun::Count(run.LogText(), "CreateWindow Started..."), 1u);
}

TEST(Entry, NoFocusedWidgetClearsToTheBackgroundColour)
{
    EntryRun run;
    plat::FrameImage image;
    int code = run.Run([&](int frame) {
        // The callback runs after its frame, so capture switched on here first applies to frame 4,
        // which is read in the next call.
        if (frame == 3)
            plat::SetFrameCapture(true);
        if (frame == 4)
            plat::GetPresentedFrame(&image);
        return frame < 4;
    });
    EXPECT_EQ(code, 0);
    ASSERT_GT(image.width, 0);
    // No game object is set, so nothing is drawn over the clear colour and one pixel from the
    // middle is enough.
    const uint8_t* p = image.Pixel(image.width / 2, image.height / 2);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 63);
    EXPECT_EQ(p[2], 63);
    std::string log = run.LogText();
    for (const char* line :
         {"Render is Free", "DestroyWindow... Ok", "Destroyed.", "DestroyScript", "</html>"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // The system paths and every file named in the log are written with "/".
    EXPECT_NE(log.find("{StaticPath} = /"), std::string::npos);
    EXPECT_NE(log.find("{AppPath} = " + run.AppFolder()), std::string::npos);
    EXPECT_EQ(log.find('\\'), std::string::npos);
}

TEST(Entry, LostDeviceKeepsUpdatingAndDrawsAgainAfterOneReset)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeProbeGame;
    int rendersAtLoss = 0, updatesAtLoss = 0;
    int rendersAfter = 0, updatesAfter = 0;
    int code = run.Run([&](int frame) {
        if (frame == 10) {
            // Zeroed before the loss is injected, so the single reset expected below can only
            // belong to this loss.
            plat::ResetGraphicsStats();
            rendersAtLoss = g_probe->renders;
            updatesAtLoss = g_probe->updates;
            plat::InjectDeviceLoss(1);
        }
        if (frame == 20) {
            rendersAfter = g_probe->renders;
            updatesAfter = g_probe->updates;
        }
        return frame < 20;
    });
    EXPECT_EQ(code, 0);
    // Frames 11 to 20 each update once, whether or not they could be drawn.
    EXPECT_EQ(updatesAfter - updatesAtLoss, 10);
    // The lost frames were not drawn, and drawing resumed before the end.
    EXPECT_LT(rendersAfter - rendersAtLoss, 10);
    // With the bound above this allows 6 to 9 draws in ten frames, so one to four frames may go
    // undrawn.
    EXPECT_GT(rendersAfter - rendersAtLoss, 5);
    plat::GraphicsStats stats = plat::GetGraphicsStats();
    EXPECT_EQ(stats.resets, 1u);
    std::string log = run.LogText();
    EXPECT_NE(log.find("SwapBuffers. Device lost"), std::string::npos);
    // The log is an HTML page, so the quotes around the message are searched for in their escaped
    // form.
    EXPECT_NE(log.find("TestCooperativeLevel return &#39;device lost&#39;"), std::string::npos);
}

TEST(Entry, FailedResetRebuildsWindowAndDevice)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeProbeGame;
    int rendersAtLoss = 0, rendersAfter = 0;
    int code = run.Run([&](int frame) {
        if (frame == 10) {
            rendersAtLoss = g_probe->renders;
            plat::InjectDeviceLoss(1);
            // The loss makes the program try a reset, and this makes that one attempt fail, which
            // leaves rebuilding as the way back.
            plat::InjectResetFailure(1);
        }
        if (frame == 30)
            rendersAfter = g_probe->renders;
        return frame < 30;
    });
    EXPECT_EQ(code, 0);
    std::string log = run.LogText();
    // One creation at start-up and one for the rebuild; likewise one destruction for the rebuild
    // and one at the end.
    EXPECT_EQ(EntryRun::Count(log, "CreateWindowEx... Ok"), 2u);
    EXPECT_EQ(EntryRun::Count(log, "DestroyWindow... Ok"), 2u);
    EXPECT_GT(rendersAfter - rendersAtLoss, 10);
}

} // namespace

namespace
{

// Queues the button event alone; a pointer move has to be pushed separately where a test needs
// one.
void PushButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(Entry, SdlInputReachesTheFocusedWidgetAsWindowsMessages)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeProbeGame;
    std::vector<std::pair<int, int>> inputs;
    run.Run([&](int frame) {
        // Everything is pushed in one callback, so the expected list below follows the order of
        // the queue.
        if (frame == 3) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = 10;
            e.motion.y = 20;
            SDL_PushEvent(&e);
            PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
            PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20);
            PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 20);
            e = SDL_Event{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDLK_a;
            SDL_PushEvent(&e);
            // Only the key changes; type and state still say pressed from the event before.
            e.key.keysym.sym = SDLK_RETURN;
            SDL_PushEvent(&e);
            // This release has no entry in the expected list: a key going up must not reach the
            // widget.
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            e = SDL_Event{};
            e.type = SDL_TEXTINPUT;
            // UTF-8 for U+00E9 and U+1F600. The second lies beyond 16 bits and must arrive as two
            // surrogates: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits give 0xD83D and lower
            // ten 0xDE00.
            std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xC3\xA9\xF0\x9F\x98\x80");
            SDL_PushEvent(&e);
        }
        if (frame == 5)
            inputs = g_probe->inputs;
        return frame < 5;
    });
    using kiln::WI_CHAR;
    using kiln::WI_KEY_DOWN;
    using kiln::WI_MOUSE_DOWN;
    using kiln::WI_MOUSE_MOVE;
    using kiln::WI_MOUSE_UP;
    // A move packs y into the upper 16 bits and x into the lower. Buttons count left 0, middle 1,
    // right 2. The letter key gives its key code 0x41 and no character, because text comes from
    // the text event, while Return gives both a key and character 13.
    const std::vector<std::pair<int, int>> expected = {
        {WI_MOUSE_MOVE, 20 * 65536 + 10},
        {WI_MOUSE_DOWN, 0},
        {WI_MOUSE_UP, 2},
        {WI_MOUSE_UP, 1},
        {WI_KEY_DOWN, 0x41},
        {WI_KEY_DOWN, 13},
        {WI_CHAR, 13},
        {WI_CHAR, 0xE9},
        {WI_CHAR, 0xD83D},
        {WI_CHAR, 0xDE00},
    };
    EXPECT_EQ(inputs, expected);
}

TEST(Entry, UnwritableAppFolderIsLoggedAndTheGameRuns)
{
    EntryRun run;
    // A file where the game's folder should be: nothing below it can be created.
    std::string data = kiln_test::MakeTempFolder() + "/data";
    std::filesystem::create_directories(data);
    std::ofstream(data + "/Morvenhold") << "x";
    // Has to come after the EntryRun, whose constructor points this variable at its own home.
    // LogText still reads from that home, so the message is looked for in the LogCapture instead.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    kiln_test::LogCapture log;
    int frames = 0;
    EXPECT_EQ(run.Run([&](int frame) {
        frames = frame;
        return frame < 5;
    }),
              0);
    // Shows that the game really ran its frames, which the exit code alone would not.
    EXPECT_EQ(frames, 5);
    EXPECT_TRUE(log.Contains("Can't write the log file"));
}

// The system cursor is hidden exactly while the GUI draws its own (off at start-up until
// the game switches it on).
TEST(Entry, SystemCursorIsHiddenWhileTheGuiDrawsItsOwn)
{
    EntryRun run;
    std::vector<bool> shown;
    run.Run([&](int frame) {
        // Sampled before the flag is changed, so each entry shows the effect of the previous
        // callback: switched on after frame 2, the GUI's cursor hides the system one in the third
        // entry only.
        shown.push_back(plat::IsSystemCursorShown());
        if (kiln::g_Game->gui)
            kiln::g_Game->gui->drawCursor = frame == 2;
        return frame < 4;
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true}));
}

// Where the swap does not wait for the retrace (as here, offscreen), the present waits out
// the rest of the display's refresh period, so frames never come sooner than that; tests
// turn the wait off to step frames as fast as they run.
TEST(Entry, PresentWaitsOutTheRefreshPeriodUnlessTurnedOff)
{
    // The run has not started SDL yet, so video is brought up just to ask for the refresh rate,
    // with 60 as the fallback when the query fails or reports 0.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_DisplayMode mode{};
    const int rate =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const double periodMs = 1000.0 / rate;
    for (bool pacing : {true, false}) {
        EntryRun run;
        plat::SetPresentPacing(pacing);
        uint64_t firstMs = 0, lastMs = 0, waits = 0;
        run.Run([&](int frame) {
            // Counting starts after frame 2, which leaves start-up out and measures the 12
            // presents of frames 3 to 14.
            if (frame == 2) {
                plat::ResetGraphicsStats();
                firstMs = SDL_GetTicks64();
            }
            if (frame == 14) {
                lastMs = SDL_GetTicks64();
                waits = plat::GetGraphicsStats().presentWaits;
            }
            return frame < 14;
        });
        plat::SetPresentPacing(false);
        if (pacing) {
            EXPECT_GE(waits, 10u);
            // Measured on SDL's real clock, not the fake one. The extra 1.0 covers ticks being
            // whole milliseconds; at 60 Hz, ten waits need about 167 ms.
            EXPECT_GE(double(lastMs - firstMs) + 1.0, double(waits) * periodMs);
        } else {
            EXPECT_EQ(waits, 0u);
        }
    }
}

// A clock four times faster than the fixed step: a fixed step every fourth frame.
struct QuarterSteps {
    bool input = false;
    // Copies of the probe's counters, which outlast the probe itself.
    int renders = 0, updates = 0;
};

// Takes the place of EntryRun::AfterFrame, so it has to move the clock itself and end the run
// itself; maxFrames does not apply.
bool QuarterStepFrame(void* user, int frame)
{
    auto* run = static_cast<QuarterSteps*>(user);
    // A quarter of the thirtieth of a second that EntryRun adds, so 120 frames make about one
    // second, or about 30 fixed steps.
    kiln_test::FakeClockNow() += plat::QueryPerformanceFrequency() / 120;
    if (run->input) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Changes from frame to frame, so each event is a real move of the pointer.
        e.motion.x = frame % 100;
        e.motion.y = 10;
        SDL_PushEvent(&e);
    }
    if (g_probe) {
        run->renders = g_probe->renders;
        run->updates = g_probe->updates;
    }
    return frame < 120;
}

TEST(Entry, AFrameIsDrawnAgainOnlyWhenItCanDiffer)
{
    struct Case {
        const char* name;
        bool capture, input, animates, everyFrame;
    };
    const Case cases[] = {
        {"nothing but fixed steps", false, false, false, false},
        {"frames read back", true, false, false, true},
        {"input at every frame", false, true, false, true},
        {"a widget animating per frame", false, false, true, true},
    };
    for (const Case& c : cases) {
        EntryRun run;
        run.hooks.makeGameObject = &MakeProbeGame;
        QuarterSteps steps;
        steps.input = c.input;
        // Replaced together with user below: QuarterStepFrame casts that pointer to QuarterSteps,
        // while the default hook expects the EntryRun.
        run.hooks.afterFrame = &QuarterStepFrame;
        run.hooks.user = &steps;
        g_probeAnimates = c.animates;
        plat::SetFrameCapture(c.capture);
        EXPECT_EQ(kiln::WinMain(run.hooks), 0) << c.name;
        plat::SetFrameCapture(false);
        g_probeAnimates = false;
        // The game steps at every frame either way.
        EXPECT_EQ(steps.updates, 120) << c.name;
        if (c.everyFrame) {
            // Two frames of slack out of 120.
            EXPECT_GE(steps.renders, 118) << c.name;
        } else {
            // The first frame, then one after each of the 29 or 30 fixed steps.
            EXPECT_GE(steps.renders, 29) << c.name;
            EXPECT_LE(steps.renders, 32) << c.name;
        }
    }
}

TEST(Entry, TitleCommands)
{
    kiln::SetWindowTitleText("Quillmoor 2");
    // Only the first equals sign separates the command from its value; the rest belongs to the
    // title.
    kiln::RunCommand("title=A=B");
    EXPECT_EQ(kiln::GetWindowTitleText(), "A=B");
    // Without an equals sign there is no value, and the title must stay as it was rather than
    // become empty.
    kiln::RunCommand("title");
    EXPECT_EQ(kiln::GetWindowTitleText(), "A=B");
    kiln::RunCommand("achieve=achieve_first");
    EXPECT_EQ(kiln::GetWindowTitleText(), "A=B");
    std::string longTitle(300, 'x');
    kiln::RunCommand(("title=" + longTitle).c_str());
    // A title of 300 characters is cut to 254.
    EXPECT_EQ(kiln::GetWindowTitleText().size(), 254u);
    kiln::SetWindowTitleText("Quillmoor 2");
}

TEST(Entry, WindowedPlacementFitsTheWorkArea)
{
    struct Case {
        int right, bottom;
        kiln::WindowPlacement expected;
    };
    // A large area centres the full size: (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156. A
    // smaller one shrinks it at 4:3: height 700 gives width 700 * 4 / 3 = 933, centred across but
    // at the top.
    const Case cases[] = {
        {1920, 1080, {448, 156, 1024, 768}},
        {1024, 768, {0, 0, 1024, 768}},
        {800, 600, {0, 0, 800, 600}},
        {1280, 700, {(1280 - 933) / 2, 0, 933, 700}},
    };
    for (const Case& c : cases) {
        kiln::WindowPlacement p = kiln::ComputeWindowedPlacement(c.right, c.bottom, 0, 0);
        EXPECT_EQ(p.x, c.expected.x) << c.right << "x" << c.bottom;
        EXPECT_EQ(p.y, c.expected.y) << c.right << "x" << c.bottom;
        EXPECT_EQ(p.width, c.expected.width) << c.right << "x" << c.bottom;
        EXPECT_EQ(p.height, c.expected.height) << c.right << "x" << c.bottom;
    }
}

} // namespace

namespace
{

void PushWindowEvent(Uint8 kind)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
}

// While the game waits inactive, ten seconds pass on the clock before it is activated again.
Uint32 ReactivateLater(Uint32, void*)
{
    // Runs on SDL's timer thread, which is why the clock is atomic. The clock moves before the
    // event is pushed, so the loop can't wake and still see the old time.
    kiln_test::FakeClockNow() += 10 * plat::QueryPerformanceFrequency();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Zero stops the timer from firing again.
    return 0;
}

TEST(Entry, WindowEventsFollowTheWindowProcedure)
{
    EntryRun run;
    run.hooks.makeGameObject = &MakeProbeGame;
    // Written before the run, since the settings are read at start-up.
    std::filesystem::create_directories(run.AppFolder() + "/conf");
    std::ofstream(run.AppFolder() + "/conf/settings.lua") << "runWindowed = true\n";
    int fullscreenAtStart = -1, fullscreenAfterMaximise = -1, updatesBeforeWait = 0;
    float dtAfterWait = -1;
    bool inactiveWhileWaiting = false;
    int code = run.Run([&](int frame) {
        switch (frame) {
        case 2:
            // Read before the maximise event is queued; its result is read two frames later.
            fullscreenAtStart = kiln::g_Fullscreen;
            PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
            break;
        case 4:
            fullscreenAfterMaximise = kiln::g_Fullscreen;
            // Deactivated, the loop waits for a message and runs no frame until the
            // activation arrives from the timer.
            updatesBeforeWait = g_probe->updates;
            // Queued before the timer starts, so the loss of focus is ahead of the gain in the
            // queue.
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            SDL_AddTimer(30, &ReactivateLater, nullptr);
            break;
        case 5:
            // This frame came only after the activation: the ten seconds have passed.
            inactiveWhileWaiting = g_probe->updates == updatesBeforeWait + 1 &&
                                   kiln_test::FakeClockNow() >= 10 * plat::QueryPerformanceFrequency();
            dtAfterWait = g_probe->lastDt;
            // The callback returns true throughout, so it is this event that has to end the
            // program.
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
            break;
        default:
            break;
        }
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fullscreenAtStart, 0);
    EXPECT_EQ(fullscreenAfterMaximise, 1);
    EXPECT_TRUE(inactiveWhileWaiting);
    // The time spent inactive never reaches the game.
    EXPECT_GE(dtAfterWait, 0.0f);
    // A normal frame is about 0.033 s, so this bound leaves room for one but not for the ten
    // seconds.
    EXPECT_LT(dtAfterWait, 0.1f);
    EXPECT_EQ(kiln::g_Inactive, 0);
    std::string log = run.LogText();
    // The window is created at start-up and once more for the change to full screen.
    EXPECT_EQ(EntryRun::Count(log, "CreateWindow Started..."), 2u);
    EXPECT_NE(log.find("Render is Free"), std::string::npos);
}

} // namespace
