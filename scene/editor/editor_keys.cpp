// The editor's keys: delete, nudge, rotate, mirror, re-layer, copy and paste, link nodes,
// open its windows and save.
#include <numbers>

#include "engine/fs/byte_stream.h"
#include "engine/gui/gui.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/base/scene_gui.h"
#include "scene/editor/editor_command.h"
#include "scene/editor/editor_link.h"
#include "scene/objects/object.h"

using kiln::vec2;

namespace
{

// Turns in radians: 90 degrees with Ctrl held, 15 without.
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;
constexpr float kStepTurn = std::numbers::pi_v<float> / 12.0f;
const vec2 kPasteStep{10.0f, 10.0f};

// What a key does to every selected object after its own action.
struct KeyEffect {
    vec2 move;
    float rotation = 0.0f;
    bool mirror = false;
    // -1 means no change, since 0 is a layer the 0 key can ask for.
    int layer = -1;
};

// (+,+) -> (-,+) -> (-,-) -> (+,-) -> (+,+).
vec2 MirrorStep(const vec2& s)
{
    // Equal signs flip x and different signs flip y, so four presses come back to the start. Only
    // signs change; the size of the scale is kept.
    const bool xNegative = s.x < 0.0f;
    const bool yNegative = s.y < 0.0f;
    if (xNegative == yNegative)
        return vec2(-s.x, s.y);
    return vec2(s.x, -s.y);
}

// Writes each object as its type number followed by its own saved record, the layout Paste reads
// back. Resetting the offset puts the first paste 10 units right of and above the originals.
void Copy(cBaseWidget& scene)
{
    scene.clipboard.Clear();
    for (auto it = scene.editorSelection.rbegin(); it != scene.editorSelection.rend(); ++it) {
        scene.clipboard.WriteInt((*it)->GetObjectType());
        (*it)->Save(scene.clipboard);
    }
    scene.pasteOffset = kPasteStep;
}

void ShowNotice(cBaseWidget& scene, const std::string& text)
{
    scene.editorNotice = text;
    scene.editorNoticeTime = kEditorNoticeSeconds;
}

// Records are read until the clipboard ends; a type the factory does not make ends the
// paste, as in a level, since the rest of its record would otherwise be read as types.
void Paste(cBaseWidget& scene, int version)
{
    // Rewinding lets the same clipboard be pasted repeatedly. The old selection is dropped so that
    // the pasted objects become the new one, ready to be moved.
    RewindLevelStream(scene.clipboard);
    scene.editorSelection.clear();
    kiln::ByteStream& in = scene.clipboard;
    while (in.ReadPosition() < in.Size()) {
        const int type = in.ReadInt();
        cObject* object = scene.CreateObject(type, 0);
        if (!object) {
            kiln::LogMessage("cBaseWidget::LoadLevel", kiln::LOG_WARNING, "Invalid object type: %i", type);
            ShowNotice(scene, kiln::FormatString("Invalid object type: %i", type));
            break;
        }
        // Load has to consume exactly what Save wrote, because the next type number is read from
        // where it stops.
        object->Load(in, version);
        object->Move(scene.pasteOffset);
        scene.editorSelection.push_back(object);
    }
    // The offset grows with each paste, so a second one lands at 20, 20 and does not cover the
    // first.
    scene.pasteOffset = scene.pasteOffset + kPasteStep;
}

// A single selected object loses its attachments. With more, the first one that is not a node
// becomes the target: its old attachments are cleared and the selected nodes are attached to it.
// Further objects that are not nodes are passed over, and without a target nothing changes.
void LinkNodes(ObjectList& selection)
{
    if (selection.size() == 1) {
        selection[0]->DetachAll();
        return;
    }
    cObject* target = nullptr;
    for (cObject* object : selection)
        if (!object->IsObjectType(OBJTYPE_NODE)) {
            target = object;
            break;
        }
    if (!target)
        return;
    target->DetachAll();
    for (cObject* object : selection)
        if (object->IsObjectType(OBJTYPE_NODE))
            target->AttachObject(object);
}

void ToggleWindow(const std::string& name)
{
    kiln::cGUI* gui = SceneGui();
    if (!gui)
        return;
    if (gui->IsWindowVisible(name))
        gui->CloseWindow(name);
    else
        gui->ShowWindow(name);
}

void ShowWindow(const std::string& name)
{
    if (kiln::cGUI* gui = SceneGui())
        gui->ShowWindow(name);
}

void ApplyEffect(cBaseWidget& scene, const KeyEffect& effect)
{
    for (cObject* object : scene.editorSelection) {
        if (effect.move.x + effect.move.y != 0.0f)
            object->Move(effect.move);
        if (effect.rotation != 0.0f)
            object->SetAngle(object->GetAngle() + effect.rotation);
        if (effect.mirror)
            object->SetScale(MirrorStep(object->GetScale()));
    }
    if (effect.layer < 0)
        return;
    for (auto it = scene.editorSelection.rbegin(); it != scene.editorSelection.rend(); ++it)
        scene.SetObjectLayer(*it, effect.layer);
}

} // namespace

