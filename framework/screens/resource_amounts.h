#pragma once
// Amounts of the game's resources (index 0 wood, 1 food, 2 money, 3 mana; a negative entry
// is an amount that is missing) and the texts that show them with the resource glyphs.
#include <cstdint>
#include <string>
#include <vector>

using ResourceAmounts = std::vector<int32_t>;

// The one-character glyph the game fonts draw as the icon of resource index i ("" outside).
const char* ResourceGlyph(size_t index);
// The markup that colours a missing or unaffordable amount.
inline constexpr const char* kMissingColor = "^FF0000FF";

// The game object's resource count of entries, all 0.
ResourceAmounts NewResourceAmounts();
void ClearResourceAmounts(ResourceAmounts& amounts);
bool IsZeroResourceAmounts(const ResourceAmounts& amounts);
// For each index of the stock: min(stock - price, 0), so 0 where the stock covers the price.
ResourceAmounts GetResourceShortfall(const ResourceAmounts& price, const ResourceAmounts& stock);

// Each non-zero amount with its glyph; with colouring a negative amount reads in red and the
// glyph in white.
std::string FormatResourceAmounts(const ResourceAmounts& amounts, bool colored);
// Each non-zero part of the price with its glyph, red where the stock does not cover it.
std::string FormatPrice(const ResourceAmounts& price, const ResourceAmounts& stock);
// "NeedMore: " and the missing amounts, in red.
std::string FormatRefusal(const ResourceAmounts& price, const ResourceAmounts& stock);
