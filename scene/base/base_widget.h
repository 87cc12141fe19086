#pragma once
// The base of every scene: objects in ten ordered layers, made by an object factory when a
// level stream is read, run in loading, play or editor mode, told when the cursor enters,
// leaves or clicks them, looked at through a 2D camera, with framed text labels and a
// queue of deferred scene messages.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/widget.h"
#include "engine/core/geometry.h"
#include "engine/fs/byte_stream.h"
#include "framework/controls/editor_command_target.h"
#include "scene/base/level_services.h"
#include "scene/base/scene_label.h"
#include "scene/base/scene_messages.h"
#include "scene/editor/editor_command.h"

namespace kiln
{
class ByteStream;
class RenderBatch;
class cTexture;
class cCtrl;
} // namespace kiln

class cObject;
class FloatingTexts;

using ObjectList = std::vector<cObject*>;

inline constexpr int kLayerCount = 10;
inline constexpr float kVirtualWidth = 1024.0f;
inline constexpr float kVirtualHeight = 768.0f;

struct SceneMessage {
    int32_t code;
    MsgParam param;
};

class cBaseWidget : public kiln::cWidget, public cEditorCommandTarget
{
  public:
    explicit cBaseWidget(const std::string& name);
    ~cBaseWidget() override;
    cBaseWidget(const cBaseWidget&) = delete;
    cBaseWidget& operator=(const cBaseWidget&) = delete;

    void Render() override;
    void FixedUpdate() override;
    void Update(float dt) override;
    void OnFocus() override;
    void OnUnfocus() override;
    // Application input carries numbers; scene messages carry numbers or record addresses.
    int OnInput(int kind, int value) override { return OnInput(kind, static_cast<MsgParam>(value)); }
    virtual int OnInput(int kind, MsgParam param);

    virtual int SetMode(int mode);
    virtual void SetLevelName(const std::string& levelName);
    virtual void LoadLevel(kiln::ByteStream& stream, int version = 0);
    virtual void SaveLevel(kiln::ByteStream& stream, int version);
    virtual void AfterLoad();
    virtual cObject* CreateObject(int type, int id);
    virtual void AddObject(cObject* object, int id);
    virtual void RemoveObject(cObject* object);
    virtual void Clear();
    virtual int SetObjectLayer(cObject* object, int layer);
    virtual void BringToFront(cObject* object);
    virtual void SendToBack(cObject* object);
    virtual int FindObjectsByTypes(ObjectList& out, const int* types, int layer);
    virtual int FindObjectsByType(ObjectList& out, int type, int layer);
    virtual int FindObjectsByName(ObjectList& out, const std::string& name, int layer);
    virtual int FindObjectsByTypeName(ObjectList& out, const std::string& type, int layer);
    virtual cObject* FindObjectById(int id, int layer);
    virtual kiln::RenderBatch* GetSpriteBatch();
    virtual void SetSceneColor(uint32_t color) { sceneColor = color; }
    virtual uint32_t GetSceneColor() const { return sceneColor; }
    virtual void RequestSprite(const std::string& spriteName);

    // The camera (base_widget_camera.cpp).
    virtual void UpdateCamera();
    virtual void WindowToVirtual(kiln::vec2& out, const kiln::vec2& window);
    virtual void VirtualToWorld(kiln::vec2& out, const kiln::vec2& point);
    virtual void WorldRectToVirtual(kiln::Rect& out, const kiln::Rect& rect);
    virtual void WorldToVirtual(kiln::vec2& out, const kiln::vec2& point);
    virtual void GetCursorWorldPos(kiln::vec2& out);
    virtual void SetLevelSize(float width, float height);
    virtual void SetCameraPos(float x, float y);
    virtual void SetZoom(float zoom);

    // The labels (base_widget_labels.cpp).
    virtual void DrawLabel(SceneLabel& label);
    virtual LabelHandle* AddLabelAt(const std::string& text, const kiln::vec2& point);
    virtual LabelHandle* AddLabel(const std::string& text, const kiln::Rect& anchor);
    virtual void SetLabelText(LabelHandle* handle, const std::string& text);
    virtual void ReleaseLabel(LabelHandle* handle);
    virtual void SetTextTemplate(const std::string& window, const std::string& labelControl,
                                 const std::string& frameControl);

    virtual void AddFloatingText(const std::string& text, const kiln::vec2& position);
    virtual void RenderLoading(kiln::RenderBatch* batch);
    virtual void TickLoading();
    virtual int InputLoading(int kind, MsgParam param);
    virtual void RenderPlay(kiln::RenderBatch* batch);
    virtual void DrawLayerExtra(kiln::RenderBatch* batch, int layer);
    virtual void DrawSceneExtra(kiln::RenderBatch* batch);
    virtual void TickPlay();
    virtual int InputPlay(int kind, MsgParam param);
    virtual int OnEnterPlay();
    virtual int OnLeavePlay() { return 0; }
    virtual void QueueMessage(int code, MsgParam param);
    virtual int OnObjectClick(cObject* object);
    virtual void FadeIn();
    virtual void FadeOut();
    virtual void UpdateCursor();

