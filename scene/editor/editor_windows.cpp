/*
 * Binds the editor's windows to the focused scene. When a window is filled, its function looks up
 * the controls by name and keeps the pointers; when it is shown, the scene's values are copied
 * into them. Freeze and hide states go back to the scene when their window is hidden, while the
 * edit windows write back on Enter through Apply. The scene is looked up again for each event,
 * never stored, so a change of focus between events is followed.
 */
#include "scene/editor/editor_windows.h"

#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/edit_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/game/middle.h"
#include "scene/decor/level_name.h"
#include "scene/editor/editor_command.h"
#include "scene/objects/object.h"

using kiln::cCtrl;
using kiln::cWindow;

namespace
{

// Null when the control is missing or of another class; the users of the stored pointers test for
// that.
template <class Control> Control* Find(cWindow* window, const std::string& name)
{
    return dynamic_cast<Control*>(window->GetControl(window->FindControl(name)));
}

// A press of the named control, delivered as a click through the GUI's queue.
void PressControl(cWindow* window, const std::string& name)
{
    const int index = window->FindControl(name);
    // An index at or beyond the count is taken as "not found", and nothing is posted.
    if (index < window->GetControlCount() && window->gui)
        window->gui->PostEvent(kiln::WE_CLICKED, window, 0, index);
}

void Close(cWindow* window)
{
    if (window->gui)
        window->gui->CloseWindow(window->name);
}

// Taking the array by reference fixes its length at kLayerCount; boxes the window lacks are
// skipped.
void SetAll(kiln::cCheckBoxSysCtrl* const (&boxes)[kLayerCount], bool checked)
{
    for (kiln::cCheckBoxSysCtrl* box : boxes)
        if (box)
            box->SetCheck(checked);
}

// Gives an empty string for a null control or one that isn't an edit field, so callers needn't
// test.
std::string TextOf(const cCtrl* control)
{
    const auto* edit = dynamic_cast<const kiln::cEditCtrl*>(control);
    return edit ? edit->GetText() : std::string();
}

} // namespace

cBaseWidget* FocusedScene()
{
    // Also null when the focused widget is not a scene, since the cast fails.
    return g_Middle ? dynamic_cast<cBaseWidget*>(g_Middle->GetFocusedWidget()) : nullptr;
}

// The boxes are a working copy: clicks change only them, and the scene's layers take the new state
// when the window is hidden, however it was closed.
int cFreezeWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    cBaseWidget* scene = FocusedScene();
    switch (code) {
    case kiln::WE_FILLED:
        for (int i = 0; i < kLayerCount; ++i) {
            freezeBoxes[i] = Find<kiln::cCheckBoxSysCtrl>(window, kiln::FormatString("freeze%i", i));
            hideBoxes[i] = Find<kiln::cCheckBoxSysCtrl>(window, kiln::FormatString("hide%i", i));
        }
        break;
    case kiln::WE_SHOWN:
        // The scene is part of the loop condition, so without one the boxes keep their state.
        for (int i = 0; scene && i < kLayerCount; ++i) {
            if (freezeBoxes[i])
                freezeBoxes[i]->SetCheck(scene->layerFrozen[i]);
            if (hideBoxes[i])
                hideBoxes[i]->SetCheck(scene->layerHidden[i]);
        }
        break;
    case kiln::WE_HIDDEN:
        for (int i = 0; scene && i < kLayerCount; ++i) {
            // A missing box counts as unchecked, so its layer comes out unfrozen or shown.
            scene->layerFrozen[i] = freezeBoxes[i] && freezeBoxes[i]->GetCheck();
            scene->layerHidden[i] = hideBoxes[i] && hideBoxes[i]->GetCheck();
        }
        break;
    case kiln::WE_KEY_DOWN:
        if (p1 == EK_RETURN || p1 == EK_ESCAPE || p1 == 'F') {
            // Goes through the queue as a click on "close", so keys and mouse share the path
            // through OnClicked.
            PressControl(window, "close");
            return 1;
        }
        break;
    case kiln::WE_CLICKED:
        // p2 is the index of the clicked control, the same value PressControl posts last.
        if (const cCtrl* control = window->GetControl(p2))
            OnClicked(window, control->GetName());
        break;
    default:
        break;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}

void cFreezeWF::OnClicked(cWindow* window, const std::string& control)
{
    if (control == "close")
        Close(window);
    else if (control == "freeze-" || control == "freeze+")
        SetAll(freezeBoxes, control == "freeze+");
    else if (control == "hide-" || control == "hide+")
        SetAll(hideBoxes, control == "hide+");
}