// Each key either acts at once or fills in effect, which ApplyEffect then applies to the whole
// selection. An effect left at its defaults changes nothing, so keys with an action of their own
// can pass through it too. Letter keys are compared as capitals, and Ctrl also enlarges the nudge
// and the turn.
int cBaseWidget::OnEditorKey(int key)
{
    const bool ctrl = EditorCtrlHeld();
    const float nudge = ctrl ? 10.0f : 1.0f;
    const float turn = ctrl ? kQuarterTurn : kStepTurn;
    KeyEffect effect;
    switch (key) {
    case EK_BACK:
    case EK_DELETE:
        for (cObject* object : editorSelection)
            RemoveObject(object);
        // Emptied before ApplyEffect runs below, which would otherwise walk over removed objects.
        editorSelection.clear();
        break;
    case EK_TAB:
        SetMode(SCENE_PLAY);
        break;
    case EK_LEFT:
        effect.move = vec2(-nudge, 0.0f);
        break;
    case EK_RIGHT:
        effect.move = vec2(nudge, 0.0f);
        break;
    case EK_UP:
        // The level's y axis points up, so the up key adds to y.
        effect.move = vec2(0.0f, nudge);
        break;
    case EK_DOWN:
        effect.move = vec2(0.0f, -nudge);
        break;
    case 'C':
        if (ctrl)
            Copy(*this);
        break;
    case 'D':
        OnEditorCommand(0, "_info", 0);
        break;
    case 'F':
        OnEditorCommand(0, "_freeze", 1);
        break;
    case 'H':
        ToggleWindow("editor");
        break;
    case 'L':
        ShowWindow("name");
        break;
    case 'M':
        effect.mirror = true;
        break;
    case 'N':
        LinkNodes(editorSelection);
        break;
    case 'O':
        ShowWindow("object");
        break;
    case 'S':
        if (ctrl)
            RunEditorSave(2);
        break;
    case 'V':
        if (ctrl)
            Paste(*this, EditorLevelVersion());
        break;
    case EK_PLUS:
        // Raising goes from last to first and lowering from first to last, so the first selected
        // object is the last to be raised and the first to be lowered.
        for (auto it = editorSelection.rbegin(); it != editorSelection.rend(); ++it)
            BringToFront(*it);
        break;
    case EK_MINUS:
        for (cObject* object : editorSelection)
            SendToBack(object);
        break;
    case EK_COMMA:
        effect.rotation = -turn;
        break;
    case EK_PERIOD:
        effect.rotation = turn;
        break;
    default:
        // The digit is the layer itself: key 0x33 gives layer 3.
        if (key >= EK_0 && key <= EK_9)
            effect.layer = key - EK_0;
        break;
    }
    ApplyEffect(*this, effect);
    return 0;
}
