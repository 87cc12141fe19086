#pragma once
// The editor's small link node: attached to an object, it gives that object an approach
// point. It draws nothing outside the editor.
#include "scene/objects/object.h"

class cNode : public cObject
{
  public:
    explicit cNode(cBaseWidget* owner) : cObject(owner) {}
    ~cNode() override;

    void Tick() override {}
    void Update(float) override {}
    void Draw() override {}
    void DrawEditor() override;
    int GetObjectType() const override { return 3; }
    bool IsObjectType(int kind) const override { return kind == 3 || kind == 1; }
    kiln::Rect GetFrameRect(int frame) const override;
    Quad GetQuad(int frame) const override;

    // The object this node is attached to; the same link the object base keeps.
    cObject* LinkedTarget() const { return attachedTo; }
};

// The four corners of a rectangle: left-bottom, right-bottom, right-top, left-top.
Quad RectQuad(const kiln::Rect& rect);
