// Editor mode of every scene: entering and leaving it, its fixed step, its input routing
// and the base of its command handler.
#include <string>

#include "engine/app/widget.h"
#include "engine/app/winmain.h"
#include "engine/gui/gui.h"
#include "engine/log/log.h"
#include "scene/base/base_widget.h"
#include "scene/base/game_link.h"
#include "scene/base/scene_gui.h"
#include "scene/editor/editor_command.h"
#include "scene/editor/editor_link.h"
#include "scene/editor/editor_palette.h"
#include "scene/objects/object.h"

using kiln::vec2;

namespace
{

// Seconds one TickEditor call takes off the notice timer: a 2-second notice would last about 60
// calls.
constexpr float kStep = 1.0f / 30.0f;
constexpr float kEdgeSpeed = 1000.0f;

} // namespace

// Routes input and mode messages to the handlers and returns their answer, or 0 for a kind not
// listed.
int cBaseWidget::InputEditor(int kind, MsgParam param)
{
    switch (kind) {
    case kiln::WI_KEY_DOWN:
        return OnEditorKey(static_cast<int>(param));
    case kiln::WI_MOUSE_DOWN:
        // A press of any button stops the motion that a screen edge or an earlier drag left in
        // panVelocity.
        panVelocity = vec2();
        return OnEditorMouseDown(static_cast<int>(param));
    case kiln::WI_MOUSE_UP:
        return OnEditorMouseUp(static_cast<int>(param));
    case kiln::WI_MOUSE_MOVE:
        return OnEditorMouseMove(param);
    case WIDMSG_MODE_ENTER:
        // Assigned, not or-ed, so a drag or band left from an earlier editor session is dropped
        // too.
        editorFlags = EF_INFO;
        placeType = 0;
        placeTypeString.clear();
        hoveredObject = nullptr;
        editorPanHeld = false;
        EditorEnsureFont(kEditorFont);
        if (kiln::cGUI* gui = SceneGui())
            gui->ShowWindow("editor");
        // Must follow the assignment of editorFlags, since the info button takes its selected
        // state from them.
        FillEditorToolbar();
        PostEditorCommand(0, "second", 0);
        return 0;
    case WIDMSG_MODE_LEAVE:
        EditorHideScreenWindows();
        return 0;
    case WIDMSG_EDITOR_COMMAND: {
        const auto* command = FromParam<EditorCommand>(param);
        if (!command)
            return 0;
        // Saves are caught here so that their level writes are checked afterwards. The type must
        // be 0: with another type the string names something to place, not a command.
        if (command->type == 0 && command->command == "_save")
            return RunEditorSave(command->index);
        return OnEditorCommand(command->type, command->command, command->index);
    }
    default:
        return 0;
    }
}

void cBaseWidget::PostEditorCommand(int type, const std::string& command, int index)
{
    // The record lives on this stack frame. That works because InputEditor handles it before
    // returning; a handler must not keep the pointer.
    EditorCommand record{type, command, index};
    InputEditor(WIDMSG_EDITOR_COMMAND, ToParam(&record));
}

// A save is the scene's own "_save" command, judged by the level writes it made.
int cBaseWidget::RunEditorSave(int index)
{
    // Has to come before the command, or an earlier save's failure would be reported again.
    EditorBeginLevelWrite();
    const int answer = OnEditorCommand(0, "_save", index);
    std::string file;
    if (EditorLevelWriteFailed(&file)) {
        kiln::LogMessage("cBaseWidget", kiln::LOG_ERROR, "Save failed: %s", file);
        editorNotice = "Save failed: " + file;
        editorNoticeTime = kEditorNoticeSeconds;
    }
    return answer;
}

// The scenes' "_save" ends with this in place of a plain click: the click confirms a save
// whose writes all succeeded, a failed one is reported by RunEditorSave instead.
void cBaseWidget::EndEditorSave()
{
    if (!EditorLevelWriteFailed(nullptr))
        EditorClick();
}

bool cBaseWidget::EditorCtrlHeld()
{
    return kiln::IsLeftCtrlDown();
}

void cBaseWidget::TickEditor()
{
    // The axes are tested separately, so a cursor in a corner, say at (1, 1), pans diagonally.
    if (EditorHasGame()) {
        const vec2 c = SceneCursorPos();
        if (c.x < 2.0f)
            panVelocity.x = -kEdgeSpeed;
        else if (c.x > kVirtualWidth - 2.0f)
            panVelocity.x = kEdgeSpeed;
        if (c.y < 2.0f)
            panVelocity.y = -kEdgeSpeed;
        else if (c.y > kVirtualHeight - 2.0f)
            panVelocity.y = kEdgeSpeed;
    }
    RefreshPalettes();
    vec2 cursor;
    GetCursorWorldPos(cursor);
    // Cleared first, so nothing stays hovered once the cursor has left it. The walk then
    // overwrites it at each hit, and the last object visited under the cursor wins. Each object
    // ticks before its test, so the frame tested is this step's.
    hoveredObject = nullptr;
    WalkObjects([&](cObject* object) {
        object->Tick();
        if (object->GetFrameRect(-1).Contains(cursor.x, cursor.y))
            hoveredObject = object;
    });
    if (editorNoticeTime > 0.0f) {
        editorNoticeTime -= kStep;
        if (editorNoticeTime <= 0.0f) {
            editorNoticeTime = 0.0f;
            editorNotice.clear();
        }
    }
}

int cBaseWidget::OnEditorCommand(int type, const std::string& command, int index)
{
    EditorClick();
    // A nonzero type arms placing: the next left press creates this type. The page is reset before
    // the button is selected, which leaves one choice marked.
    if (type != 0) {
        placeType = type;
        placeTypeString = command;
        ResetToolbar("second");
        SetEditorButton("second", index, true);
        return 0;
    }
    if (command == "_info") {
        editorFlags ^= EF_INFO;
    } else if (command == "_freeze") {
        // A selection kept across this window could hold objects of layers it freezes or hides,
        // which IsPickable refuses.
        editorSelection.clear();
        if (kiln::cGUI* gui = SceneGui())
            gui->ShowWindow("freeze");
    }
    // Set from the flag after each type 0 command, so the button shows the real state even if the
    // click changed its look.
    SetEditorButton("first", 0, (editorFlags & EF_INFO) != 0);
    return 0;
}
