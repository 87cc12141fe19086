#pragma once
// A scene and objects that record what happens to them, for the scene framework's tests.
#include <string>
#include <vector>

#include "engine/render/render_batch.h"
#include "scene/base/base_widget.h"
#include "scene/objects/object.h"

namespace scene_test
{

// Who was told what, in order: "name:code" entries.
using Journal = std::vector<std::string>;

class TestScene : public cBaseWidget
{
  public:
    explicit TestScene(const std::string& name = "test") : cBaseWidget(name) {}

    // The cursor at a window point, through the scene's own conversions.
    void GetCursorWorldPos(kiln::vec2& out) override
    {
        kiln::vec2 virtualPoint;
        WindowToVirtual(virtualPoint, cursorWindow);
        VirtualToWorld(out, virtualPoint);
    }
    kiln::RenderBatch* GetSpriteBatch() override { return &batch; }
    cLevelServices& GetLevelServices() override
    {
        return services ? *services : cBaseWidget::GetLevelServices();
    }
    int InputPlay(int kind, MsgParam param) override
    {
        if (kind >= WIDMSG_MODE_LEAVE)
            messages.push_back({kind, param});
        return cBaseWidget::InputPlay(kind, param);
    }
    int OnInput(int kind, MsgParam param) override
    {
        if (kind >= WIDMSG_MAN_ARRIVED)
            inputs.push_back({kind, param});
        // The record lives only while the notice is delivered: a copy is kept.
        if (kind == WIDMSG_MAN_ARRIVED)
            arrivals.push_back(*FromParam<ManTargetRecord>(param));
        return cBaseWidget::OnInput(kind, param);
    }
    using cBaseWidget::OnInput;
    int OnObjectClick(cObject* object) override
    {
        clicked.push_back(object);
        return 0;
    }
    // The play step without the cursor's edge scrolling, which reads the real cursor.
    void UpdateCursor() override {}

    kiln::vec2 cursorWindow{-1.0e6f, -1.0e6f};
    kiln::RenderBatch batch;
    cLevelServices* services = nullptr;
    std::vector<SceneMessage> messages;
    std::vector<SceneMessage> inputs;
    std::vector<ManTargetRecord> arrivals;
    std::vector<cObject*> clicked;
};

// A plain object that writes its ticks, draws, messages and deletion into a journal and is
// hit inside a rectangle of its own.
class Probe : public cObject
{
  public:
    Probe(cBaseWidget* owner, std::string label, Journal* journal, int startLayer = 9)
        : cObject(owner), label_(std::move(label)), journal_(journal)
    {
        layer = startLayer;
    }
    ~Probe() override { Note("deleted"); }

    void Tick() override
    {
        Note("tick");
        cObject::Tick();
    }
    void Draw() override { Note("draw"); }
    int OnMessage(int code, MsgParam data) override
    {
        Note(std::to_string(code));
        if (code == OBJMSG_STATE_CHANGED)
            return refuse;
        return cObject::OnMessage(code, data);
    }
    int HitTest(const kiln::vec2& point) override { return hitRect.Contains(point.x, point.y) ? part : 0; }

    int refuse = 0;
    int part = 1;
    kiln::Rect hitRect{0.0f, 0.0f, 0.0f, 0.0f};

  private:
    void Note(const std::string& what)
    {
        if (journal_)
            journal_->push_back(label_ + ":" + what);
    }
    std::string label_;
    Journal* journal_;
};

inline size_t CountOf(const Journal& journal, const std::string& entry)
{
    size_t n = 0;
    for (const std::string& e : journal)
        n += e == entry;
    return n;
}

} // namespace scene_test
