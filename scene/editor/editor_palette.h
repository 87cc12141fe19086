#pragma once
// One palette entry added to an editor list: the list's own add operation when it is the
// game's palette control.
#include <string>

namespace kiln
{
class cListCtrl;
}

void AddPaletteItem(kiln::cListCtrl* list, const std::string& icon, int type, const std::string& typeString,
                    int frame);
