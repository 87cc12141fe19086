/*
 * Does the arithmetic on amount vectors and turns them into marked-up text. GetResourceShortfall
 * yields negative entries, which FormatResourceAmounts shows in red, so FormatRefusal only has to
 * chain the two. The sign decides the colour and never appears in the text, which shows
 * magnitudes.
 */
#include "framework/screens/resource_amounts.h"

#include <cstdlib>

#include "engine/gui/locale_texts.h"
#include "engine/text/format.h"
#include "framework/game/middle.h"

using namespace kiln;

namespace
{

// U+00BD, U+00BC, U+00BE and U+2030 in UTF-8.
const char* const kGlyphs[] = {"\xC2\xBD", "\xC2\xBC", "\xC2\xBE", "\xE2\x80\xB0"};

// The magnitude as an int; the most negative amount prints as the largest one.
int Magnitude(int32_t amount)
{
    // std::abs has no valid int result for INT32_MIN, so that value is caught first; -5 simply
    // gives 5.
    return amount == INT32_MIN ? INT32_MAX : std::abs(amount);
}

void AppendColored(std::string& text, bool red, int32_t amount, size_t index)
{
    // The glyph gets a white of its own, so the red of the number does not tint the icon.
    FormatAppend(text, "%s%i^^^FFFFFFFF%s^^", red ? kMissingColor : "", Magnitude(amount),
                 ResourceGlyph(index));
}

} // namespace

const char* ResourceGlyph(size_t index)
{
    return index < std::size(kGlyphs) ? kGlyphs[index] : "";
}

ResourceAmounts NewResourceAmounts()
{
    // Without a game object there are four entries. A negative count becomes 0, since the cast
    // would turn it into an enormous size.
    const int count = g_Middle ? g_Middle->GetResourceCount() : 4;
    return ResourceAmounts(static_cast<size_t>(count > 0 ? count : 0), 0);
}

void ClearResourceAmounts(ResourceAmounts& amounts)
{
    for (int32_t& a : amounts)
        a = 0;
}

bool IsZeroResourceAmounts(const ResourceAmounts& amounts)
{
    for (int32_t a : amounts)
        if (a != 0)
            return false;
    return true;
}

ResourceAmounts GetResourceShortfall(const ResourceAmounts& price, const ResourceAmounts& stock)
{
    ResourceAmounts shortfall = NewResourceAmounts();
    // The stock may have more entries than the game object counts; growing the result first keeps
    // every write of the loop inside it.
    if (shortfall.size() < stock.size())
        shortfall.resize(stock.size(), 0);
    for (size_t i = 0; i < stock.size(); ++i) {
        const int64_t p = i < price.size() ? price[i] : 0;
        // The difference is taken in 64 bits, since INT32_MIN minus 1 would overflow 32. A stock
        // of 30 against a price of 50 gives -20, and 50 against 30 gives 0.
        const int64_t d = static_cast<int64_t>(stock[i]) - p;
        shortfall[i] = d < 0 ? static_cast<int32_t>(d < INT32_MIN ? INT32_MIN : d) : 0;
    }
    return shortfall;
}

std::string FormatResourceAmounts(const ResourceAmounts& amounts, bool colored)
{
    std::string text;
    for (size_t i = 0; i < amounts.size(); ++i) {
        const int32_t a = amounts[i];
        if (a == 0)
            continue;
        if (colored)
            AppendColored(text, a < 0, a, i);
        else
            FormatAppend(text, "%i%s", Magnitude(a), ResourceGlyph(i));
    }
    return text;
}

std::string FormatPrice(const ResourceAmounts& price, const ResourceAmounts& stock)
{
    std::string text;
    for (size_t i = 0; i < price.size(); ++i) {
        const int32_t p = price[i];
        if (p == 0)
            continue;
        const int32_t have = i < stock.size() ? stock[i] : 0;
        // The comparison is strict: a stock of 10 covers a price of 10 and stays uncoloured.
        AppendColored(text, have < p, p, i);
    }
    return text;
}

std::string FormatRefusal(const ResourceAmounts& price, const ResourceAmounts& stock)
{
    return LocaleTexts.Lookup("NeedMore") + ": " +
           FormatResourceAmounts(GetResourceShortfall(price, stock), true);
}
