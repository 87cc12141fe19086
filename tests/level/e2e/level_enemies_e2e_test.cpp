// The hero and the wife in a level through the real entry code: a goblin from its camp is
// clicked, the hero runs to it and strikes it until it flees; the altar lights up, a click
// sends the wife with its price and her cast starts the spell. Input goes through SDL's
// queue; frames are read back and looked at where the life bar, the target marker, the orb
// and the spell bar are drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "level/e2e/level_run.h"
#include "support/log_capture.h"
#include "units/characters/altar.h"
#include "units/characters/hero.h"
#include "units/characters/wife.h"
#include "units/enemies/goblin.h"

namespace
{

using kiln::vec2;
using namespace screens_e2e;
using namespace level_e2e;

// After the scenery, the home (the sixth object, id 6) with its door, a worker, the hero
// and his wife, an altar of the fast-workers spell, two trees and a goblin camp that
// releases one goblin about a second in.
const char* const kUnits =
    "  { type = 101, kind = \"base00\", x = 420, y = 512 },\n"
    "  { type = 3, data = 6, x = 352, y = 444 },\n"
    "  { type = 104, kind = \"\", x = 491, y = 406 },\n"
    "  { type = 109, kind = \"\", x = 560, y = 470 },\n"
    "  { type = 122, kind = \"\", x = 600, y = 390 },\n"
    "  { type = 110, kind = \"altar00\", tag = \"spell_fast_workers\", x = 700, y = 560 },\n"
    "  { type = 106, kind = \"tree00_2\", x = 800, y = 380 },\n"
    "  { type = 106, kind = \"tree01_1\", x = 689, y = 310 },\n"
    "  { type = 113, kind = \"goblin_wood\", tag = \"1;1\", x = 905, y = 468 },\n";

template <class T> T* First(int type)
{
    ObjectList found;
    if (cVornWidget* level = Level())
        level->FindObjectsByType(found, type, -1);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

// Points the cursor at an object, lets the scene hover it, and clicks it.
void ClickObject(Script& s, const std::function<cObject*()>& object, vec2 lift)
{
    s.Do([object, lift] {
        if (cObject* o = object())
            MoveTo(WorldOnScreen(o->GetPosition() + lift));
    });
    s.Wait(2).Do([object, lift] {
        if (cObject* o = object())
            ClickAt(WorldOnScreen(o->GetPosition() + lift));
    });
    // Out over the sea, so the pointer hides nothing the frames are looked at for.
    s.Wait(2).Do([] { MoveTo({60.0f, 60.0f}); });
}

// The progress bar's fill, greener than any grass of the meadow.
bool BarGreen(const uint8_t* p)
{
    return p[1] > p[0] + 50 && p[1] > p[2] + 110;
}

bool Dark(const uint8_t* p)
{
    return p[0] + p[1] + p[2] < 200;
}

// Points of a bar's left and right half, world units from its centre, on the virtual screen.
std::vector<vec2> BarHalf(const vec2& centre, float from, float to)
{
    std::vector<vec2> points;
    for (float x = from; x <= to; x += 2.0f)
        for (float y = -2.0f; y <= 2.0f; y += 2.0f)
            points.push_back(WorldOnScreen(centre + vec2(x, y)));
    return points;
}

int Count(const plat::FrameImage& image, const std::vector<vec2>& points, bool (*test)(const uint8_t*))
{
    int n = 0;
    for (const vec2& v : points)
        n += test(PixelAt(image, v));
    return n;
}

// Pixels of the marker's yellow ring or red centre around a point of the virtual screen.
int CountMarkerPixels(const plat::FrameImage& image, const vec2& at)
{
    int n = 0;
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -8; dy <= 8; ++dy) {
            const uint8_t* p = PixelAt(image, at + vec2(float(dx), float(dy)));
            n += (p[0] > 220 && p[1] > 150 && p[2] < 110) || (p[0] > 200 && p[1] < 120 && p[2] < 90);
        }
    return n;
}

// A frame and the points of interest in it, on the virtual screen.
struct Shot {
    plat::FrameImage image;
    std::string png;
    vec2 at;
    std::vector<vec2> left, right;
};

TEST(LevelEnemies, TheHeroBeatsAGoblinAndTheWifeCastsAtTheLitAltar)
{
    PrepareData(false, kUnits, WalledGrid(false));
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    Shot marker, fight, lit, spell;
    cHero* hero = nullptr;
    cWife* wife = nullptr;
    cAltar* altar = nullptr;
    cGoblin* goblin = nullptr;
    bool litBefore = true, reachable = false;
    float heroPace = 0.0f, fleePace = 0.0f, apart = 0.0f, timerAtCast = -1.0f;
    int manaAfterClick = -1, strikesSeen = 0;
    Script s;
    PlayFromTheMenu(s);
    s.Do([&] {
        hero = First<cHero>(UNIT_HERO);
        wife = First<cWife>(UNIT_WIFE);
        altar = First<cAltar>(UNIT_ALTAR);
        Level()->stock[3] = 0;
    });
    s.Until([&] {
        goblin = First<cGoblin>(UNIT_GOBLIN);
        return goblin && goblin->GetState() == ENEMY_WALKING;
    });
    s.Wait(10).Do([&] {
        litBefore = altar && altar->affordable;
        reachable = altar && altar->workFlag;
    });
    ClickObject(s, [&] { return static_cast<cObject*>(goblin); }, {0.0f, 25.0f});
    s.Until([&] { return hero && hero->target == goblin; }).Wait(3);
    s.Do([&] {
        heroPace = hero->mover.speed * hero->GetAnimationSpeed();
        // The marker's corner is its lower left; its centre lies 12 units right and up.
        marker.at = WorldOnScreen(goblin->GetPosition() + goblin->iconOffset + vec2(12.0f, 12.0f));
    });
    s.Capture(marker.image, "level_enemies_marker.png", marker.png);
    s.Until([&] {
        if (hero->GetState() == HERO_STRIKING)
            apart = (hero->GetPosition() - goblin->GetPosition()).Length();
        return goblin->GetDamage() >= 5.0f;
    });
    s.Do([&] {
        ++strikesSeen;
        fight.left = BarHalf(goblin->GetPosition(), -20.0f, -4.0f);
        fight.right = BarHalf(goblin->GetPosition(), 4.0f, 20.0f);
    });
    s.Capture(fight.image, "level_enemies_fight.png", fight.png);
    s.Until([&] { return goblin->IsBeaten() || goblin->GetState() == STATE_REMOVED; }).Wait(2);
    s.Do([&] {
        fleePace = goblin->mover.speed;
        Level()->stock[3] = 80;
    });
    s.Until([&] { return altar->affordable; }).Wait(5);
    s.Do([&] {
        lit.at = WorldOnScreen(altar->GetPosition());
        lit.left = BarHalf(altar->GetPosition() + vec2(0.0f, -32.0f), -20.0f, 20.0f);
    });
    s.Capture(lit.image, "level_enemies_altar.png", lit.png);
    ClickObject(s, [&] { return static_cast<cObject*>(altar); }, {0.0f, 40.0f});
    s.Until([&] { return wife->target == altar; }).Do([&] { manaAfterClick = Level()->stock[3]; });
    s.Until([&] {
        timerAtCast = Level()->spellTimers[0];
        return timerAtCast >= 0.0f;
    });
    // Once she has walked off, nothing stands over the bar.
    s.Until([&] { return (wife->GetPosition() - altar->GetPosition()).Length() > 90.0f; }).Do([&] {
        spell.left = BarHalf(altar->GetPosition() + vec2(0.0f, -32.0f), -20.0f, 20.0f);
    });
    s.Capture(spell.image, "level_enemies_spell.png", spell.png);
    run.Run(std::ref(s), 9000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    for (const Shot* shot : {&marker, &fight, &lit, &spell})
        std::printf("frame: %s\n", shot->png.c_str());

    ASSERT_TRUE(hero && wife && altar && goblin);
    EXPECT_TRUE(reachable);
    EXPECT_FALSE(litBefore) << "dark without the mana";
    EXPECT_FLOAT_EQ(heroPace, 180.0f);
    EXPECT_LE(apart, 50.5f);
    EXPECT_FLOAT_EQ(fleePace, 200.0f);
    EXPECT_EQ(manaAfterClick, 30);
    EXPECT_GT(timerAtCast, 29.9f);

    // The marker over the goblin the hero runs to: its yellow ring and red centre.
    EXPECT_GT(CountMarkerPixels(marker.image, marker.at), 3)
        << "marker at " << marker.at.x << "," << marker.at.y;
    // The life bar at half: green on the left of its middle, dark on the right.
    EXPECT_GT(Count(fight.image, fight.left, BarGreen), 10) << "life left";
    EXPECT_GT(Count(fight.image, fight.right, Dark), 10) << "life lost";
    EXPECT_LT(Count(fight.image, fight.right, BarGreen), 3) << "life lost";
    // The lit orb floats above the altar in its golden light.
    int golden = 0;
    for (int dx = -14; dx <= 6; dx += 2)
        for (int dy = 24; dy <= 40; dy += 2) {
            const uint8_t* p = PixelAt(lit.image, lit.at + vec2(float(dx), float(dy)));
            golden += p[0] > 200 && p[1] > 170 && p[2] < 170;
        }
    EXPECT_GT(golden, 5) << "the lit orb";
    // The spell bar under the altar, full.
    EXPECT_GT(Count(spell.image, spell.left, BarGreen), 30) << "spell bar";
    EXPECT_LT(Count(lit.image, lit.left, BarGreen), 3) << "no bar before the cast";

    ExpectCleanLog(log);
}

} // namespace
