// Day and night on a level with a cycle: the first day, the blue tint and the glows of the
// night, and day again; a night level with no cycle stays night.
#include <gtest/gtest.h>

#include "level/support/rules_fixture.h"

using namespace rules_test;

namespace
{

class DayNight : public RulesTest
{
  protected:
    // Steps until the night flag becomes the given one; the tick it changed on, or -1.
    int TicksUntilNight(bool night, int limit)
    {
        return RunUntil([this, night] { return level->isNight == night; }, limit);
    }
};

TEST_F(DayNight, Level016TurnsBlueAfterItsDayAndWhiteAfterItsNight)
{
    Load("016");
    level->stock[3] = 80; // keeps the workers-blocked test quiet on a level without workers
    EXPECT_FALSE(level->isNight);
    // The first tick starts the day of 75 s; it ends one tick after its 2250 steps.
    const int dusk = TicksUntilNight(true, 3000);
    EXPECT_NEAR(dusk, 2251, 1);
    EXPECT_EQ(level->tintTween.end[0], 0.376f);
    EXPECT_EQ(level->tintTween.end[2], 0.753f);
    EXPECT_EQ(level->lightAlpha.end, 1.0f);
    level->TickPlay();
    EXPECT_NE(level->sceneColor, 0xFFFFFFFFu) << "the tint moves toward blue";
    Run(6 * 30);
    EXPECT_EQ(level->sceneColor, kiln::PackColor(0.376f, 0.376f, 0.753f, 1.0f));
    EXPECT_EQ(level->lightAlpha.current, 1.0f);
    const int dawn = TicksUntilNight(false, 2000);
    // The night of 40 s starts on the tick after dusk and ends one tick after its 1200 steps.
    EXPECT_NEAR(1 + 6 * 30 + dawn, 1201, 1);
    Run(6 * 30);
    EXPECT_EQ(level->sceneColor, 0xFFFFFFFFu);
    EXPECT_EQ(level->lightAlpha.current, 0.0f);
}

TEST_F(DayNight, ANightLevelWithoutACycleStaysNight)
{
    Load("027");
    level->stock[3] = 80;
    EXPECT_TRUE(level->isNight);
    EXPECT_EQ(level->sceneColor, 0xFF6060C0u);
    Run(200 * 30);
    EXPECT_TRUE(level->isNight);
    EXPECT_EQ(level->sceneColor, 0xFF6060C0u);
}

TEST_F(DayNight, AnUnknownWeatherOnlyResetsTheSceneColour)
{
    Load("001");
    ASSERT_EQ(level->sceneColor, 0xFFC8C8C8u);
    level->SetWeather("fog");
    EXPECT_EQ(level->sceneColor, 0xFFFFFFFFu);
    EXPECT_FALSE(level->isNight);
}

} // namespace
