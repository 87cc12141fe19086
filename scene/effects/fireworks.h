#pragma once
// Firework bursts fired in series by launchers, each rocket with its sound.
#include <string>
#include <vector>

#include "scene/base/game_link.h"

class Fireworks
{
  public:
    struct Burst {
        float elapsed;
        float x, y;
        SpriteInfoEx sprite;
        float secondsPerFrame;
    };
    struct Launcher {
        float x, y;
        float spread;
        int rocketsLeft;
        float interval;
        float timer;
        int soundDivisor;
    };

    // Count rockets (at least one), interval seconds apart; the first goes off next update.
    void Launch(const kiln::vec2& point, float spread, int count, float interval);
    // Adds nothing for a sprite without texture, frames or frame rate.
    void AddBurst(const std::string& spriteName, const kiln::vec2& point);
    void Update(float dt);
    void Draw(kiln::RenderBatch* batch);
    void Clear();

    std::vector<Burst> bursts;
    std::vector<Launcher> launchers;

  private:
    void FireRocket(const Launcher& launcher);
};
