// The editor's picking and its mouse: placing, toggling, dragging, the rubber band and
// panning with the right button.
#include <algorithm>
#include <cmath>

#include "scene/base/base_widget.h"
#include "scene/base/game_link.h"
#include "scene/editor/editor_command.h"
#include "scene/objects/object.h"

using kiln::Rect;
using kiln::vec2;

namespace
{

constexpr int kRightButton = 2;
// Pan velocity per unit of cursor movement: 4 units between two move events give a speed of 200.
constexpr float kPanFactor = 50.0f;

bool Under(const cObject* object, const vec2& p)
{
    return object->GetFrameRect(-1).Contains(p.x, p.y);
}

// The comparisons are strict, so touching edges don't count: a band from 0 to 10 misses a frame
// starting at 10. A band of zero size inside a frame still hits it. Sizes must not be negative,
// hence Normalise before the test.
bool Overlaps(const Rect& band, const Rect& r)
{
    return band.x + band.w > r.x && band.y < r.y + r.h && band.x < r.x + r.w && band.y + band.h > r.y;
}

// Turns a rectangle dragged left or down into one with positive sizes: x = 10, w = -4 becomes x =
// 6, w = 4.
void Normalise(Rect& r)
{
    if (r.w < 0.0f) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0.0f) {
        r.y += r.h;
        r.h = -r.h;
    }
}

} // namespace

bool cBaseWidget::IsPickable(const cObject* object) const
{
    // The range test must stay first, as it guards the two array reads.
    const int l = object->layer;
    return l >= 0 && l < kLayerCount && !layerFrozen[l] && !layerHidden[l];
}

int cBaseWidget::GetObjectsAtPoint(ObjectList& list, const vec2& point)
{
    list.clear();
    for (const ObjectList& layer : layers)
        for (cObject* object : layer)
            if (IsPickable(object) && Under(object, point))
                list.insert(list.begin(), object);
    return static_cast<int>(list.size());
}

// Keeps the layers' own order, the reverse of what GetObjectsAtPoint gives.
int cBaseWidget::GetObjectsInRect(ObjectList& list, const Rect& rect)
{
    list.clear();
    for (const ObjectList& layer : layers)
        for (cObject* object : layer)
            if (IsPickable(object) && Overlaps(rect, object->GetFrameRect(-1)))
                list.push_back(object);
    return static_cast<int>(list.size());
}

// Flips every pickable object under the point, not just the top one: with two stacked and one
// selected, the selection swaps to the other.
int cBaseWidget::ToggleObjectsAtPoint(ObjectList& list, const vec2& point)
{
    for (const ObjectList& layer : layers)
        for (cObject* object : layer) {
            if (!IsPickable(object) || !Under(object, point))
                continue;
            auto it = std::find(list.begin(), list.end(), object);
            if (it != list.end())
                list.erase(it);
            else
                list.insert(list.begin(), object);
        }
    return static_cast<int>(list.size());
}

bool cBaseWidget::IsPointOnObject(const ObjectList& list, const vec2& point)
{
    return std::any_of(list.begin(), list.end(), [&](const cObject* o) { return Under(o, point); });
}

// The order of the cases decides what a left press means: placing comes first, then Ctrl toggling,
// dragging the present selection, picking a new object, and last the rubber band.
int cBaseWidget::OnEditorMouseDown(int button)
{
    if (button == kRightButton) {
        placeType = 0;
        placeTypeString.clear();
        ResetToolbar("second");
        editorSelection.clear();
        pressPosition = SceneCursorPos();
        dragDistance = 0.0f;
        editorPanHeld = true;
        return 0;
    }
    vec2 w;
    GetCursorWorldPos(w);
    if (placeType != 0) {
        editorSelection.clear();
        // The new object is selected and dragged at once, so it follows the cursor until the
        // button is released. If none is created, the selection stays empty and no drag starts.
        if (cObject* o = CreateObject(placeType, 0)) {
            o->SetType(placeTypeString);
            o->SetPosition(w);
            editorSelection.push_back(o);
            editorFlags |= EF_DRAG;
        }
    } else if (EditorCtrlHeld()) {
        ToggleObjectsAtPoint(editorSelection, w);
    } else if (IsPointOnObject(editorSelection, w)) {
        editorFlags |= EF_DRAG;
    } else if (GetObjectsAtPoint(editorSelection, w) > 0) {
        // Only the topmost hit is kept.
        editorSelection.resize(1);
        editorFlags |= EF_DRAG;
    } else {
        // The failed pick above has already emptied the selection; the band refills it on release.
        bandRect = Rect(w.x, w.y, 0.0f, 0.0f);
        editorFlags |= EF_BAND;
    }
    // Starting point for the first delta in OnEditorMouseMove; without it a drag would begin with
    // a jump.
    lastCursor = w;
    return 0;
}

int cBaseWidget::OnEditorMouseUp(int button)
{
    if (button == kRightButton)
        editorPanHeld = false;
    Normalise(bandRect);
    if (editorFlags & EF_BAND)
        GetObjectsInRect(editorSelection, bandRect);
    // An empty band has no area, so RenderEditor can draw it without asking whether one is active.
    bandRect = Rect(0.0f, 0.0f, 0.0f, 0.0f);
    editorFlags &= ~(EF_BAND | EF_DRAG);
    return 0;
}

int cBaseWidget::OnEditorMouseMove(MsgParam)
{
    // Panning measures screen positions, because world positions shift with the view itself. A
    // cursor going from 100 to 104 gives d.x = -4 and a velocity of -200, moving the view against
    // the hand. pressPosition advances with each event, and dragDistance adds up the path's length
    // rather than the distance from its start.
    if (editorPanHeld) {
        const vec2 c = SceneCursorPos();
        const vec2 d = pressPosition - c;
        panVelocity = d * kPanFactor;
        pressPosition = c;
        dragDistance += d.Length();
        return 0;
    }
    vec2 w;
    GetCursorWorldPos(w);
    const vec2 delta = w - lastCursor;
    if (editorFlags & EF_BAND) {
        // Either size may be negative while the band is dragged; the release puts that right.
        bandRect.w = w.x - bandRect.x;
        bandRect.h = w.y - bandRect.y;
    } else if (editorFlags & EF_DRAG) {
        for (cObject* object : editorSelection)
            object->Move(delta);
    }
    lastCursor = w;
    return 0;
}
