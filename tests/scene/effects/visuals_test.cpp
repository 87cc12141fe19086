/*
 * Checks the small effects drawn as sprites or text: firework launchers and bursts, floating
 * texts, glows and animated sprites, and the vector transform beside them. Sprites are looked up
 * by name, so the fixture registers one texture and a sheet cut from it, and some tests ask for
 * missing names on purpose. Where drawing is checked, the batch's commands and vertices are read
 * back.
 */
#include <gtest/gtest.h>

#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "scene/effects/animated_sprite.h"
#include "scene/effects/fireworks.h"
#include "scene/effects/floating_texts.h"
#include "scene/effects/sprite_effects.h"
#include "scene/effects/vec4.h"
#include "scene/living/living_kit.h"

namespace
{

using living_test::Strip;

class Visuals : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        texture = std::make_shared<kiln::cTexture>("fx");
        kiln::Textures()["fx"] = texture;
        // Four frames at 8 per second make a burst last 0.5 s. The sheet gets a plain pointer, so
        // the fixture keeps its own shared_ptr to the texture.
        game.AddSheet("effect_firework", texture.get(), Strip(4, {64, 64}), 8.0f);
    }
    // Textures() is shared by the whole program, so an entry left here would be found by later
    // tests.
    void TearDown() override { kiln::Textures().clear(); }

    living_test::TestGame game;
    std::shared_ptr<kiln::cTexture> texture;
    kiln::RenderBatch batch;
};

TEST_F(Visuals, ALauncherFiresItsRocketsIntervalApartAndGoes)
{
    Fireworks f;
    f.Launch({500, 400}, 30, 3, 0.5f);
    std::vector<int> burstsAt;
    for (int tick = 0; tick <= 12; ++tick) {
        f.Update(0.125f);
        // A new burst still has elapsed 0 at the end of the Update that added it, which marks the
        // tick it was fired. Steps of 0.125 add up exactly, so an interval of 0.5 is four ticks.
        if (!f.bursts.empty() && f.bursts.back().elapsed == 0.0f)
            burstsAt.push_back(tick);
    }
    EXPECT_EQ(burstsAt, (std::vector<int>{0, 4, 8}));
    EXPECT_TRUE(f.launchers.empty());
    for (const auto& b : f.bursts) {
        EXPECT_GE(b.x, 470.0f);
        EXPECT_LE(b.x, 530.0f);
    }
}

TEST_F(Visuals, ALauncherOfCountZeroFiresOne)
{
    Fireworks f;
    f.Launch({0, 0}, 0, 0, 1.0f);
    f.Update(0.01f);
    EXPECT_EQ(f.bursts.size(), 1u);
    EXPECT_TRUE(f.launchers.empty());
}

TEST_F(Visuals, EachRocketMakesThreeDrawsOfTheGameGenerator)
{
    game.AddSheet("effect_firework", texture.get(), Strip(4, {64, 64}), 0.0f); // no frame rate
    for (const char* sheet : {"effect_firework", "missing"}) {
        SCOPED_TRACE(sheet);
        game.RandomState() = 7;
        Fireworks f;
        f.Launch({0, 0}, 10, 1, 1.0f);
        f.Update(0.01f);
        EXPECT_TRUE(f.bursts.empty()) << "a sprite with frame rate 0 or no texture adds no burst";
        // The recurrence is repeated from the same seed. A rocket that shows nothing still uses up
        // three draws, so the game's random sequence does not depend on whether the sprite could
        // play.
        uint32_t state = 7;
        for (int i = 0; i < 3; ++i)
            state = state * 69069u + 1u;
        EXPECT_EQ(game.RandomState(), state);
    }
}

TEST_F(Visuals, BurstsPlayTheirFramesAndGo)
{
    Fireworks f;
    f.AddBurst("effect_firework", {100.5f, 200.5f});
    ASSERT_EQ(f.bursts.size(), 1u);
    f.Draw(&batch);
    f.Update(0.49f); // frame 3 of 4 at 8 fps
    ASSERT_EQ(f.bursts.size(), 1u);
    // 0.49 + 0.02 = 0.51 passes the 4 / 8 = 0.5 s of the sheet.
    f.Update(0.02f);
    EXPECT_TRUE(f.bursts.empty());
    f.Launch({0, 0}, 1, 5, 1);
    f.Clear();
    EXPECT_TRUE(f.launchers.empty());
}

