#pragma once
// The game object's full-screen particle effects: falling rain and snow, star bursts and
// slowly turning sun rays, each in a container of its own.
#include "scene/effects/particle_pool.h"
#include "scene/effects/shine_pool.h"
#include "scene/effects/streak_pool.h"

class Weather
{
  public:
    Weather();

    // Stores the batch and takes the four textures from the registry.
    void Init(kiln::RenderBatch* batch);
    ParticleEmitter* AddRain(const kiln::vec2& centre, float spread);
    ParticleEmitter* AddSnow(float spread, const kiln::vec2& centre);
    ShineEmitter* AddShine(float length, const kiln::vec2& origin);
    void AddStarBurst(int count, float spread, uint32_t color, const kiln::vec2& point);
    void Update(float dt);
    bool Moving() const { return rain.Moving() || snow.Moving() || stars.Moving() || rays.Moving(); }
    void Clear();
    // Layer -1 draws the stars, layer 9 the rain, the snow and the rays; others nothing.
    void Draw(int layer, const kiln::Matrix4& view);

    kiln::RenderBatch* batch = nullptr;
    StreakPool rain;
    ParticlePool snow{550};
    ParticlePool stars{1000};
    ShinePool rays;
};

// The direction of the rain's fall, as an angle.
float RainAngle();

// The game object's links for its shared weather (see GardenLinks).
Weather* MakeWeather();
void DeleteWeather(Weather* weather);
void InitWeather(Weather* weather, kiln::RenderBatch* batch);
