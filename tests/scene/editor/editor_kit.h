#pragma once
// A scene for the editor's tests: a factory that also makes square test objects, the
// cursor and left Ctrl held by the test, and the game object with a cursor of its own.
#include <string>

#include "scene/base/base_widget.h"
#include "scene/editor/editor_command.h"
#include "scene/objects/object.h"
#include "scene/support/scene_test_kit.h"
#include "scene/support/test_middle.h"

namespace editor_test
{

inline constexpr int kSquareType = 50;

// An object whose frame is the square of side 2 * half around its position.
class Square : public cObject
{
  public:
    explicit Square(cBaseWidget* owner) : cObject(owner) {}
    int GetObjectType() const override { return kSquareType; }
    bool IsObjectType(int t) const override { return t == kSquareType; }
    kiln::Rect GetFrameRect(int) const override
    {
        return kiln::Rect(position.x - half, position.y - half, 2.0f * half, 2.0f * half);
    }
    float half = 10.0f;
};

// A link node as the editor sees it: object type 3.
class Node : public Square
{
  public:
    using Square::Square;
    int GetObjectType() const override { return 3; }
    bool IsObjectType(int t) const override { return t == 3; }
};

class EditorScene : public scene_test::TestScene
{
  public:
    EditorScene() { cursorWindow = {0.0f, 0.0f}; }
    cObject* CreateObject(int type, int objectId) override
    {
        if (type != kSquareType && type != 3)
            return TestScene::CreateObject(type, objectId);
        Square* square = type == 3 ? new Node(this) : new Square(this);
        AddObject(square, objectId);
        return square;
    }
    // The cursor at a world point (the camera shows the level unmoved at zoom 1).
    void GetCursorWorldPos(kiln::vec2& out) override { out = world; }
    bool EditorCtrlHeld() override { return ctrl; }
    int OnEditorCommand(int type, const std::string& command, int index) override
    {
        commands.push_back(command);
        if (type == 0 && command == "_save" && save)
            return save(*this);
        return cBaseWidget::OnEditorCommand(type, command, index);
    }

    Square* Add(float x, float y, int layerIndex = 9)
    {
        auto* s = static_cast<Square*>(CreateObject(kSquareType, 0));
        SetObjectLayer(s, layerIndex);
        s->SetPosition({x, y});
        return s;
    }
    void Press(float x, float y, int button = 0)
    {
        world = {x, y};
        OnInput(kiln::WI_MOUSE_DOWN, button);
    }
    void MoveTo(float x, float y)
    {
        world = {x, y};
        OnInput(kiln::WI_MOUSE_MOVE, 0);
    }
    void Release(int button = 0) { OnInput(kiln::WI_MOUSE_UP, button); }
    void Key(int key) { OnInput(kiln::WI_KEY_DOWN, key); }

    kiln::vec2 world;
    bool ctrl = false;
    std::vector<std::string> commands;
    int (*save)(EditorScene& scene) = nullptr;
};

} // namespace editor_test
