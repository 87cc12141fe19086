#pragma once
// One badge on the achievements wall: the picture of a won achievement or a question mark,
// its points below, a hint with its description under the cursor, and two star trails
// circling it while the achievement is won but not yet seen.
#include <string>

#include "scene/effects/animated_sprite.h"
#include "scene/effects/effect.h"
#include "scene/objects/object.h"

struct LabelHandle;

class cAchieve : public cObject
{
  public:
    explicit cAchieve(cBaseWidget* owner) : cObject(owner) {}
    ~cAchieve() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 14; }
    bool IsObjectType(int kind) const override { return kind == 14 || kind == 1; }
    // The achievement's name: picture, question mark, plaque and trails.
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;

    virtual void StartStars();

    bool unlocked = false;
    float highlightSpeed = 0.0f;
    LabelHandle* hintLabel = nullptr;
    AnimatedSprite picture;
    AnimatedSprite question;
    // -1 while the type names no registered achievement: such a badge has no data to show
    // and no flag to clear.
    int achievementIndex = -1;
    float orbitAngle = 0.0f;
    Effect trails[2];
};
