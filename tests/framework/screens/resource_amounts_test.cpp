// The amount and price texts: glyphs, red for what is missing, large and negative numbers.
#include <gtest/gtest.h>

#include <climits>

#include "engine/gui/locale_texts.h"
#include "framework/screens/resource_amounts.h"

namespace
{

// The names follow the order of the four amounts: {5, 0, 0, 2} has to print 5 before kWood and 2
// before kMana.
const std::string kWood = "\xC2\xBD", kFood = "\xC2\xBC", kMoney = "\xC2\xBE", kMana = "\xE2\x80\xB0";
// Goes between a number and its glyph in coloured texts, and a closing "^^" follows the glyph.
const std::string kWhite = "^^^FFFFFFFF";

struct AmountCase {
    ResourceAmounts amounts;
    bool colored;
    std::string expected;
};

TEST(ResourceAmounts, FormatsEachNonZeroAmountWithItsGlyph)
{
    // Zero amounts are skipped and the sign is dropped: -30 prints 30, in red only when colored is
    // true. INT32_MIN has no positive counterpart in 32 bits, so its text stops at 2147483647.
    const AmountCase cases[] = {
        {{0, 0, -30, 0}, true, "^FF0000FF30" + kWhite + kMoney + "^^"},
        {{5, 0, 0, 2}, false, "5" + kWood + "2" + kMana},
        {{5, 7, 0, 0}, true, "5" + kWhite + kWood + "^^" + "7" + kWhite + kFood + "^^"},
        {{0, 0, 0, 0}, true, ""},
        {{}, false, ""},
        {{0, -4, 0, 0}, false, "4" + kFood},
        {{2000000000, 0, 0, 0}, false, "2000000000" + kWood},
        {{INT32_MIN, 0, 0, 0}, false, "2147483647" + kWood},
        {{0, 0, 0, -1000000}, true, "^FF0000FF1000000" + kWhite + kMana + "^^"},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(FormatResourceAmounts(c.amounts, c.colored), c.expected);
}

struct PriceCase {
    ResourceAmounts price;
    ResourceAmounts stock;
    std::string expected;
};

TEST(ResourceAmounts, PricesColourWhatTheStockCannotCover)
{
    // The text shows the whole price, not the missing part: 50 against a stock of 40 prints a red
    // 50. An equal stock covers the price. The last pair differs by one, which a comparison in
    // float would lose.
    const PriceCase cases[] = {
        {{10, 0, 50, 0},
         {20, 0, 40, 0},
         "10" + kWhite + kWood + "^^" + "^FF0000FF50" + kWhite + kMoney + "^^"},
        {{0, 3, 0, 0}, {0, 3, 0, 0}, "3" + kWhite + kFood + "^^"},
        {{0, 0, 0, 1}, {0, 0, 0, -5}, "^FF0000FF1" + kWhite + kMana + "^^"},
        {{0, 0, 0, 0}, {1, 1, 1, 1}, ""},
        {{0, 0, 2000000000, 0}, {0, 0, 1999999999, 0}, "^FF0000FF2000000000" + kWhite + kMoney + "^^"},
    };
    for (const PriceCase& c : cases)
        EXPECT_EQ(FormatPrice(c.price, c.stock), c.expected);
}

TEST(ResourceAmounts, ShortfallListsOnlyTheMissingAmounts)
{
    // Stock minus price, keeping only what is below zero: 4 - 10 = -6 stays, while 9 - 5 = 4
    // becomes 0.
    EXPECT_EQ(GetResourceShortfall({10, 5, 0, 0}, {4, 9, 0, 0}), (ResourceAmounts{-6, 0, 0, 0}));
    EXPECT_EQ(GetResourceShortfall({0, 0, 0, 0}, {-3, 0, 0, 0}), (ResourceAmounts{-3, 0, 0, 0}));
    // The difference of extreme amounts saturates instead of wrapping to a surplus.
    EXPECT_EQ(GetResourceShortfall({INT32_MAX, 0, 0, 0}, {INT32_MIN, 0, 0, 0})[0], INT32_MIN);
    kiln::LocaleTexts.Set("NeedMore", "Need more");
    // The shortfall of 4 - 10 = -6 goes through the coloured format, hence a red 6 without a sign.
    EXPECT_EQ(FormatRefusal({10, 0, 0, 0}, {4, 0, 0, 0}), "Need more: ^FF0000FF6" + kWhite + kWood + "^^");
}

TEST(ResourceAmounts, NewClearAndZero)
{
    ResourceAmounts a = NewResourceAmounts();
    EXPECT_EQ(a.size(), 4u);
    EXPECT_TRUE(IsZeroResourceAmounts(a));
    a[3] = -1;
    EXPECT_FALSE(IsZeroResourceAmounts(a));
    ClearResourceAmounts(a);
    EXPECT_TRUE(IsZeroResourceAmounts(a));
    EXPECT_TRUE(IsZeroResourceAmounts({}));
}

} // namespace
