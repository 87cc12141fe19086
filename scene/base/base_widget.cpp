/*
 * Runs one game scene: it owns the scene's objects in ordered layers and moves the scene through
 * loading, play and editor modes. FixedUpdate ticks the current mode and then takes removed
 * objects out of their layers, Update handles per-frame motion, and Render draws the borders, the
 * mode's picture, the GUI and the weather stars in that order. Input is routed by mode, and
 * SetMode sends a leave message to the old mode and an enter message to the new one. Removal has
 * two stages: RemoveObject lists an object and FlushRemovals unlinks it, while the memory is freed
 * in DeleteAllObjects. Position within a layer is draw order, so code that edits the lists must
 * preserve it.
 */
#include "scene/base/base_widget.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/gui/gui.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/window.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "framework/game/middle.h"
#include "scene/base/game_link.h"
#include "scene/base/scene_draw.h"
#include "scene/base/scene_gui.h"
#include "scene/effects/floating_texts.h"
#include "scene/effects/weather.h"
#include "scene/objects/object.h"

using kiln::RenderBatch;
using kiln::vec2;

namespace
{

// Key code that InputPlay compares with the key-down parameter to enter the editor.
constexpr int kTabKey = 9;
// Event sent to the loading window when loading mode is left.
constexpr int kCloseRequest = 11;
// Length in seconds of one fixed step, as used for the floating texts and the letterbox bars.
constexpr float kStep = 1.0f / 30.0f;

// Removes the first occurrence and keeps the order of the rest, because that order is the draw
// order. An object that is not in the list is ignored.
void Erase(ObjectList& list, cObject* object)
{
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end())
        list.erase(it);
}

// The game object's weather, which every scene steps, draws and clears; none without a game
// object or when the executable built none.
Weather* SharedWeather()
{
    return g_Middle ? g_Middle->weather.get() : nullptr;
}

kiln::Matrix4 Identity()
{
    kiln::Matrix4 m;
    m.SetScale(1.0f, 1.0f, 1.0f);
    return m;
}

// Star bursts shine over the windows' controls: drawn after the GUI, additively, in
// virtual-screen coordinates. The blending, alpha test and viewport the GUI left are put
// back, so the next frame's first quads (the loading screen's black, the editor's grey) are
// not drawn additively.
void DrawWeatherStars()
{
    Weather* weather = SharedWeather();
    if (!kiln::g_Render || !weather || weather->stars.drawCount == 0)
        return;
    kiln::cRender& r = *kiln::g_Render;
    // Begin2D and SetSceneBlend below may change these states, so they are copied before either
    // call.
    const bool blendOn = r.blendOn, testOn = r.alphaTestOn;
    const int source = r.blendSource, destination = r.blendDestination, function = r.alphaFunction;
    const float reference = r.alphaReference;
    const kiln::IntRect viewport = r.viewport;
    r.Begin2D(kVirtualWidth, kVirtualHeight, true);
    SetSceneBlend(2, 0.0f);
    weather->Draw(-1, Identity());
    // A state that was off is put back by passing zero instead of the saved function, which could
    // otherwise switch it on again.
    r.SetBlend(blendOn ? source : 0, blendOn ? destination : 0);
    r.SetAlphaTest(testOn ? function : 0, reference);
    r.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

} // namespace

cBaseWidget::cBaseWidget(const std::string& widgetName) : kiln::cWidget(widgetName)
{
    // The lowest layer uses scene blend mode 0 and the others mode 1. RenderPlay passes these
    // values to SetSceneBlend layer by layer.
    for (int i = 0; i < kLayerCount; ++i)
        layerBlendModes[i] = i == 0 ? 0 : 1;
    viewMatrix.SetScale(1.0f, 1.0f, 1.0f);
}

cBaseWidget::~cBaseWidget()
{
    DeleteAllObjects();
    // A label handle points back to its entry in this list, so the pointer is cleared before the
    // entries are destroyed with the widget.
    for (SceneLabel& label : labels)
        if (label.handle)
            label.handle->label = nullptr;
}

