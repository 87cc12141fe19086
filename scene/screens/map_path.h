#pragma once
// The dotted trail of the world map: dots along a Catmull-Rom spline through the points of
// the opened levels, in level order.
#include <vector>

#include "scene/objects/object.h"

class cMapPath : public cObject
{
  public:
    explicit cMapPath(cBaseWidget* owner);
    ~cMapPath() override = default;

    void Tick() override {}
    void Update(float) override {}
    void Draw() override;
    void DrawEditor() override;
    int GetObjectType() const override { return 8; }
    bool IsObjectType(int kind) const override { return kind == 8 || kind == 1; }
    void SetType(const std::string&) override { type.clear(); }
    kiln::Rect GetFrameRect(int frame) const override;
    Quad GetQuad(int frame) const override;

    virtual void BuildDots();

    std::vector<kiln::vec2> dots;
};

// One spline key per level index (the first point of an index keeps it) at time = index;
// dots at every fifth of the time from the first key's time, five per pair of neighbouring
// keys, up to the last key (not included).
struct TrailKey {
    int index;
    kiln::vec2 position;
};
std::vector<kiln::vec2> BuildTrailDots(const std::vector<TrailKey>& keys);
