// The hero's and the wife's pace by the sprite key they walk with: 30 wandering, 50 toward
// home, 180 running, each 1.8 times faster while the fast-workers spell runs and they walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "units/characters/character_kit.h"
#include "units/characters/hero.h"
#include "units/characters/wife.h"

namespace
{

using unit_test::CellCentre;
using unit_test::Place;

struct Paces : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        unit_test::AddCharacterSheets(game);
        scene.SetMode(SCENE_PLAY);
        home = scene.Home(CellCentre(3, 3));
        other = scene.Worker(CellCentre(12, 12));
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
    cObject* home = nullptr;
    cObject* other = nullptr;
};

enum class Goal { None, Home, Other };

// One combination of sprite key, target, spell and state, with the pace it must give in units a
// second.
struct PaceCase {
    const char* key;
    Goal goal;
    bool spell;
    int state;
    float unitsPerSecond;
};

// The boosted rows are 30 * 1.8 = 54, 50 * 1.8 = 90 and 180 * 1.8 = 324. The rows with states 5
// and 4 have the spell on but keep 180 and 50, since the boost needs state 2. The digit at the end
// of a key does not affect the pace, and a standing sprite gives zero even with a target.
const PaceCase kPaces[] = {
    {"walk0", Goal::None, false, 2, 30.0f},  {"walk1", Goal::None, true, 2, 54.0f},
    {"walk0", Goal::Home, false, 2, 50.0f},  {"walk3", Goal::Home, true, 2, 90.0f},
    {"run0", Goal::Other, false, 2, 180.0f}, {"run2", Goal::Other, true, 2, 324.0f},
    {"run0", Goal::Other, true, 5, 180.0f},  {"walk0", Goal::Home, true, 4, 50.0f},
    {"stand0", Goal::Other, false, 2, 0.0f},
};

void ExpectPaces(cCharacter& who, unit_test::UnitScene& scene, cObject* home, cObject* other)
{
    for (const PaceCase& c : kPaces) {
        SCOPED_TRACE(std::string(c.key) + " state " + std::to_string(c.state) + (c.spell ? " spell" : ""));
        who.PlaySprite(c.key, kiln::ANIM_LOOP_FORWARD);
        who.target = c.goal == Goal::Home ? home : (c.goal == Goal::Other ? other : nullptr);
        who.state = c.state;
        // The spell is set for each row, on or off, so that no row inherits it from the one
        // before.
        scene.SetSpell(0, c.spell);
        who.mover.SetPosition(who.GetPosition());
        // A goal 500 units away gives StartMove a real distance to cover, whatever the target is.
        who.mover.to = who.GetPosition() + kiln::vec2(500.0f, 0.0f);
        who.StartMove();
        // The pace on screen is the mover's speed times the animation speed. Comparing the product
        // leaves open which of the two carries the boost.
        EXPECT_FLOAT_EQ(who.mover.speed * who.GetAnimationSpeed(), c.unitsPerSecond);
    }
    // The character is left without a target, so nothing it does later depends on the last row.
    who.target = nullptr;
}

TEST_F(Paces, TheHeroWalksRunsAndHurriesHomeBySpriteKey)
{
    cHero* hero = Place<cHero>(scene, "", CellCentre(8, 8));
    ExpectPaces(*hero, scene, home, other);
    EXPECT_EQ(cCharacter::WalkSpeedOf("strike0"), 0.0f);
}

TEST_F(Paces, TheWifeWalksAsTheHeroDoes)
{
    cWife* wife = Place<cWife>(scene, "", CellCentre(8, 8));
    ExpectPaces(*wife, scene, home, other);
    EXPECT_EQ(cCharacter::WalkSpeedOf("magic0"), 0.0f);
}

} // namespace
