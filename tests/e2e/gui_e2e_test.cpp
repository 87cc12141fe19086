// The GUI driven through the real entry code, window layer and main loop: only the game
// object is the test's own. It builds two windows, the upper one modal; input pushed into
// SDL's queue must reach the window functions in order, and the presented frame must show
// both windows stacked.
#include <gtest/gtest.h>

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "engine/app/game.h"
#include "engine/app/widget.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/image_ctrl.h"
#include "engine/gui/window.h"
#include "engine/render/render.h"
#include "support/frame_png.h"

namespace
{

using namespace kiln;

struct Event {
    std::string window;
    int code, p1, p2;
    bool operator==(const Event& o) const
    {
        return window == o.window && code == o.code && p1 == o.p1 && p2 == o.p2;
    }
};

std::vector<Event>* g_events = nullptr;

// Records every event except the per-tick updates and draws, then does the default handling.
class RecordingFunction : public cWindowFunction
{
  public:
    int OnEvent(cWindow* window, int code, int p1, int p2) override
    {
        if (g_events && code != WE_UPDATE && code != WE_RENDER)
            g_events->push_back({window->name, code, p1, p2});
        return cWindowFunction::OnEvent(window, code, p1, p2);
    }
};

// The scene behind the GUI: a plain background, then the windows.
struct Backdrop : cWidget {
    Backdrop() : cWidget("backdrop") {}
    void Render() override
    {
        g_Render->SetClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        g_Render->ClearTarget();
        cWidget::Render();
    }
};

void AddPanel(cWindow* window, const char* name, Rect rect, float r, float g, float b)
{
    auto* panel = new cImageCtrl(name, window);
    panel->SetRect(rect.x, rect.y, rect.w, rect.h, 0);
    panel->SetColor(r, g, b, 0);
}

struct TwoWindowGame : cGameObject {
    void Start() override
    {
        new Backdrop();
        g_Game->SetFocusWidget("backdrop");
        cGUI* gui = g_Game->gui;
        // Both windows take input; the modal one on top keeps it from the one below.
        cWindow* back = gui->CreateWindow("back", std::make_unique<RecordingFunction>());
        back->active = true;
        AddPanel(back, "panel", Rect(100, 100, 600, 500), 0.8f, 0.1f, 0.1f);
        cWindow* dialog = gui->CreateWindow("dialog", std::make_unique<RecordingFunction>());
        dialog->modal = true;
        dialog->active = true;
        AddPanel(dialog, "box", Rect(300, 250, 300, 200), 0.1f, 0.2f, 0.9f);
        gui->ShowWindow("back");
        gui->ShowWindow("dialog");
    }
    void Shutdown() override {}
};

cGameObject* MakeGame()
{
    return new TwoWindowGame();
}

void PushMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushButton(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// The window pixel of a GUI point on the headless screen (the client rectangle is the whole
// display there: 1024 x 768, so only y flips).
int WindowY(int guiY)
{
    return 768 - guiY;
}

TEST(GuiEndToEnd, ModalWindowTakesTheInputAndBothWindowsShowStacked)
{
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeGame;
    std::vector<Event> events;
    g_events = &events;
    plat::FrameImage frame;
    run.Run([&](int n) {
        if (n == 3) {
            events.clear();
            PushMotion(450, WindowY(350)); // over the dialog's box
            PushButton(SDL_MOUSEBUTTONDOWN, 450, WindowY(350));
            PushButton(SDL_MOUSEBUTTONUP, 450, WindowY(350));
            PushKey(SDLK_a);
            PushMotion(150, WindowY(150)); // over the back window only
            PushButton(SDL_MOUSEBUTTONDOWN, 150, WindowY(150));
            PushButton(SDL_MOUSEBUTTONUP, 150, WindowY(150));
        }
        if (n == 6)
            plat::SetFrameCapture(true);
        if (n == 7)
            plat::GetPresentedFrame(&frame);
        return n < 7;
    });
    g_events = nullptr;
    // Everything reaches the modal window, in the order it was given; the window below it
    // gets none of it, not even the press over its own panel.
    std::vector<Event> input;
    for (const Event& e : events)
        if (e.code == WE_MOUSE_MOVE || e.code == WE_LBUTTON_DOWN || e.code == WE_LBUTTON_UP ||
            e.code == WE_KEY_DOWN || e.code == WE_CTRL_MOUSE_IN || e.code == WE_CTRL_MOUSE_OUT)
            input.push_back(e);
    const int overBox = PackGuiPoint(450, 350), overPanel = PackGuiPoint(150, 150);
    const std::vector<Event> expected = {
        {"dialog", WE_MOUSE_MOVE, 0, overBox},   {"dialog", WE_CTRL_MOUSE_IN, 0, 0},
        {"dialog", WE_LBUTTON_DOWN, 0, overBox}, {"dialog", WE_LBUTTON_UP, 0, overBox},
        {"dialog", WE_KEY_DOWN, 0x41, 0},        {"dialog", WE_MOUSE_MOVE, 0, overPanel},
        {"dialog", WE_CTRL_MOUSE_OUT, 0, 0},     {"dialog", WE_LBUTTON_DOWN, 0, overPanel},
        {"dialog", WE_LBUTTON_UP, 0, overPanel},
    };
    EXPECT_EQ(input.size(), expected.size());
    for (size_t i = 0; i < input.size() && i < expected.size(); ++i)
        EXPECT_EQ(input[i], expected[i]) << "event " << i << ": " << input[i].window << " " << input[i].code
                                         << " " << input[i].p1 << " " << input[i].p2;

    ASSERT_GT(frame.width, 0);
    std::string png = kiln_test::WriteFramePng(frame, "gui_two_windows.png");
    auto at = [&](int gx, int gy) {
        const uint8_t* p = frame.Pixel(gx, WindowY(gy));
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(150, 150), (std::vector<int>{204, 25, 25})) << png; // back window's panel
    EXPECT_EQ(at(450, 350), (std::vector<int>{25, 51, 229})) << png; // the dialog above it
    EXPECT_EQ(at(50, 50), (std::vector<int>{25, 25, 25})) << png;    // the backdrop
}

} // namespace
