// The game as the executable runs it, for bench/idle_cpu.sh: it accepts the proposed name
// of a new player, and with the argument "map" it then clicks the main menu's start button,
// so the world map can be measured as well. Every second it prints the frames it presented in that second.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/game_object.h"
#include "e2e/e2e_support.h"
#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "engine/render/render.h"
#include "platform/gfx/gfx_control.h"

namespace
{

struct Driver {
    bool toMap = false;
    std::chrono::steady_clock::time_point lastClick;
    std::chrono::steady_clock::time_point lastReport = std::chrono::steady_clock::now();
    uint64_t presentsAtReport = 0;
};

// The centre of a control of a shown window, in client pixels (the GUI's virtual screen
// has y up and sits in the window's centred 4:3 area).
bool ControlCentre(const char* window, const char* control, int& x, int& y)
{
    kiln::cGUI* gui = kiln::g_Game ? kiln::g_Game->gui : nullptr;
    kiln::cWindow* w = gui ? gui->FindWindow(window) : nullptr;
    if (!w || !gui->IsWindowVisible(window) || !kiln::g_Render)
        return false;
    const int i = w->FindControl(control);
    if (i >= w->GetControlCount())
        return false;
    const kiln::Rect r = w->controls[static_cast<size_t>(i)]->GetRect();
    const kiln::IntRect area = kiln::g_Render->fullArea;
    const float scale = static_cast<float>(area.height) / 768.0f;
    const float border = (static_cast<float>(area.width) - 1024.0f * scale) / 2.0f;
    x = static_cast<int>(border + (r.x + r.w / 2.0f) * scale + 0.5f);
    y = static_cast<int>(static_cast<float>(area.height) - (r.y + r.h / 2.0f) * scale + 0.5f);
    return true;
}

bool AfterFrame(void* user, int)
{
    auto* d = static_cast<Driver*>(user);
    const bool atMenu =
        kiln::g_Game && kiln::g_Game->focusedWidget && kiln::g_Game->focusedWidget->name == "menu";
    const auto now = std::chrono::steady_clock::now();
    int x = 0, y = 0;
    // A fresh home first names its player (the proposed name will do). Again now and then:
    // a click while a window still opens finds its button asleep.
    if (atMenu && now - d->lastClick >= std::chrono::seconds(2) &&
        (ControlCentre("profile_new", "ok", x, y) || (d->toMap && ControlCentre("menu", "btStart", x, y)))) {
        kiln_test::PushLeftClick(x, y);
        d->lastClick = now;
    }
    if (now - d->lastReport >= std::chrono::seconds(1)) {
        const uint64_t presents = plat::GetGraphicsStats().presents;
        std::printf("frames presented in the last second: %llu\n",
                    static_cast<unsigned long long>(presents - d->presentsAtReport));
        std::fflush(stdout);
        d->presentsAtReport = presents;
        d->lastReport = now;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Driver driver;
    driver.toMap = argc > 1 && std::strcmp(argv[1], "map") == 0;
    kiln::EntryHooks hooks;
    hooks.makeGameObject = &MakeGameObject;
    hooks.afterFrame = &AfterFrame;
    hooks.user = &driver;
    return kiln::WinMain(hooks);
}