// Every object once, whether it is in a layer, listed for removal, or both.
void cBaseWidget::DeleteAllObjects()
{
    // Seeding the set with the removal list keeps an object that is both listed and still in a
    // layer from being added again, which would delete it twice.
    std::unordered_set<cObject*> listed(removalList.begin(), removalList.end());
    for (ObjectList& list : layers) {
        for (cObject* object : list)
            if (listed.insert(object).second)
                removalList.push_back(object);
        list.clear();
    }
    ObjectList doomed;
    // The objects are deleted from a local list, so a destructor that reaches back into the scene
    // finds the layers and removal list already empty and cannot disturb the loop.
    doomed.swap(removalList);
    hoveredObject = nullptr;
    for (cObject* object : doomed)
        delete object;
}

// Counts objects in layers. Those already unlinked by FlushRemovals are left out even though they
// are still allocated.
size_t cBaseWidget::ObjectCount() const
{
    size_t count = 0;
    for (const ObjectList& list : layers)
        count += list.size();
    return count;
}

void cBaseWidget::Render()
{
    RenderBatch* batch = GetSpriteBatch();
    SceneDrawWidescreenBorders(batch);
    if (kiln::g_Render)
        kiln::g_Render->Begin2D(kVirtualWidth, kVirtualHeight, true);
    if (mode == SCENE_LOADING)
        RenderLoading(batch);
    else if (mode == SCENE_PLAY)
        RenderPlay(batch);
    else if (mode == SCENE_EDITOR)
        RenderEditor(batch);
    // The GUI is drawn over the full area, so the viewport and vertex format are set again after
    // the scene's own drawing.
    if (kiln::g_Render) {
        kiln::g_Render->SetVertexFormat(kiln::kBatchVertexFormat);
        const kiln::IntRect& area = kiln::g_Render->fullArea;
        kiln::g_Render->SetViewport(area.x, area.y, area.width, area.height);
    }
    if (kiln::cGUI* gui = SceneGui())
        gui->Render();
    DrawWeatherStars();
}

// The mode is tested once per step, so when TickLoading switches to play, the first TickPlay comes
// with the next step. Removals are flushed last, after the tick's walk over the layers has ended.
void cBaseWidget::FixedUpdate()
{
    if (mode == SCENE_LOADING)
        TickLoading();
    else if (mode == SCENE_PLAY)
        TickPlay();
    else if (mode == SCENE_EDITOR)
        TickEditor();
    FlushRemovals();
}

// Removed objects stay allocated, in no layer, until the scene clears itself; an object
// that refuses the removed state is asked again at the next step.
void cBaseWidget::FlushRemovals()
{
    // The size is read again on each pass, so an object listed while another changes state is
    // handled in the same flush.
    for (size_t i = 0; i < removalList.size(); ++i) {
        cObject* object = removalList[i];
        if (object->GetState() == STATE_REMOVED)
            continue;
        for (ObjectList& list : layers)
            Erase(list, object);
        // Layer -1 marks the object as being in no layer: InLayers then rejects it, and
        // SetObjectLayer would add it without looking for an old place.
        object->layer = -1;
        object->SetState(STATE_REMOVED);
    }
}

// An object may change its own or another's layer or place while it is visited. Objects
// are marked when stepped, so none is stepped twice; after a change around the visited
// object the layer is looked at again from its front. Objects appended behind the walk are
// visited in the same walk; an object that was in a layer when the walk began and was
// moved into a layer already walked is visited at the end.
void cBaseWidget::WalkObjects(const std::function<void(cObject*)>& visit)
{
    // A new pass number makes the marks of earlier walks stale without a loop to reset them.
    ++walkPass_;
    for (ObjectList& list : layers)
        for (cObject* object : list)
            object->walkListed = walkPass_;
    for (ObjectList& list : layers)
        WalkLayer(list, false, visit);
    // This second round catches objects moved into a layer already walked. Objects created during
    // the walk carry no listed mark and are skipped here.
    for (ObjectList& list : layers)
        WalkLayer(list, true, visit);
}

