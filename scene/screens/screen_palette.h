#pragma once
// The editor palette pages of the screen scenes: each entry an icon, the object type it
// places (0 for a page command) and the type string it gives the object (or the command).
#include <string>
#include <vector>

class cBaseWidget;

struct PaletteItem {
    const char* icon;
    int objectType;
    const char* typeString;
};

using PalettePage = std::vector<PaletteItem>;

// The palette the editor shows for a scene: filled by the scenes' editor commands, read by
// the editor's toolbar.
struct ScenePalette {
    std::vector<PaletteItem> items;

    void ClearToolbar() { items.clear(); }
    void AddToolbarItem(const PaletteItem& item) { items.push_back(item); }
    void Show(const PalettePage& page)
    {
        ClearToolbar();
        for (const PaletteItem& item : page)
            AddToolbarItem(item);
    }
};

// The sound of every palette command.
void PlayClick();
