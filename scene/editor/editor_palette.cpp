#include "scene/editor/editor_palette.h"

#include "framework/controls/editor_toolbar_ctrl.h"
#include "scene/base/scene_gui.h"

void AddPaletteItem(kiln::cListCtrl* list, const std::string& icon, int type, const std::string& typeString,
                    int frame)
{
    if (auto* palette = dynamic_cast<cEditorToolbarCtrl*>(list))
        palette->AddItem(icon, type, typeString, frame);
}

// The palette finds the cell under the pointer when it is laid out; the editor lays both
// lists out again every step, so a click always goes to the cell the pointer is over.
void RefreshPalettes()
{
    for (const char* name : {"first", "second"})
        if (kiln::cCtrl* list = FindSceneControl("editor", name))
            list->Refresh();
}
