#include "engine/log/console.h"

#include <gtest/gtest.h>

#include "engine/gui/input_source.h"
#include "platform/window/window.h"

using namespace kiln;

namespace
{

std::vector<std::string> Lines(const cConsole& c)
{
    return {c.GetLines().begin(), c.GetLines().end()};
}

void Print(cConsole& c, const char* text)
{
    c.Print("%s", text, kNoArg);
}

TEST(Console, PrintsGrowThePendingLineUntilALineEnd)
{
    cConsole c(1024, 768, 640);
    Print(c, "abc");
    Print(c, "def\n");
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"abcdef"}));
    Print(c, "a\r\nb");
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"abcdef", "a", "", "b"}));
    EXPECT_EQ(c.GetScroll(), 4);
    c.Print("^7%s^6: %s\n", "cGame", "^5x");
    EXPECT_EQ(c.GetLines().back(), "b^7cGame^6: ^5x");
}

TEST(Console, KeepsTheNewestFiveThousandLines)
{
    cConsole c(1024, 768, 640);
    for (int i = 0; i < 5003; ++i)
        c.Print("line %i\n", i, kNoArg);
    ASSERT_EQ(c.GetLines().size(), cConsole::kMaxLines);
    EXPECT_EQ(c.GetLines().front(), "line 3");
    EXPECT_EQ(c.GetLines().back(), "line 5002");
    EXPECT_EQ(c.GetScroll(), 5000);
}

TEST(Console, TheGraveAccentSlidesItOpenInHalfASecondAndReversesAMovement)
{
    cConsole c(1024, 768, 640);
    EXPECT_FALSE(c.OnKeyDown(plat::VK_UP)); // closed: keys and characters go on
    EXPECT_FALSE(c.OnChar('a'));
    EXPECT_TRUE(c.OnChar('`'));
    EXPECT_EQ(c.GetSlideSpeed(), 1280.0f);
    c.Render(0.25f);
    EXPECT_EQ(c.GetSlidePosition(), 320.0f);
    c.OnChar('`');
    EXPECT_EQ(c.GetSlideSpeed(), -1280.0f);
    c.Render(0.25f);
    EXPECT_TRUE(c.IsClosed());
    EXPECT_EQ(c.GetSlideSpeed(), 0.0f);

    c.OnChar('`');
    c.Render(0.5f);
    EXPECT_EQ(c.GetSlidePosition(), 640.0f);
    EXPECT_EQ(c.GetSlideSpeed(), 0.0f);
    EXPECT_TRUE(c.OnKeyDown(plat::VK_F1)); // open: every key is taken
    c.OnChar('`');
    EXPECT_EQ(c.GetSlideSpeed(), -1280.0f);
}

TEST(Console, PagesScrollBetweenTheOldestAndTheNewestPage)
{
    static bool ctrl = false;
    SetLeftCtrlSource([] { return ctrl; });
    cConsole c(1024, 768, 10); // without a font a line is one unit high: 10 lines show
    for (int i = 0; i < 30; ++i)
        c.Print("%i\n", i, kNoArg);
    c.OnChar('`');
    c.Render(1.0f);
    ASSERT_EQ(c.GetVisibleLines(), 10);
    c.OnKeyDown(plat::VK_PRIOR);
    EXPECT_EQ(c.GetScroll(), 29);
    c.OnKeyDown(plat::VK_NEXT);
    c.OnKeyDown(plat::VK_NEXT);
    EXPECT_EQ(c.GetScroll(), 30);
    ctrl = true;
    c.OnKeyDown(plat::VK_PRIOR);
    EXPECT_EQ(c.GetScroll(), 9);
    ctrl = false;
    c.OnKeyDown(plat::VK_PRIOR);
    EXPECT_EQ(c.GetScroll(), 9);
    ctrl = true;
    c.OnKeyDown(plat::VK_NEXT);
    EXPECT_EQ(c.GetScroll(), 30);
    SetLeftCtrlSource(nullptr);
}

TEST(Console, ReturnOnAnEmptyLineAddsNoHistory)
{
    cConsole c(1024, 768, 640);
    c.OnChar('`');
    c.Render(1.0f);
    EXPECT_TRUE(c.OnKeyDown(plat::VK_RETURN));
    EXPECT_TRUE(c.GetHistory().empty());
    EXPECT_EQ(c.GetHistoryIndex(), 0);
    EXPECT_EQ(c.GetEditLine(), "");
}

} // namespace
