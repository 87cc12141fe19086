#pragma once
// A small resource lying on the map: a sack of food, a bundle of wood, a pile of money or a
// mana crystal. A worker picks it up in one tick and carries it home. An item that belongs
// to a production building is held back until the building brings it out again.
#include <string>

#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

enum ItemState : int { ITEM_TAKEN = -1, ITEM_PICKING = 0, ITEM_LYING = 1 };

class cItem : public cGameObject
{
  public:
    explicit cItem(cBaseWidget* owner);
    ~cItem() override;

    int GetObjectType() const override { return UNIT_ITEM; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_ITEM || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int OnStateChange(int oldState, int newState) override;
    ResourceAmounts GetProfit() override;
    std::string GetHintText() override;
    int TickWork(float dt) override;

    // Whether the type string names a kind of item.
    static bool IsKnownKind(const std::string& typeString);

    ResourceAmounts profit;
};
