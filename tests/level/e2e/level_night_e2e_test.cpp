// A level with day and night through the real entry code: from the menu into level "016"
// with two skeleton camps and a bonfire a worker tends, frames read back by day, at night
// and by day again: the night tint over the whole scene, the glow round the fire only at
// night, and the camps woken at nightfall and rested at daybreak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "level/e2e/level_run.h"
#include "support/log_capture.h"
#include "units/enemies/base_enemy.h"
#include "units/resources/bonfire.h"

namespace
{

using kiln::vec2;
using namespace screens_e2e;
using namespace level_e2e;

const vec2 kFire{640.0f, 420.0f};
// Open ground the glow reaches, and open ground far from every fire.
const vec2 kLitGround{700.0f, 520.0f};
const vec2 kDarkGround{260.0f, 130.0f};

// The first level of a new profile is "016", built from a source of the test's own.
void PrepareNightData()
{
    std::string source = "return { name = \"016\", objects = {\n"
                         "  { type = 2, kind = \"simple=map_back0\", layer = 0, x = 0, y = 0 },\n"
                         "  { type = 2, kind = \"simple=map_back2\", layer = 0, x = 0, y = 512 },\n"
                         "  { type = 101, kind = \"base00\", x = 300, y = 380 },\n"
                         "  { type = 3, data = 3, x = 232, y = 312 },\n"
                         "  { type = 104, kind = \"\", x = 420, y = 360 },\n"
                         "  { type = 104, kind = \"\", x = 460, y = 320 },\n"
                         "  { type = 124, kind = \"bonfire00\", x = 640, y = 420 },\n"
                         "  { type = 113, kind = \"skeleton\", name = \"base_enemy0\", x = 960, y = 700 },\n"
                         "  { type = 113, kind = \"skeleton\", name = \"base_enemy1\", x = 980, y = 120 },\n"
                         "}, grid = {\n";
    for (int r = 0; r < 25; ++r)
        source += "  \"" + std::string(31, '0') + "\",\n";
    source += "} }\n";
    CopyDataWithLevel(source);
}

struct CampPace {
    float period = -1.0f;
    int limit = -1;
};

CampPace Camp(const char* name)
{
    auto* camp = Level() ? dynamic_cast<cBaseEnemy*>(Level()->FindObject(name, -1)) : nullptr;
    return camp ? CampPace{camp->spawnPeriod, camp->spawnLimit} : CampPace{};
}

cBonfire* Bonfire()
{
    ObjectList fires;
    if (Level())
        Level()->FindObjectsByType(fires, UNIT_BONFIRE, -1);
    return fires.empty() ? nullptr : static_cast<cBonfire*>(fires.front());
}

// The colour of a pixel of the day under the tint, as the device modulates it.
int Tinted(uint8_t value, float tint)
{
    const uint32_t packed = kiln::PackColor(tint, tint, tint, 1.0f);
    return static_cast<int>(std::lround(value * static_cast<float>(packed & 0xFFu) / 255.0f));
}

struct Frame {
    plat::FrameImage image;
    std::string png;
    uint8_t lit[3] = {};
    uint8_t dark[3] = {};
    uint32_t sceneColor = 0;
    float glow = -1.0f;
};

void Capture(Script& s, Frame& frame, const char* name)
{
    s.Capture(frame.image, name, frame.png);
    s.Do([&frame] {
        const uint8_t* lit = PixelAt(frame.image, WorldOnScreen(kLitGround));
        const uint8_t* dark = PixelAt(frame.image, WorldOnScreen(kDarkGround));
        for (int k = 0; k < 3; ++k) {
            frame.lit[k] = lit[k];
            frame.dark[k] = dark[k];
        }
        frame.sceneColor = Level()->sceneColor;
        frame.glow = Level()->lightAlpha.current;
    });
}

void ExpectPixelNear(const uint8_t* got, const int want[3], int tolerance, const char* what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], want[k], tolerance) << what << " channel " << k << ": " << Rgb(got);
}

