#include "units/resources/item.h"

#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "units/base/unit_level.h"

namespace
{

// In the order of the resource amounts.
const char* const kKinds[] = {"wood", "food", "money", "mana"};

int EntryOf(const std::string& typeString)
{
    for (int i = 0; i < 4; ++i)
        if (typeString == kKinds[i])
            return i;
    return -1;
}

} // namespace

cItem::cItem(cBaseWidget* owner_) : cGameObject(owner_)
{
    profit = NewResourceAmounts();
}

cItem::~cItem() = default;

bool cItem::IsKnownKind(const std::string& typeString)
{
    return EntryOf(typeString) >= 0;
}

void cItem::SetType(const std::string& value)
{
    type = value;
    const int entry = EntryOf(value);
    if (entry >= 0) {
        AddSprite("life", value);
        if (static_cast<size_t>(entry) < profit.size())
            profit[static_cast<size_t>(entry)] = 20;
    } else {
        kiln::LogMessage("cItem", kiln::LOG_WARNING, "Unknown item type: %s", value.c_str());
    }
    SetState(ITEM_LYING);
}

// The level designer keeps seeing a taken item; in play it vanishes and cannot be clicked.
int cItem::OnStateChange(int, int newState)
{
    if (newState == ITEM_LYING)
        SetSprite("life");
    else if (newState == ITEM_TAKEN)
        SetSprite(UnitLevelOf(owner).OpensEditorAfterLoad() ? "life" : "");
    return 0;
}

// The pick-up ends on the first tick, whatever the worker's speed.
int cItem::TickWork(float)
{
    SetState(ITEM_TAKEN);
    kiln::PlaySoundOnce("take");
    return 0;
}

ResourceAmounts cItem::GetProfit()
{
    return profit;
}

std::string cItem::GetHintText()
{
    std::string text = Text(type);
    if (!IsZeroResourceAmounts(profit))
        text += "\n" + Text("Profit") + ": " + FormatResourceAmounts(profit, true);
    return text;
}
