// The game random generator: one state, every form advancing it; the seed from the time.
#include <gtest/gtest.h>

#include "framework/game/garden.h"

namespace
{

// A game object with nothing but its fields (no engine around it).
struct Bare : cMiddle {
    cPlayerBase* NewPlayer(const std::string& id) override { return new cPlayerBase(id); }
    int GetVersion() override { return 100; }
    int GetLevelVersion() override { return 100; }
};

TEST(GameRandom, TheSequenceFromAKnownSeed)
{
    Bare game;
    game.randomState = 0;
    EXPECT_FLOAT_EQ(game.Random(0.0f, 1.0f), 1.0f / 32768.0f);
    EXPECT_EQ(game.randomState, 1u);
    EXPECT_FLOAT_EQ(game.Random(0.0f, 1.0f), 3534.0f / 32768.0f);
    EXPECT_EQ(game.randomState, 69070u);

    // Each row: the state before the draw, the draw, the expected result.
    struct Case {
        uint32_t seed;
        int form; // 0 Random(low, high), 1 RandomIndex(n), 2 RandomFraction()
        float low, high;
        int n;
        double expected;
    };
    const uint32_t next = 69070u * 69069u + 1u; // wraps modulo 2^32
    const Case cases[] = {
        {0, 0, 10.0f, 20.0f, 0, 10.0 + 10.0 / 32768.0},
        {0, 0, 5.0f, 5.0f, 0, 5.0},
        {0, 1, 0, 0, 3, 1 % 3},
        {1, 1, 0, 0, 1001, 3534 % 1001},
        {69070u, 2, 0, 0, 0, (next & 0x7FFF) / 32768.0},
        {0xFFFFFFFFu, 1, 0, 0, 7, ((0xFFFFFFFFu * 69069u + 1u) & 0x7FFF) % 7},
        {0, 1, 0, 0, 0, 0}, // no indices at all: 0, and the state still moves on
    };
    for (const Case& c : cases) {
        game.randomState = c.seed;
        double got = 0;
        if (c.form == 0)
            got = game.Random(c.low, c.high);
        else if (c.form == 1)
            got = game.RandomIndex(c.n);
        else
            got = game.RandomFraction();
        EXPECT_NEAR(got, c.expected, 1e-6) << "seed " << c.seed << " form " << c.form;
        EXPECT_EQ(game.randomState, c.seed * 69069u + 1u) << "every form advances the state once";
    }
}

TEST(GameRandom, SeedIsTheSecondsOfTheDayTimesAThousand)
{
    const struct {
        int h, m, s;
        uint32_t seed;
    } cases[] = {{0, 0, 0, 0}, {0, 0, 1, 1000}, {12, 30, 15, 45015000}, {23, 59, 59, 86399000}};
    for (const auto& c : cases)
        EXPECT_EQ(cMiddle::SeedFromTimeOfDay(c.h, c.m, c.s), c.seed) << c.h << ":" << c.m << ":" << c.s;
}

TEST(GameRandom, TwoGameObjectsSeededInTheSameSecondDrawAlike)
{
    Bare a, b;
    a.randomState = b.randomState = cMiddle::SeedFromTimeOfDay(9, 41, 7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.RandomIndex(1000), b.RandomIndex(1000));
}

} // namespace