TEST(LevelNight, TheNightTintsTheSceneLightsTheFireAndWakesTheCamps)
{
    PrepareNightData();
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    Frame day, night, morning;
    CampPace atDusk0, atDusk1, atDawn0, atDawn1;
    int fireState = -1;
    Script s;
    ThroughTheComics(s);
    s.Until([] { return Playing("level") && (WindowShown("level") || WindowShown("talk")); });
    // The opening talk goes by a click a line.
    s.Then([](int frame) {
        if (WindowShown("level") && !WindowShown("talk"))
            return true;
        if (frame % 20 == 0)
            ClickAt({512, 384});
        return false;
    });
    s.Wait(10).Do([] {
        // Wood for two minutes of tending, and the mana that keeps the blocked test quiet.
        Level()->stock[0] = 500;
        Level()->stock[3] = 80;
        MoveTo(WorldOnScreen(kFire + vec2(0.0f, -10.0f)));
    });
    s.Wait(5).Do([] { ClickAt(WorldOnScreen(kFire + vec2(0.0f, -10.0f))); });
    s.Until([] { return Bonfire() && Bonfire()->GetState() == BONFIRE_BURNING; });
    s.Until([] { return Level()->elapsedTime >= 74.0f; });
    Capture(s, day, "level_night_074.png");
    s.Until([] { return Level()->isNight; }).Do([&] {
        atDusk0 = Camp("base_enemy0");
        atDusk1 = Camp("base_enemy1");
    });
    s.Until([] { return Level()->elapsedTime >= 81.0f; });
    Capture(s, night, "level_night_081.png");
    s.Do([&] { fireState = Bonfire() ? Bonfire()->GetState() : -1; });
    s.Until([] { return !Level()->isNight; }).Do([&] {
        atDawn0 = Camp("base_enemy0");
        atDawn1 = Camp("base_enemy1");
    });
    s.Until([] { return Level()->elapsedTime >= 121.0f; });
    Capture(s, morning, "level_night_121.png");
    run.Run(std::ref(s), 6000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frames: %s %s %s\n", day.png.c_str(), night.png.c_str(), morning.png.c_str());

    EXPECT_EQ(day.sceneColor, 0xFFFFFFFFu);
    EXPECT_EQ(day.glow, 0.0f);
    const uint32_t tint = kiln::PackColor(0.376f, 0.376f, 0.753f, 1.0f);
    EXPECT_EQ(night.sceneColor, tint);
    EXPECT_EQ(night.glow, 1.0f);
    EXPECT_EQ(morning.sceneColor, 0xFFFFFFFFu);
    EXPECT_EQ(fireState, BONFIRE_BURNING);
    // Far from the fire the night is the day's colour under the tint, and the morning the
    // day's colour again.
    const int darkAtNight[3] = {Tinted(day.dark[0], 0.376f), Tinted(day.dark[1], 0.376f),
                                Tinted(day.dark[2], 0.753f)};
    ExpectPixelNear(night.dark, darkAtNight, 2, "tinted ground");
    const int darkByDay[3] = {day.dark[0], day.dark[1], day.dark[2]};
    ExpectPixelNear(morning.dark, darkByDay, 2, "morning ground");
    // Round the fire the glow adds its warm light at night, none by day.
    EXPECT_GT(night.lit[0], Tinted(day.lit[0], 0.376f) + 20) << "the glow: " << Rgb(night.lit);
    const int litByDay[3] = {day.lit[0], day.lit[1], day.lit[2]};
    ExpectPixelNear(morning.lit, litByDay, 2, "ground by the fire in the morning");
    EXPECT_EQ(atDusk0.period, 7.0f);
    EXPECT_EQ(atDusk0.limit, 4);
    EXPECT_EQ(atDusk1.period, 7.0f);
    EXPECT_EQ(atDusk1.limit, 4);
    EXPECT_EQ(atDawn0.period, 0.0f);
    EXPECT_EQ(atDawn0.limit, 0);
    EXPECT_EQ(atDawn1.period, 0.0f);
    EXPECT_EQ(atDawn1.limit, 0);
    ExpectCleanLog(log);
}

} // namespace
