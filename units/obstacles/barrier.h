#pragma once
// An obstacle that closes a passage until workers deal with it: a fallen log or a stone that
// is cleared away, or a broken bridge that is repaired. The work frees its cells; a log also
// yields wood.
#include <string>

#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

enum BarrierState : int { BARRIER_IN_WORK = 0, BARRIER_STANDING = 1, BARRIER_DONE = 2 };

class cBarrier : public cGameObject
{
  public:
    explicit cBarrier(cBaseWidget* owner);
    ~cBarrier() override;

    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_BARRIER; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_BARRIER || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int OnStateChange(int oldState, int newState) override;
    ResourceAmounts GetPrice() override;
    ResourceAmounts GetProfit() override;
    std::string GetHintText() override;
    int TickWork(float dt) override;

    // A barrier whose type string begins with "bridge".
    static bool IsBridge(const cObject* object);
    // Whether the type string names a kind of barrier.
    static bool IsKnownKind(const std::string& typeString);

    ResourceAmounts price;
    ResourceAmounts profit;

  private:
    void OnDone();
};

// The work of a log, a stone and a field ends in the same way: the object's state moves on
// and the other messages go to the base.
int EndWorkOnMessage(cGameObject& object, int doneState, int code, MsgParam data);
