#pragma once
// The enemy's altar: it charges by itself and, each time it is full, tells the level to
// carry out its spell (blowing up the workers or toppling the towers one by one). A bar
// shows the charge and a floating orb lights up, with a warning, past 80 %.
#include <string>

#include "engine/core/tween.h"
#include "scene/effects/animated_sprite.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

// The altar's tag: the spell name, then the charge time in seconds after a ";".
struct EnemyAltarTag {
    std::string spellName;
    float chargeTime = 0.0f;

    static EnemyAltarTag Parse(const std::string& tag);
};

class cAltarEnemy : public cGameObject
{
  public:
    explicit cAltarEnemy(cBaseWidget* owner);
    ~cAltarEnemy() override;

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return UNIT_ALTAR_ENEMY; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_ALTAR_ENEMY || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int CanStartWork() override { return -1; }
    std::string GetHintText() override;

    virtual bool IsCharged();

    // The game message the spell sends to the level; 0 for a spell the level does not know.
    static int SpellMessage(const std::string& spell);

    AnimatedSprite laser;
    AnimatedSprite orbOff;
    AnimatedSprite orbOn;
    kiln::Tween charge{0.0f, 1.0f};
    std::string spellName;
    float chargeTime = 0.0f;
    float orbAngle = 0.0f;
    bool wasCharged = false;

  private:
    void Cast();
};
