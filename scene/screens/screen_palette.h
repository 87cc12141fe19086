#pragma once
// The editor palette pages of the screen scenes: each entry an icon, the object type it
// places (0 for a page command) and the type string it gives the object (or the command).
#include <vector>

#include "scene/base/base_widget.h"

struct PaletteItem {
    const char* icon;
    int objectType;
    const char* typeString;
};

using PalettePage = std::vector<PaletteItem>;

// Replaces the editor's palette with the page, every entry at its first frame.
inline void ShowPalette(cBaseWidget& scene, const PalettePage& page)
{
    scene.ClearToolbar();
    for (const PaletteItem& item : page)
        scene.AddToolbarItem(item.icon, item.objectType, item.typeString, 0);
}
