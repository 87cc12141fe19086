/*
 * Checks how a tag such as "2" or "2;1" becomes a top level, a start level and a fault mark, with
 * both levels held to what the kind of building allows.
 */
#include <gtest/gtest.h>

#include <string>

#include "units/buildings/build_level_tag.h"

namespace
{

struct TagCase {
    std::string tag;
    int maxLevel;
    int level;
    bool faulty;
};

TEST(BuildLevelTag, ReadsTopAndStartLevelsHeldToTheKind)
{
    // A tag that can't be read gives 0 and -1 as an empty one does, but is faulty; a number out of
    // range moves to the nearest limit, so "2;5" starts at 2.
    const TagCase cases[] = {
        {"", 0, -1, false},
        {"2", 2, -1, false},
        {"2;1", 2, 1, false},
        {"2;2", 2, 2, false},
        {"0", 0, -1, false},
        {"1;-1", 1, -1, false},
        {"x", 0, -1, true},
        {"2x", 0, -1, true},
        {";", 0, -1, true},
        {"2;", 0, -1, true},
        {";1", 0, -1, true},
        {" 2", 0, -1, true},
        {"2;1;0", 0, -1, true},
        {"2;5", 2, 2, true},
        {"1;-3", 1, -1, true},
        {"7", 2, -1, true},
        {"-1", 0, -1, true},
        {"99999999999", 2, -1, true},
        {"-99999999999;0", 0, 0, true},
    };
    for (const TagCase& c : cases) {
        const LevelTag read = BuildLevelTag(c.tag, 2);
        EXPECT_EQ(read.maxLevel, c.maxLevel) << c.tag;
        EXPECT_EQ(read.level, c.level) << c.tag;
        EXPECT_EQ(read.faulty, c.faulty) << c.tag;
    }
}

TEST(BuildLevelTag, KindWithOneLevelTakesNoUpgrade)
{
    // Both numbers are cut to 0, the one level there is.
    const LevelTag read = BuildLevelTag("2;1", 0);
    EXPECT_EQ(read.maxLevel, 0);
    EXPECT_EQ(read.level, 0);
    EXPECT_TRUE(read.faulty);
}

} // namespace