void cBaseWidget::WalkLayer(ObjectList& list, bool listedOnly, const std::function<void(cObject*)>& visit)
{
    const uint32_t pass = walkPass_;
    size_t i = 0;
    while (i < list.size()) {
        cObject* object = list[i];
        if (object->walkStepped == pass || (listedOnly && object->walkListed != pass)) {
            ++i;
            continue;
        }
        object->walkStepped = pass;
        visit(object);
        // If the object is still at index i, the walk goes on; otherwise it restarts at 0 and
        // skips marked objects. With A, B, C and B removing A during its visit, index 1 now holds
        // C, so the walk restarts, skips B and visits C.
        i = i < list.size() && list[i] == object ? i + 1 : 0;
    }
}

// Objects and camera move in play and editor modes, but the shared weather advances in every mode,
// loading included.
void cBaseWidget::Update(float dt)
{
    if (mode == SCENE_PLAY || mode == SCENE_EDITOR) {
        EaseCamera(dt);
        WalkObjects([dt](cObject* object) { object->Update(dt); });
    }
    if (Weather* weather = SharedWeather())
        weather->Update(dt);
}

// Tells whether something can change between fixed steps. It must cover what Update moves:
// weather, the camera glide and the objects' own per-frame animation.
bool cBaseWidget::AnimatesPerFrame() const
{
    if (Weather* weather = SharedWeather(); weather && weather->Moving())
        return true;
    if (mode != SCENE_PLAY && mode != SCENE_EDITOR)
        return false;
    // The camera's glide, as EaseCamera steps it.
    if (std::fabs(zoomTarget - zoom) > 0.0001f || panVelocity.x != 0.0f || panVelocity.y != 0.0f)
        return true;
    for (const ObjectList& list : layers)
        for (const cObject* object : list)
            if (object->AnimatesPerFrame())
                return true;
    return false;
}

void cBaseWidget::OnFocus()
{
    SetMode(SCENE_LOADING);
}

void cBaseWidget::OnUnfocus()
{
    // The mode is left before Clear, so the leave handler still finds the scene's objects alive.
    SetMode(SCENE_NONE);
    Clear();
    if (kiln::cGUI* gui = SceneGui(); gui && gui->FindWindow("level_achieve"))
        gui->CloseWindow("level_achieve");
}

int cBaseWidget::OnInput(int kind, MsgParam param)
{
    switch (mode) {
    case SCENE_LOADING:
        return InputLoading(kind, param);
    case SCENE_PLAY:
        return InputPlay(kind, param);
    case SCENE_EDITOR:
        return InputEditor(kind, param);
    default:
        return 0;
    }
}

// Returns the current mode if nothing changes, the leave handler's nonzero result if it refuses,
// and otherwise the enter handler's result. A nonzero return is therefore not proof of a switch.
int cBaseWidget::SetMode(int newMode)
{
    if (newMode == mode)
        return mode;
    ModeChange change{mode, newMode};
    // OnInput dispatches on the mode field, so this message must go out before the field changes.
    // From loading to play, InputLoading gets the leave message and InputPlay the enter message.
    if (const int veto = OnInput(WIDMSG_MODE_LEAVE, ToParam(&change)); veto != 0)
        return veto;
    mode = newMode;
    return OnInput(WIDMSG_MODE_ENTER, ToParam(&change));
}

// The object joins the layer named by its own layer field. With a layer out of range it receives
// an id but is put in no list. An id of 0 asks for the next free-running number.
void cBaseWidget::AddObject(cObject* object, int id)
{
    if (!object)
        return;
    if (object->layer >= 0 && object->layer < kLayerCount)
        layers[object->layer].push_back(object);
    object->id = id != 0 ? id : TakeNextId();
}

// A counter read from a damaged level may stand at the largest id: it wraps, never overflows.
int32_t cBaseWidget::TakeNextId()
{
    nextObjectId = static_cast<int32_t>(static_cast<uint32_t>(nextObjectId) + 1u);
    return nextObjectId;
}

// Puts the object on the removal list once, however often it is called. The layers stay untouched
// until FlushRemovals, so this can be called while objects are being walked.
void cBaseWidget::RemoveObject(cObject* object)
{
    if (object && std::find(removalList.begin(), removalList.end(), object) == removalList.end())
        removalList.push_back(object);
}