// Runs the common sequence and leaves the differences to OnFilled, OnShown, Apply and OnOwnKey.
// Keys it handles return 1 and don't reach the base class.
int cEditorEditWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    switch (code) {
    case kiln::WE_FILLED:
        OnFilled(window);
        break;
    case kiln::WE_SHOWN:
        OnShown(window);
        // Set at each showing, so the next WE_CHAR is dropped once and later ones pass.
        swallowNextChar = true;
        break;
    case kiln::WE_CHAR:
        if (swallowNextChar) {
            swallowNextChar = false;
            return 0;
        }
        break;
    case kiln::WE_KEY_DOWN:
        if (p1 == EK_RETURN) {
            // Apply uses the focused scene without a test, so it must not be called when there is
            // none; the window then just closes.
            if (!FocusedScene() || Apply())
                Close(window);
            return 1;
        }
        if (p1 == EK_ESCAPE) {
            Close(window);
            return 1;
        }
        // Asked last, so a derived window can't take over Enter or Escape.
        if (OnOwnKey(window, p1))
            return 1;
        break;
    default:
        break;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}

bool cEditorEditWF::OnOwnKey(cWindow*, int)
{
    return false;
}

void cObjectWF::OnFilled(cWindow* window)
{
    nameEdit = Find<cCtrl>(window, "name");
    tagEdit = Find<cCtrl>(window, "tag");
    dataEdit = Find<cCtrl>(window, "data");
}

void cObjectWF::OnShown(cWindow* window)
{
    cBaseWidget* scene = FocusedScene();
    // Values are shown for a single selected object only; with none or several selected the fields
    // start empty.
    const cObject* one = scene && scene->editorSelection.size() == 1 ? scene->editorSelection[0] : nullptr;
    if (nameEdit)
        nameEdit->SetText(one ? one->GetName() : std::string(), 0);
    if (tagEdit)
        tagEdit->SetText(one ? one->GetTag() : std::string(), 0);
    if (dataEdit)
        dataEdit->SetText(one ? kiln::FormatString("%i", one->GetData()) : std::string(), 0);
    window->SetFocusControl(nameEdit);
}

bool cObjectWF::OnOwnKey(cWindow* window, int key)
{
    if (key != EK_TAB)
        return false;
    // The second test matters when a field is missing: a null focus would otherwise match a null
    // pointer.
    if (window->focus == nameEdit && nameEdit)
        window->SetFocusControl(tagEdit);
    else if (window->focus == tagEdit && tagEdit)
        window->SetFocusControl(dataEdit);
    else if (window->focus == dataEdit && dataEdit)
        window->SetFocusControl(nameEdit);
    // Tab is consumed even when no field had the focus.
    return true;
}

bool cObjectWF::Apply()
{
    // Each field present is written to all selected objects, empty text included, so several
    // objects end up with the same name, tag and data.
    for (cObject* object : FocusedScene()->editorSelection) {
        if (nameEdit)
            object->SetName(TextOf(nameEdit));
        if (tagEdit)
            object->SetTag(TextOf(tagEdit));
        if (dataEdit)
            object->SetData(kiln::StringToInt(TextOf(dataEdit).c_str()));
    }
    return true;
}

void cNameWF::OnFilled(cWindow* window)
{
    nameEdit = Find<cCtrl>(window, "name");
}

void cNameWF::OnShown(cWindow* window)
{
    if (cBaseWidget* scene = FocusedScene(); scene && nameEdit)
        nameEdit->SetText(scene->levelName, 0);
    window->SetFocusControl(nameEdit);
}

// The level name becomes part of file and texture names: only a name that passes the
// level-name check is taken.
bool cNameWF::Apply()
{
    const std::string typed = TextOf(nameEdit);
    // Returning false makes OnEvent keep the window open, so the typed text can be corrected.
    if (!IsValidLevelName(typed)) {
        kiln::LogMessage("cNameWF", kiln::LOG_WARNING,
                         "Level name '%s' refused: use letters, digits, '_' and '-' only", typed);
        return false;
    }
    FocusedScene()->SetLevelName(typed);
    return true;
}

// The caller owns the result, and each call makes a new object with its own control pointers.
std::unique_ptr<kiln::cWindowFunction> MakeEditorWindowFunction(const std::string& window)
{
    if (window == "freeze")
        return std::make_unique<cFreezeWF>();
    if (window == "object")
        return std::make_unique<cObjectWF>();
    if (window == "name")
        return std::make_unique<cNameWF>();
    return nullptr;
}