    // Editor mode (scene/editor).
    virtual void RenderEditor(kiln::RenderBatch* batch);
    virtual void TickEditor();
    virtual int InputEditor(int kind, MsgParam param);
    virtual bool IsEditor() const { return mode == SCENE_EDITOR; }
    // What a palette click delivers; the scene's answer to it is not passed on.
    void PostEditorCommand(int type, const std::string& command, int index) override;
    virtual void ClearToolbar();
    virtual void AddToolbarItem(const std::string& icon, int type, const std::string& typeString, int frame);
    virtual void SetEditorButton(const std::string& listName, int index, bool selected);
    virtual void ResetToolbar(const std::string& listName);
    virtual void FillEditorToolbar();
    virtual int GetObjectsAtPoint(ObjectList& list, const kiln::vec2& point);
    virtual int GetObjectsInRect(ObjectList& list, const kiln::Rect& rect);
    virtual int ToggleObjectsAtPoint(ObjectList& list, const kiln::vec2& point);
    virtual bool IsPointOnObject(const ObjectList& list, const kiln::vec2& point);
    virtual int OnEditorKey(int key);
    virtual int OnEditorMouseDown(int button);
    virtual int OnEditorMouseUp(int button);
    virtual int OnEditorMouseMove(MsgParam value);
    virtual int OnEditorCommand(int type, const std::string& command, int index);

    // The gameplay scene answers with its grid and paths; every other scene with nothing.
    virtual cLevelServices& GetLevelServices() { return noLevel_; }

    const ObjectList& Layer(int layer) const { return layers[layer]; }
    size_t ObjectCount() const;

    int mode = SCENE_NONE;
    std::string levelName;
    // The last LoadLevel stopped at an object it could not make or read, so the stream may
    // be left inside a record.
    bool levelReadStopped = false;
    int32_t nextObjectId = 0;
    ObjectList layers[kLayerCount];
    int layerBlendModes[kLayerCount];
    ObjectList removalList;
    cObject* hoveredObject = nullptr;
    int hoveredPart = 0;
    uint32_t sceneColor = 0xFFFFFFFFu;

    // Camera.
    float levelWidth = 1024.0f;
    float levelHeight = 768.0f;
    kiln::Matrix4 viewMatrix;
    kiln::vec2 cameraPos;
    kiln::vec2 panVelocity;
    float zoom = 1.0f;
    float zoomTarget = 1.0f;
    float marginLeft = 10.0f, marginRight = 10.0f, marginTop = 10.0f, marginBottom = 10.0f;

    std::list<SceneLabel> labels;
    TextTemplate textTemplate;
    // Made by the gameplay scene; the base steps, draws, clears and deletes it.
    std::unique_ptr<FloatingTexts> floatingTexts;

    // Loading mode.
    std::string nextTextureName;
    unsigned texturesPassed = 0;
    kiln::cCtrl* progressControl = nullptr;

    // Play input: bit 0 and bit 1 set by FadeIn (bit 1 stops hover detection), bit 2 left
    // button held.
    int inputFlags = 0;
    kiln::vec2 pressPosition;
    float dragDistance = 0.0f;

    float letterboxHeight = 0.0f;
    float letterboxSpeed = 0.0f;

    std::vector<SceneMessage> messageQueue;

    // Editor state.
    int editorFlags = EF_INFO;
    ObjectList editorSelection;
    int placeType = 0;
    std::string placeTypeString;
    kiln::vec2 lastCursor;
    kiln::Rect bandRect{0.0f, 0.0f, 0.0f, 0.0f};
    kiln::ByteStream clipboard;
    kiln::vec2 pasteOffset;
    bool layerFrozen[kLayerCount] = {};
    bool layerHidden[kLayerCount] = {};
    // The right button as the editor last saw it, for panning.
    bool editorPanHeld = false;
    // A notice the editor overlay shows in red until its time runs out (seconds).
    std::string editorNotice;
    float editorNoticeTime = 0.0f;

  protected:
    // Left Ctrl as the editor reads it; tests hold it without a keyboard.
    virtual bool EditorCtrlHeld();
    bool IsPickable(const cObject* object) const;
    // The scene's "_save" with its writes judged: a failure is logged and shown.
    int RunEditorSave(int index);
    // Ends a scene's "_save": the click only when every level write succeeded.
    void EndEditorSave();
    void EaseCamera(float dt);
    void FlushRemovals();
    void FadeLabels();
    void StepLetterbox();
    void DeliverMessages();
    void UpdateHover(cObject* candidate, int part);
    void DrawLabelBox(const SceneLabel& label, const kiln::Rect& box, const kiln::vec2& origin);
    bool InLayers(const cObject* object) const;
    template <class Match> int Collect(ObjectList& out, int layer, Match match);

  private:
    void DeleteAllObjects();
    void LayoutLabel(SceneLabel& label, const std::string& text);

    cLevelServices noLevel_;
};