void cBaseWidget::Clear()
{
    DeleteAllObjects();
    editorSelection.clear();
    if (Weather* weather = SharedWeather())
        weather->Clear();
    if (floatingTexts)
        floatingTexts->entries.clear();
    for (SceneLabel& label : labels)
        if (label.handle)
            label.handle->label = nullptr;
    labels.clear();
    // Textures whose names begin with "loading" keep their wanted state, since the loading screen
    // needs them while the next scene's textures are applied. The rfind call with position 0 is a
    // prefix test.
    for (auto& [textureName, texture] : kiln::Textures())
        if (texture && textureName.rfind("loading", 0) != 0)
            texture->SetWanted(false);
    sceneColor = 0xFFFFFFFFu;
    // TakeNextId increments before it returns, so the first automatic id after a clear is 1.
    nextObjectId = 0;
}

// Checks the list as well as the layer field, because an object can carry a valid layer number
// without having been added to the scene.
bool cBaseWidget::InLayers(const cObject* object) const
{
    return object->layer >= 0 && object->layer < kLayerCount &&
           std::find(layers[object->layer].begin(), layers[object->layer].end(), object) !=
               layers[object->layer].end();
}

// Clamps the layer into range and returns the one used; a request for -5 gives 0. An object whose
// field already names that layer keeps its place, and one that moves goes to the end of the new
// list, above the objects there.
int cBaseWidget::SetObjectLayer(cObject* object, int layer)
{
    const int clamped = std::clamp(layer, 0, kLayerCount - 1);
    if (clamped == object->layer)
        return clamped;
    if (object->layer >= 0 && object->layer < kLayerCount)
        Erase(layers[object->layer], object);
    layers[clamped].push_back(object);
    object->layer = clamped;
    return clamped;
}

// The end of the list is drawn last, so moving the object there puts it above the others in its
// layer.
void cBaseWidget::BringToFront(cObject* object)
{
    if (!InLayers(object))
        return;
    Erase(layers[object->layer], object);
    layers[object->layer].push_back(object);
}

// Index 0 is drawn first, so the object ends up beneath the others in its layer.
void cBaseWidget::SendToBack(cObject* object)
{
    if (!InLayers(object))
        return;
    ObjectList& list = layers[object->layer];
    Erase(list, object);
    list.insert(list.begin(), object);
}

// Shared search loop of the FindObjects methods. A negative layer searches all layers from the
// lowest up, and one past the last finds nothing. The output is emptied first in either case, and
// the callback decides what to append, so results come in draw order.
template <class Match> int cBaseWidget::Collect(ObjectList& out, int layer, Match match)
{
    out.clear();
    if (layer >= kLayerCount)
        return 0;
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? kLayerCount - 1 : layer;
    for (int l = first; l <= last; ++l)
        for (cObject* object : layers[l])
            match(object);
    return static_cast<int>(out.size());
}

// The type list ends at the first 0, and a null list finds nothing. An object that answers to two
// of the listed types is appended once for each.
int cBaseWidget::FindObjectsByTypes(ObjectList& out, const int* types, int layer)
{
    return Collect(out, layer, [&](cObject* object) {
        for (const int* t = types; t && *t != 0; ++t)
            if (object->IsObjectType(*t))
                out.push_back(object);
    });
}

int cBaseWidget::FindObjectsByType(ObjectList& out, int type, int layer)
{
    return Collect(out, layer, [&](cObject* object) {
        if (object->IsObjectType(type))
            out.push_back(object);
    });
}

int cBaseWidget::FindObjectsByName(ObjectList& out, const std::string& objectName, int layer)
{
    return Collect(out, layer, [&](cObject* object) {
        if (object->GetName() == objectName)
            out.push_back(object);
    });
}

int cBaseWidget::FindObjectsByTypeName(ObjectList& out, const std::string& typeName, int layer)
{
    return Collect(out, layer, [&](cObject* object) {
        if (object->GetType() == typeName)
            out.push_back(object);
    });
}

// Searches from the lowest layer up and returns the first match, so if two objects share an id,
// the one drawn earlier wins. Layer numbers work as in Collect.
cObject* cBaseWidget::FindObjectById(int objectId, int layer)
{
    if (layer >= kLayerCount)
        return nullptr;
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? kLayerCount - 1 : layer;
    for (int l = first; l <= last; ++l)
        for (cObject* object : layers[l])
            if (object->id == objectId)
                return object;
    return nullptr;
}

