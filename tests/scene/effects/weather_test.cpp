/*
 * Checks the weather object, which sets up emitters for rain, snow, rays and stars in a pool for
 * each and steps the pools together in Update. The tests read settings back from the emitters,
 * then run updates and look at the particles. A particle spawned in one Update gets its quad in
 * the next, and the draw counts after Clear are read after one more Update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/effects/weather.h"

namespace
{

class WeatherTest : public ::testing::Test
{
  protected:
    void SetUp() override { EmitterRandom().state = ShineRandom().state = 0; }
    Weather weather;
};

TEST_F(WeatherTest, ContainersAndTheirCapacities)
{
    EXPECT_EQ(weather.rain.capacity, 550);
    EXPECT_EQ(weather.snow.capacity, 550);
    EXPECT_EQ(weather.stars.capacity, 1000);
    EXPECT_EQ(weather.rays.capacity, 30);
    kiln::RenderBatch batch;
    weather.Init(&batch);
    EXPECT_EQ(weather.rain.batch, &batch);
    EXPECT_EQ(weather.rays.batch, &batch);
    EXPECT_EQ(weather.snow.Texture(), nullptr);
}

TEST_F(WeatherTest, RainFallsAlongItsStreaks)
{
    ParticleEmitter* e = weather.AddRain({512, 800}, 600);
    // Straight down is -pi/2, about -1.5708, so the streaks lean some 0.32 rad towards -x. Low and
    // high are equal, so the drops share one slant.
    EXPECT_NEAR(e->angleLow, -1.8925f, 1e-4f);
    EXPECT_EQ(e->angleLow, e->angleHigh);
    EXPECT_EQ(e->lengthFactor, 60.0f);
    EXPECT_FLOAT_EQ(e->sizeLow * e->lengthFactor, 42.0f);
    EXPECT_EQ(e->spread, 600.0f);
    EXPECT_FLOAT_EQ(e->interval, 1.0f / 300.0f);
    for (int i = 0; i < 90; ++i)
        weather.Update(1.0f / 30.0f);
    // 300 drops a second for 3 s make 900 due, well over the 550 slots, so the pool stays nearly
    // full while drops die and are replaced.
    EXPECT_GT(weather.rain.LiveCount(), 500);
    EXPECT_LE(weather.rain.LiveCount(), 550);
    const Particle& p = weather.rain.particles[0];
    EXPECT_LE(p.velocity.y, -300.0f);
    EXPECT_GE(p.velocity.y, -360.0f);
}

TEST_F(WeatherTest, SnowAndShineSetUps)
{
    // The spread comes first here and the position second, the reverse of AddRain.
    ParticleEmitter* snow = weather.AddSnow(600, {512, 800});
    EXPECT_EQ(snow->x, 512.0f);
    EXPECT_EQ(snow->spread, 600.0f);
    EXPECT_TRUE(snow->fade);
    EXPECT_EQ(snow->spinLow, -1.0f);
    ShineEmitter* shine = weather.AddShine(768, {0, 768});
    EXPECT_EQ(shine->length, 768.0f);
    EXPECT_EQ(shine->y, 768.0f);
    EXPECT_EQ(shine->width, 32.0f);
    EXPECT_EQ(shine->widthGrowth, 8.0f);
    EXPECT_EQ(shine->flags, EMITTER_LINGER);
    EXPECT_FLOAT_EQ(shine->interval, 1.25f);
    weather.Update(0.0f);
    weather.Update(0.1f);
    EXPECT_EQ(weather.rays.drawCount, 1);
    const ShineParticle& ray = weather.rays.particles[0];
    EXPECT_GE(ray.length, 384.0f);
    EXPECT_LE(ray.length, 768.0f);
    // 4.712389 is 3 * pi / 2, which points straight down.
    EXPECT_GE(ray.angle, 4.712389f);
    EXPECT_GE(ray.life, 4.9f);
}

TEST_F(WeatherTest, AStarBurstOfSixtyGivesFiftyNineFallingShrinkingStars)
{
    weather.AddStarBurst(60, 20, 0xFFFFFFFFu, {300, 300});
    weather.Update(0.0f);
    EXPECT_EQ(weather.stars.LiveCount(), 59);
    // A copy, because Update changes the particle in place. Over 0.5 s the vertical velocity drops
    // by 15 per second squared and the size by 0.5 per second.
    const Particle before = weather.stars.particles[3];
    weather.Update(0.5f);
    EXPECT_TRUE(weather.stars.emitters.empty());
    const Particle& after = weather.stars.particles[3];
    EXPECT_FLOAT_EQ(after.velocity.y, before.velocity.y - 7.5f);
    EXPECT_FLOAT_EQ(after.size, before.size - 0.25f);
    EXPECT_EQ(after.colorDeath, 0xFF000000u);
    weather.AddStarBurst(30, 5, 0xFFFFFFFFu, {0, 0});
    weather.Update(0.0f);
    EXPECT_EQ(weather.stars.LiveCount(), 59 + 29);
    // A count of 0 adds no star, unlike a firework launcher of count 0, which fires one rocket.
    weather.AddStarBurst(0, 5, 0xFFFFFFFFu, {0, 0});
    weather.Update(0.0f);
    EXPECT_EQ(weather.stars.LiveCount(), 59 + 29);
}

TEST_F(WeatherTest, AfterClearAndTheNextUpdateNothingIsDrawn)
{
    weather.AddRain({0, 0}, 10);
    weather.AddSnow(10, {0, 0});
    weather.AddShine(100, {0, 0});
    weather.AddStarBurst(10, 1, 0xFFFFFFFFu, {0, 0});
    for (int i = 0; i < 5; ++i)
        weather.Update(0.1f);
    EXPECT_GT(weather.rain.drawCount + weather.snow.drawCount + weather.stars.drawCount, 0);
    weather.Clear();
    weather.Update(0.1f);
    EXPECT_EQ(weather.rain.drawCount, 0);
    EXPECT_EQ(weather.snow.drawCount, 0);
    EXPECT_EQ(weather.stars.drawCount, 0);
    EXPECT_EQ(weather.rays.drawCount, 0);
    EXPECT_TRUE(weather.rays.emitters.empty());
}

} // namespace
