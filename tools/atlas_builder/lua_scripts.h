#pragma once
// The Lua text the atlas builder writes: the side script of an atlas, which registers its
// sprite sheets when the game loads the texture, and the side script of the GUI theme's
// texture, which defines the table of every theme part's rectangles.
#include <string>
#include <vector>

#include "tools/atlas_builder/manifest.h"
#include "tools/atlas_builder/packer.h"

namespace atlas_builder
{

// `frameOf[s][f]` is the atlas place of frame f of sprite s.
std::string MakeSideScript(const AtlasSpec& spec, const Atlas& atlas,
                           const std::vector<std::vector<size_t>>& frameOf);

// `places[i]` holds part i whole (all its cells); `style` is Lua text appended as it is.
std::string MakeThemeScript(const ThemeSpec& spec, const Atlas& atlas, const std::string& style);

// A Lua string literal of any bytes.
std::string LuaString(const std::string& text);

} // namespace atlas_builder