RenderBatch* cBaseWidget::GetSpriteBatch()
{
    return SceneBatch();
}

// Marks the sprite's texture as wanted, so that a loading pass can apply it. Textures without a
// file path are passed over.
void cBaseWidget::RequestSprite(const std::string& spriteName)
{
    const SpriteInfoEx info = SceneSpriteLookup(spriteName);
    if (info.texture && !info.texture->filePath.IsEmpty())
        info.texture->SetWanted(true);
}

void cBaseWidget::AddFloatingText(const std::string& text, const vec2& position)
{
    if (floatingTexts)
        floatingTexts->Add(text, position);
}

// Loading mode: one texture loaded or released per step, then play.
int cBaseWidget::InputLoading(int kind, MsgParam)
{
    if (kind == WIDMSG_MODE_ENTER) {
        if (kiln::cGUI* gui = SceneGui())
            gui->ShowWindow("loading");
        progressControl = FindSceneControl("loading", "progress");
        texturesPassed = 0;
        const kiln::TextureRegistry& registry = kiln::Textures();
        // The position is kept as a name and not as an iterator, so it stays usable if the
        // registry changes between steps. An empty name means that nothing is left.
        nextTextureName = registry.empty() ? std::string() : registry.begin()->first;
    } else if (kind == WIDMSG_MODE_LEAVE) {
        kiln::cGUI* gui = SceneGui();
        if (kiln::cWindow* window = gui ? gui->FindWindow("loading") : nullptr)
            window->SendEvent(kCloseRequest, 0, 0);
    }
    return 0;
}

// Passes over textures whose Apply reports no work and stops after the first that did some. With
// a, b, c where b alone needs work, the first step passes a and b and stores c, the second passes
// c and leaves the name empty, and the third enters play.
void cBaseWidget::TickLoading()
{
    if (nextTextureName.empty()) {
        SetMode(SCENE_PLAY);
        return;
    }
    const kiln::TextureRegistry& registry = kiln::Textures();
    // If the stored name has since been unregistered, lower_bound resumes at the next one in
    // order.
    auto it = registry.lower_bound(nextTextureName);
    nextTextureName.clear();
    while (it != registry.end()) {
        const kiln::TexturePtr& texture = (it++)->second;
        ++texturesPassed;
        if (texture && texture->Apply()) {
            // The iterator has already moved on, so this stores the first texture not yet handled.
            // At the end the name stays empty, and the next step switches to play.
            if (it != registry.end())
                nextTextureName = it->first;
            break;
        }
    }
    // The cast gives null when the loading window has no such progress bar, and loading then goes
    // on without one.
    if (auto* progress = dynamic_cast<kiln::cProgressBarSysCtrl*>(progressControl);
        progress && !registry.empty())
        progress->SetProgress(static_cast<float>(texturesPassed) / static_cast<float>(registry.size()));
}

// With nothing registered there is nothing left to load: 100 %.
void cBaseWidget::RenderLoading(RenderBatch* batch)
{
    if (!batch)
        return;
    batch->Clear();
    batch->AddQuad(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, 0xFF000000u,
                   {0.0f, 0.0f, kVirtualWidth, kVirtualHeight});
    FlushBatch(batch);
    const size_t total = kiln::Textures().size();
    // Integer division rounds down: 2 of 3 textures shows 66.
    const int percent = total == 0 ? 100 : static_cast<int>(texturesPassed * 100u / total);
    SetSceneBlend(1, 0.0f);
    SceneDrawSystemText(kiln::FormatString("%i", percent), 512.0f, 384.0f);
}