TEST_F(Visuals, FloatingTextsRiseFadeAndGo)
{
    FloatingTexts texts("no such font", &batch);
    texts.Add("+5", {100, 100});
    ASSERT_EQ(texts.entries.size(), 1u);
    EXPECT_EQ(texts.entries[0].color, 0xFFFFFFFFu);
    const float y0 = texts.entries[0].y;
    for (int i = 0; i < 45; ++i)
        texts.Update(1.0f / 30.0f);
    ASSERT_EQ(texts.entries.size(), 1u);
    EXPECT_NEAR(texts.entries[0].y - y0, 18.0f, 1e-3f);
    // After 1.5 s there is 0.5 s left: half alpha fits a fade over the last second, not over the
    // whole two.
    EXPECT_EQ(texts.entries[0].color >> 24, 127u);
    for (int i = 0; i < 14; ++i)
        texts.Update(1.0f / 30.0f);
    ASSERT_EQ(texts.entries.size(), 1u);
    EXPECT_NEAR(texts.entries[0].y - y0, 23.6f, 1e-3f);
    // Thirtieths summed as floats may fall just short of 2 s after 60 steps, so one more step is
    // allowed.
    texts.Update(1.0f / 30.0f);
    texts.Update(1.0f / 30.0f);
    EXPECT_TRUE(texts.entries.empty());
    texts.Draw(kiln::Matrix4());
}

TEST_F(Visuals, GlowsFollowBrightnessAndNeedTheirTexture)
{
    SpriteEffects glows;
    EXPECT_EQ(glows.Add(0xFFFF8000u, "fx", {100, 100}, 20), 0);
    EXPECT_EQ(glows.Add(0xFFFFFFFFu, "missing", {0, 0}, 20), 1);
    const SpriteEffects::Entry& e = glows.entries[0];
    EXPECT_EQ(e.square.x, 80.0f);
    EXPECT_EQ(e.square.w, 40.0f);
    EXPECT_FLOAT_EQ(e.green, 128.0f / 255.0f);
    glows.Draw(&batch, 0.0f);
    ASSERT_EQ(batch.CommandCount(), 1) << "the entry without texture draws nothing";
    EXPECT_EQ(batch.Vertices()[0].color, 0xFF000000u);
    // Phase 0: 15 units wider on each side, the same height.
    EXPECT_EQ(batch.Vertices()[0].x, 65.0f);
    glows.entries[0].enabled = false;
    // Nothing clears the batch in between, so a count falling from 1 to 0 shows that Draw starts
    // the batch afresh.
    glows.Draw(&batch, 1.0f);
    EXPECT_EQ(batch.CommandCount(), 0);
}

TEST_F(Visuals, AnimatedSpritesDrawTheirCurrentFrame)
{
    game.AddSheet("shadow", texture.get(), {{kiln::Rect(0, 0, 0.5f, 0.5f), {8, 4}, {16, 8}}}, 0.0f);
    AnimatedSprite s;
    s.Load("shadow", 3, false);
    // The count comes from the sheet's single frame, not from the 3 given to Load.
    EXPECT_EQ(s.counter.count, 1);
    // The frame's {8, 4} is taken off the position: 100 - 8 = 92 and 50 - 4 = 46.
    const kiln::Rect r = s.FrameRect({100, 50});
    EXPECT_EQ(r.x, 92.0f);
    EXPECT_EQ(r.y, 46.0f);
    EXPECT_EQ(r.w, 16.0f);
    s.DrawRotated({1, 1}, {100, 50}, 0xFFFFFFFFu, &batch, 0.0f);
    ASSERT_EQ(batch.CommandCount(), 1);
    const kiln::BatchVertex* v = batch.Vertices();
    EXPECT_EQ(v[0].x, 92.0f);
    EXPECT_EQ(v[0].y, 46.0f);
    EXPECT_EQ(v[5].x, 108.0f);
    EXPECT_EQ(v[5].y, 54.0f);
    EXPECT_EQ(v[5].u, 0.5f);
    AnimatedSprite none;
    none.Load("missing", 3, false);
    none.Draw({0, 0}, &batch, 0xFFFFFFFFu);
    EXPECT_EQ(batch.CommandCount(), 1);
}

TEST(Vec4, IsARowVectorTimesTheMatrix)
{
    kiln::Matrix4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = static_cast<float>(i + 1);
    const Vec4 r = Vec4Transform({1, 2, 3, 4}, m);
    // x takes the elements 0, 4, 8 and 12: 1 + 10 + 27 + 52 = 90. A column vector would give 1 + 4
    // + 9 + 16 = 30.
    EXPECT_EQ(r.x, 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13);
    EXPECT_EQ(r.y, 1 * 2 + 2 * 6 + 3 * 10 + 4 * 14);
    EXPECT_EQ(r.w, 1 * 4 + 2 * 8 + 3 * 12 + 4 * 16);
}

} // namespace
