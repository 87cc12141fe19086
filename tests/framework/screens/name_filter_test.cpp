// The filters of typed player names and the trimming of a confirmed name.
#include <gtest/gtest.h>

#include "framework/screens/profile_add_wf.h"

namespace
{

// Checks, by tables of cases, which typed characters a player name accepts in western and in CJK
// locales, and what trimming leaves of a name.
TEST(NameFilter, WesternAndCjkLocales)
{
    struct Case {
        int codePoint;
        bool western, cjk;
    };
    // The two differ in a few cases: '_' passes only for CJK, while the space, '#', 0xE9 and
    // 0x65E5 pass only for western.
    const Case cases[] = {
        {'a', true, true},     {'/', false, false},  {'b', true, true},   {'_', false, true},
        {'Z', true, true},     {'7', true, true},    {' ', true, false},  {0xE9, true, false},
        {0x65E5, true, false}, {'[', false, false},  {':', false, false}, {'#', true, false},
        {'%', false, false},   {'\'', false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptNameChar(c.codePoint, false), c.western) << c.codePoint;
        EXPECT_EQ(AcceptNameChar(c.codePoint, true), c.cjk) << c.codePoint;
    }
}

TEST(NameFilter, TrimmingRemovesOnlyOuterSpaces)
{
    // A tab is no space here and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"  Anna  ", "Anna"}, {"   ", ""}, {"", ""}, {"Anna Lee", "Anna Lee"}, {"\tAnna", "\tAnna"}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(TrimName(typed), kept);
}

} // namespace