// Draws the layers from lowest to highest under the camera transform, then the objects' top parts,
// texts, labels and letterbox bars over all of them. Each batch is flushed before the blend mode
// or transform changes, since its quads must be drawn with the state they were queued under.
void cBaseWidget::RenderPlay(RenderBatch* batch)
{
    if (kiln::g_Render)
        kiln::g_Render->SetTransform(kiln::TRANSFORM_WORLD, viewMatrix);
    for (int l = 0; l < kLayerCount; ++l) {
        SetSceneBlend(layerBlendModes[l], 0.0f);
        if (!layers[l].empty() && batch) {
            batch->Clear();
            // Walks by index and reads the size each time, so a Draw that appends to the layer
            // does not invalidate the loop.
            for (size_t i = 0; i < layers[l].size(); ++i)
                layers[l][i]->Draw();
            FlushBatch(batch);
        }
        // The layer's quads are flushed by now, so the extra drawing and the weather of this layer
        // land above its objects and below the next layer.
        DrawLayerExtra(batch, l);
        if (Weather* weather = SharedWeather())
            weather->Draw(l, viewMatrix);
        SetSceneBlend(0, 0.0f);
    }
    if (kiln::g_Render)
        kiln::g_Render->SetTransform(kiln::TRANSFORM_WORLD, Identity());
    SetSceneBlend(1, 0.0f);
    if (batch) {
        batch->Clear();
        for (ObjectList& list : layers)
            for (size_t i = 0; i < list.size(); ++i)
                list[i]->DrawTop();
        DrawSceneExtra(batch);
        FlushBatch(batch);
    }
    if (floatingTexts)
        floatingTexts->Draw(viewMatrix);
    for (SceneLabel& label : labels)
        DrawLabel(label);
    if (letterboxHeight > 0.0f && batch) {
        const kiln::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        batch->AddQuad(nullptr, uv, 0xFF000000u, {0.0f, 0.0f, kVirtualWidth, letterboxHeight});
        // The negative height makes this bar grow upwards from the screen's far edge, mirroring
        // the first bar.
        batch->AddQuad(nullptr, uv, 0xFF000000u, {0.0f, kVirtualHeight, kVirtualWidth, -letterboxHeight});
        FlushBatch(batch);
    }
}

void cBaseWidget::DrawLayerExtra(RenderBatch*, int) {}

void cBaseWidget::DrawSceneExtra(RenderBatch*) {}

void cBaseWidget::TickPlay()
{
    vec2 cursor;
    GetCursorWorldPos(cursor);
    cObject* candidate = nullptr;
    int part = 0;
    // Each object is ticked before its hit test, so the test sees this step's state. A later hit
    // replaces an earlier one, which matches the draw order: the object drawn on top gets the
    // cursor.
    WalkObjects([&](cObject* object) {
        object->Tick();
        // While FadeIn's flag is set no hit is tested, so the candidate stays null and UpdateHover
        // makes the hovered object receive its leave message.
        if (inputFlags & 2)
            return;
        if (const int hit = object->HitTest(cursor); hit != 0) {
            candidate = object;
            part = hit;
        }
    });
    if (floatingTexts)
        floatingTexts->Update(kStep);
    // Hover and queued messages are handled after the walk, so their handlers do not run in the
    // middle of it.
    UpdateHover(candidate, part);
    FadeLabels();
    StepLetterbox();
    DeliverMessages();
    UpdateCursor();
}

// On a change of object the old one gets leave before the new one gets enter and then over. Moving
// to another part of the same object sends over alone, and no change sends nothing. The part
// number is stored before the new object is told, so its handler can read it.
void cBaseWidget::UpdateHover(cObject* candidate, int part)
{
    if (candidate != hoveredObject) {
        if (hoveredObject)
            hoveredObject->OnMessage(OBJMSG_CURSOR_LEAVE, 0);
        hoveredObject = candidate;
        hoveredPart = part;
        if (candidate) {
            candidate->OnMessage(OBJMSG_CURSOR_ENTER, 0);
            candidate->OnMessage(OBJMSG_CURSOR_OVER, 0);
        }
    } else if (candidate && part != hoveredPart) {
        hoveredPart = part;
        candidate->OnMessage(OBJMSG_CURSOR_OVER, 0);
    }
}

// Moves the bars by 200 units a second at speed 1, or about 6.7 units a step. They reach the limit
// of 96 on the 15th step, where the height is clamped and the speed set to zero, and further steps
// return at once.
void cBaseWidget::StepLetterbox()
{
    if (letterboxSpeed == 0.0f)
        return;
    letterboxHeight += letterboxSpeed * kStep * 200.0f;
    if (letterboxHeight >= 96.0f) {
        letterboxHeight = 96.0f;
        letterboxSpeed = 0.0f;
    } else if (letterboxHeight <= 0.0f) {
        letterboxHeight = 0.0f;
        letterboxSpeed = 0.0f;
    }
}

