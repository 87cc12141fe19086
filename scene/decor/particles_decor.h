#pragma once
// A particle effect placed in a scene; its type string is the effect's descriptor.
#include <memory>
#include <string>

#include "scene/effects/effect.h"
#include "scene/objects/object.h"

class cParticlesDecor : public cObject
{
  public:
    explicit cParticlesDecor(cBaseWidget* owner);
    ~cParticlesDecor() override;

    void Tick() override {}
    void Update(float dt) override;
    bool AnimatesPerFrame() const override;
    void Draw() override;
    void DrawInfo() override;
    int GetObjectType() const override { return 5; }
    bool IsObjectType(int kind) const override { return kind == 5 || kind == 1; }
    void SetType(const std::string& value) override;
    // A square about the position, 100 wide with an effect and 40 without.
    kiln::Rect GetFrameRect(int frame) const override;

    std::unique_ptr<Effect> effect;
};
