#pragma once
// One palette entry added to an editor list when the list is the game's palette control;
// an icon that is neither a sprite nor a texture adds nothing.
#include <string>

namespace kiln
{
class cListCtrl;
}

void AddPaletteItem(kiln::cListCtrl* list, const std::string& icon, int type, const std::string& typeString,
                    int frame);
// Lets both palette lists of the window "editor" follow the pointer (their cell under it).
void RefreshPalettes();
