#pragma once
// The player's altar, bound to one spell: an orb over it lights up while the home building
// can reach it and the stock holds the price; the wife's cast starts the spell, a laser
// flashes, and a bar under it shows the time the spell has left.
#include <string>

#include "engine/core/tween.h"
#include "scene/effects/animated_sprite.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

class cAltar : public cGameObject
{
  public:
    explicit cAltar(cBaseWidget* owner);

    void Tick() override;
    void Draw() override;
    void DrawTop() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_ALTAR; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_ALTAR || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int CanStartWork() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;

    void SetSpell(int kind);
    bool HasSpell() const { return spellKind >= 0; }
    // True while the altar's spell runs (its timer is 0 or more).
    bool SpellRuns() const;

    int spellKind = -1;
    kiln::Tween checkTimer{0.0f, 1.0f};
    bool affordable = false;
    AnimatedSprite orbOff;
    AnimatedSprite orbOn;
    float orbAngle = 0.0f;
    AnimatedSprite laser;
    bool wasAffordable = false;

  private:
    void CheckAffordable();
    void DrawSpellBar();
};
