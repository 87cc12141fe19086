#include "scene/editor/editor_palette.h"

#include "engine/gui/list_ctrl.h"

// The palette control is not built yet: entries are dropped until it is.
void AddPaletteItem(kiln::cListCtrl* list, const std::string& icon, int type, const std::string& typeString,
                    int frame)
{
    (void)list;
    (void)icon;
    (void)type;
    (void)typeString;
    (void)frame;
}