// Messages queued while the queue is delivered go out in the same pass.
void cBaseWidget::DeliverMessages()
{
    for (size_t i = 0; i < messageQueue.size(); ++i) {
        // Copied because a handler may queue another message, and the growing vector would leave a
        // reference dangling.
        const SceneMessage message = messageQueue[i];
        InputPlay(message.code, message.param);
    }
    messageQueue.clear();
}

// Near a screen edge the camera gets a fixed pan velocity towards it. Elsewhere the velocity is
// left as it is, and Update's camera easing carries on from there.
void cBaseWidget::UpdateCursor()
{
    vec2 cursor;
    GetCursorVirtualPos(cursor);
    if (cursor.x < marginLeft)
        panVelocity.x = -1000.0f;
    else if (cursor.x > kVirtualWidth - marginRight)
        panVelocity.x = 1000.0f;
    if (cursor.y < marginBottom)
        panVelocity.y = -1000.0f;
    else if (cursor.y > kVirtualHeight - marginTop)
        panVelocity.y = 1000.0f;
}

int cBaseWidget::InputPlay(int kind, MsgParam param)
{
    switch (kind) {
    case kiln::WI_KEY_DOWN:
        if (param == kTabKey && SceneEditorSwitch())
            SetMode(SCENE_EDITOR);
        return 0;
    case kiln::WI_MOUSE_DOWN:
        // Parameter 0 is the button that clicks and drags; flag 4 stays set while it is held.
        if (param == 0)
            inputFlags |= 4;
        if (inputFlags & 4) {
            pressPosition = SceneCursorPos();
            dragDistance = 0.0f;
        }
        return 0;
    case kiln::WI_MOUSE_MOVE:
        if (inputFlags & 4) {
            const vec2 now = SceneCursorPos();
            // Adds up the length of the path, not the distance from the press point. Going 3 units
            // right and 3 back gives 6, which is past the click limit of 5.
            dragDistance += (now - pressPosition).Length();
            pressPosition = now;
        }
        return 0;
    case kiln::WI_MOUSE_UP:
        if (param == 0) {
            // A release counts as a click if the press was seen in this mode, the cursor travelled
            // less than 5 units and an object is hovered. It is sent as a message that comes back
            // to OnObjectClick.
            if (hoveredObject && (inputFlags & 4) && dragDistance < 5.0f)
                OnInput(WIDMSG_OBJECT_CLICK, ToParam(hoveredObject));
            inputFlags &= ~4;
        }
        return 0;
    case WIDMSG_MODE_LEAVE:
        return OnLeavePlay();
    case WIDMSG_MODE_ENTER:
        return OnEnterPlay();
    case WIDMSG_OBJECT_CLICK:
        return OnObjectClick(FromParam<cObject>(param));
    default:
        return 0;
    }
}

// Drops a held button, the FadeIn flags and the old hover without sending a leave message.
// Returning 0 reports success to SetMode.
int cBaseWidget::OnEnterPlay()
{
    inputFlags = 0;
    hoveredObject = nullptr;
    return 0;
}

// The message waits for DeliverMessages in a play step, so the caller's own work finishes before
// it is handled.
void cBaseWidget::QueueMessage(int code, MsgParam param)
{
    messageQueue.push_back({code, param});
}

int cBaseWidget::OnObjectClick(cObject*)
{
    return 0;
}

// Brings the letterbox bars in. Flag 2, part of the 3 set here, stops TickPlay's hit tests, so
// objects cannot be hovered or clicked meanwhile.
void cBaseWidget::FadeIn()
{
    inputFlags |= 3;
    letterboxSpeed = 1.0f;
}

// Clears the flags at once, so hovering works again from the next tick while the bars are still
// sliding out.
void cBaseWidget::FadeOut()
{
    inputFlags &= ~3;
    letterboxSpeed = -1.0f;
}
