#include "platform/gfx/present_pacer.h"

#include <chrono>
#include <thread>

#include "platform/gfx/gfx_internal.h"

namespace plat::gfx
{

namespace
{

// The refresh rate of the window's display; 60 Hz when the display reports none.
int RefreshRate(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

} // namespace

void PresentPacer::AfterSwap(SDL_Window* window)
{
    uint64_t now = SDL_GetPerformanceCounter();
    // A window nobody sees has no refresh to keep to.
    const bool shown = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
    if (PresentPacingEnabled() && shown && lastPresent_ != 0) {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const uint64_t period = frequency / uint64_t(RefreshRate(window));
        // A swap that waited for the retrace comes about a period after the last one; only
        // one that came clearly sooner is waited out, so a paced swap is never delayed past
        // the next retrace.
        if (now - lastPresent_ < period * 9 / 10) {
            const uint64_t rest = lastPresent_ + period - now;
            std::this_thread::sleep_for(std::chrono::microseconds(rest * 1000000 / frequency));
            ++Stats().presentWaits;
            now = SDL_GetPerformanceCounter();
        }
    }
    lastPresent_ = now;
}

} // namespace plat::gfx
