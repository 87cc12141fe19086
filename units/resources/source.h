#pragma once
// A map object workers work again and again for a fixed profit: a gold nugget and a tree wear
// down cycle by cycle (a tree falls to a stump that frees its cells), a well never runs dry.
// Trees sway, shake at each stroke and can grow again; the well shows its water and a pulse.
#include <string>

#include "engine/core/tween.h"
#include "scene/effects/animated_sprite.h"
#include "scene/effects/effect.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

enum SourceKind : int { SOURCE_NONE = 0, SOURCE_NUGGET = 1, SOURCE_WELL = 2, SOURCE_TREE = 3 };

enum SourceState : int { SOURCE_BUSY = 0, SOURCE_ACTIVE = 1, SOURCE_EXHAUSTED = 2 };

class cSource : public cGameObject
{
  public:
    explicit cSource(cBaseWidget* owner);
    ~cSource() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_SOURCE; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_SOURCE || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    std::vector<kiln::vec2> GetApproachPoints() override;
    int OnStateChange(int oldState, int newState) override;
    int CanStartWork() override;
    ResourceAmounts GetPrice() override;
    ResourceAmounts GetProfit() override;
    std::string GetHintText() override;
    int TickWork(float dt) override;
    float GetReachRadius() const override;

    virtual void BuildSwayQuad();
    virtual void SetStage(int value) { stage = value; }
    virtual void SetRegrowing(bool on);
    virtual void Shake(const kiln::vec2& hitter);

    // The shadow sprite of a type string: its part before the first "_", then "_sh".
    static std::string ShadowName(const std::string& typeString);
    // The crown's angle now, from the idle sway and the decaying shake.
    float SwayAngle() const;

    int kind = SOURCE_NONE;
    int stage = -1;
    ResourceAmounts price;
    ResourceAmounts profit;
    AnimatedSprite shadow;
    Effect leaves;
    kiln::Tween regrowTween{0.0f, 1.0f};
    AnimatedSprite waterSprite;
    AnimatedSprite pulseSprite;
    kiln::Tween pulseTween{1.0f, 0.5f};
    float swayPhase = 0.0f;
    float swayMin = 0.0f;
    float swayMax = 0.0f;
    float swaySpeed = 1.0f;
    float shakePhase = 0.0f;
    float shakeFrom = 0.0f;
    float shakeTo = 0.0f;
    float shakeSpeed = 1.0f;
    Effect sparks;
    bool goblinHere = false;

  private:
    void SetUpKind();
    void SetUpWell();
    void SetUpTree();
    void LoadShadow();
    void StepSway();
    void StepPulse();
    void OnActive(int oldState);
    void OnExhausted();
    void CheckGameOverTree();
};
