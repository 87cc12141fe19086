#pragma once
// The thief: walks to the nearest free source of its kind (a tree or a gold nugget), works
// it slowly, takes the profit into its bag and carries it back to its camp, where it leaves
// the level with the loot. It gives a source up as soon as a worker claims it; beaten by the
// hero it runs home screaming.
#include <string>
#include <unordered_set>

#include "scene/base/level_services.h"
#include "units/enemies/enemy.h"

class cGoblin : public cEnemy
{
  public:
    explicit cGoblin(cBaseWidget* owner);
    ~cGoblin() override;

    void Tick() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_GOBLIN; }
    bool IsObjectType(int kind) const override { return kind == UNIT_GOBLIN || cEnemy::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int OnStateChange(int oldState, int newState) override;
    int CanStartWork() override;
    int StartMove() override;
    void SetTarget(cObject* newTarget, int mode) override;

    // The first walking unit of the unit layer, in scene order, whose target is the object.
    virtual cObject* FindManTargeting(cObject* object);

    // The walking speed a sprite key gives.
    static float WalkSpeedOf(const std::string& key);
    // The resource a type string steals: wood (0) after "_wood", money (2) otherwise.
    static int ResourceKindOf(const std::string& typeString);

    int resourceKind = 2;
    ResourceAmounts bag;
    int lastFrame = 0;

  private:
    bool DropsTarget();
    bool Keeps(cObject* source, const std::unordered_set<const cObject*>& targeted);
    bool TickChoosing();
    void TickStealing();
    void SoundTheStroke();
    void TakeLoot();
    int OnArrived(MsgParam data);
    void Flee();
};
