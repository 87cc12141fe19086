// The editor's palette lists "first" (fixed buttons) and "second" (the scene's page) of the
// window "editor"; without the window or a list these do nothing.
#include "engine/gui/list_ctrl.h"
#include "scene/base/base_widget.h"
#include "scene/base/scene_gui.h"
#include "scene/editor/editor_command.h"
#include "scene/editor/editor_link.h"
#include "scene/editor/editor_palette.h"

namespace
{

// Null when the window or list is absent or the control is of another class, so callers must test
// it. The lists are looked up anew at each call and no pointer is held.
kiln::cListCtrl* EditorList(const std::string& name)
{
    return dynamic_cast<kiln::cListCtrl*>(FindSceneControl("editor", name));
}

} // namespace

void cBaseWidget::ClearToolbar()
{
    if (kiln::cListCtrl* list = EditorList("second"))
        list->Clear();
}

void cBaseWidget::AddToolbarItem(const std::string& icon, int type, const std::string& typeString, int frame)
{
    AddPaletteItem(EditorList("second"), icon, type, typeString, frame);
}

void cBaseWidget::SetEditorButton(const std::string& listName, int index, bool selected)
{
    // An index outside the list is ignored: with 3 items, 0 to 2 are accepted.
    if (kiln::cListCtrl* list = EditorList(listName); list && index >= 0 && index < list->GetCount())
        list->SelectItem(index, selected, false);
}

void cBaseWidget::ResetToolbar(const std::string& listName)
{
    kiln::cListCtrl* list = EditorList(listName);
    if (!list)
        return;
    // Besides deselecting, this enables each item again.
    for (int i = 0; i < list->GetCount(); ++i) {
        list->SelectItem(i, false, false);
        list->EnableItem(i, true);
    }
}

void cBaseWidget::FillEditorToolbar()
{
    kiln::cListCtrl* first = EditorList("first");
    if (!first)
        return;
    // Emptied first, or entering the editor again would add the buttons twice.
    first->Clear();
    // "_info" must stay the first item: index 0 is used for it below and in OnEditorCommand.
    AddPaletteItem(first, "editor_info", 0, "_info", 0);
    AddPaletteItem(first, "editor_freeze", 0, "_freeze", 0);
    AddPaletteItem(first, "editor_save", 0, "_save", 0);
    SetEditorButton("first", 0, (editorFlags & EF_INFO) != 0);
}
