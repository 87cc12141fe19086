#pragma once
// Keeps presented frames at least one display refresh apart. The swap waits for the
// retrace where the driver honours the swap interval; where it does not (a virtual X
// server, the offscreen driver, vertical sync turned off) it returns at once, and the game
// loop, which has no frame cap of its own, would run frames back to back on a full core.
#include <SDL.h>

#include <cstdint>

namespace plat::gfx
{

class PresentPacer
{
  public:
    // Called right after the swap of a frame returned; waits out the rest of the refresh
    // period when the swap came sooner than that after the last one.
    void AfterSwap(SDL_Window* window);

  private:
    uint64_t lastPresent_ = 0; // performance-counter reading, 0 before the first frame
};

} // namespace plat::gfx
