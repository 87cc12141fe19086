/*
 * Looks up a barrier's price, yield and work time by its type string and carries it from standing
 * to done. The work-done message sets the done state, and entering that state frees the cells,
 * tells the owner that paths have opened and updates the level's counters. Logs are counted up on
 * standing and down on completion, so both changes have to go through SetState.
 */
#include "units/obstacles/barrier.h"

#include <algorithm>

#include "engine/log/log.h"
#include "framework/game/garden.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/game_messages.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"

using kiln::vec2;

namespace
{

// Amounts in the order wood, food, money, mana.
struct BarrierKindRow {
    const char* type;
    vec2 counterOffset;
    ResourceAmounts price;
    ResourceAmounts profit;
    float workTime;
};

// The type must match a row exactly. A log costs 50 food and returns 40 wood; stones and bridges
// return nothing.
const BarrierKindRow kKinds[] = {
    {"log00", {-5.0f, 5.0f}, {0, 50, 0, 0}, {40, 0, 0, 0}, 5.0f},
    {"stone00", {-5.0f, 5.0f}, {0, 60, 60, 0}, {0, 0, 0, 0}, 5.0f},
    {"stone_big00", {-5.0f, 5.0f}, {0, 120, 120, 0}, {0, 0, 0, 0}, 10.0f},
    {"bridge00", {-20.0f, 5.0f}, {80, 0, 0, 0}, {0, 0, 0, 0}, 7.0f},
    {"bridge01", {-20.0f, 5.0f}, {80, 0, 0, 0}, {0, 0, 0, 0}, 7.0f},
    {"bridge_big00", {-20.0f, 5.0f}, {120, 0, 0, 0}, {0, 0, 0, 0}, 9.0f},
    {"bridge_big01", {-20.0f, 5.0f}, {120, 0, 0, 0}, {0, 0, 0, 0}, 9.0f},
};

const BarrierKindRow* RowOf(const std::string& typeString)
{
    for (const BarrierKindRow& row : kKinds)
        if (typeString == row.type)
            return &row;
    return nullptr;
}

void CopyAmounts(ResourceAmounts& to, const ResourceAmounts& from)
{
    // Copies only as many entries as both lists have, so neither is overrun and the target keeps
    // its size.
    std::copy_n(from.begin(), std::min(to.size(), from.size()), to.begin());
}

bool IsStone(const std::string& typeString)
{
    return typeString == "stone00" || typeString == "stone_big00";
}

void Unlock(const std::string& key)
{
    if (g_Garden)
        g_Garden->UnlockAchievement(key);
}

} // namespace

int EndWorkOnMessage(cGameObject& object, int doneState, int code, MsgParam data)
{
    if (code == OBJMSG_WORK_DONE) {
        object.SetState(doneState);
        return 0;
    }
    // The qualified call is not virtual. A virtual one would lead back into the OnMessage that
    // called this function and recurse without end.
    return object.cGameObject::OnMessage(code, data);
}

cBarrier::cBarrier(cBaseWidget* owner_) : cGameObject(owner_)
{
    // Both lists get their size here, since CopyAmounts overwrites entries but never adds them.
    price = NewResourceAmounts();
    profit = NewResourceAmounts();
}

cBarrier::~cBarrier() = default;

bool cBarrier::IsBridge(const cObject* object)
{
    // Compares the first six characters, so "bridge_big01" matches; a shorter type simply compares
    // unequal.
    return object && object->IsObjectType(UNIT_BARRIER) && object->GetType().compare(0, 6, "bridge") == 0;
}

bool cBarrier::IsKnownKind(const std::string& typeString)
{
    return RowOf(typeString) != nullptr;
}

void cBarrier::SetType(const std::string& value)
{
    type = value;
    progressOffset = {0.0f, -20.0f};
    if (const BarrierKindRow* row = RowOf(value)) {
        AddSprite("life", value);
        counterOffset = row->counterOffset;
        CopyAmounts(price, row->price);
        CopyAmounts(profit, row->profit);
        SetWorkDuration(row->workTime);
    } else {
        // An unknown type is only logged: it gets no sprite or work time here, yet still enters
        // the standing state below.
        kiln::LogMessage("cBarrier", kiln::LOG_WARNING, "Unknown barrier type: %s", value.c_str());
    }
    SetFadeTime(1.0f);
    SetState(BARRIER_STANDING);
}

int cBarrier::OnStateChange(int, int newState)
{
    if (newState == BARRIER_STANDING) {
        SetSprite("life");
        if (type == "log00")
            ++UnitLevelOf(owner).Counters().standingLogs;
    } else if (newState == BARRIER_DONE) {
        OnDone();
    }
    return 0;
}

void cBarrier::OnDone()
{
    // The cells are freed before the owner hears that paths opened, so that a path search it
    // starts finds them free.
    MarkFootprint(0);
    // A bridge keeps its "life" sprite, which the work has built up.
    if (!IsBridge(this))
        SetSprite("done");
    owner->OnInput(GAMEMSG_PATHS_OPENED, 0);
    UnitCounters& counters = UnitLevelOf(owner).Counters();
    // The decrement stands before the level test so that the count stays right in every level.
    // With three logs standing, the third one cleared brings it to 0 and unlocks the achievement
    // in level "027".
    if (type == "log00" && --counters.standingLogs == 0 && owner->levelName == "027")
        Unlock("achieve_wood_barrier");
    // Both stone sizes share this counter, and only the step from 5 to 6 unlocks.
    if (IsStone(type) && ++counters.barriersRemoved == 6 && owner->levelName == "010")
        Unlock("achieve_stone_barrier");
}

int cBarrier::OnMessage(int code, MsgParam data)
{
    return EndWorkOnMessage(*this, BARRIER_DONE, code, data);
}

ResourceAmounts cBarrier::GetPrice()
{
    // During work the caller gets a fresh list, while the stored price stays as it was.
    if (state == BARRIER_IN_WORK)
        return NewResourceAmounts();
    return price;
}

ResourceAmounts cBarrier::GetProfit()
{
    return profit;
}

int cBarrier::HitTest(const vec2& point)
{
    // A barrier with a place taken, or one already done, ignores clicks.
    if (GetUsedPlaces() != 0 || state == BARRIER_DONE)
        return 0;
    return cGameObject::HitTest(point);
}

std::string cBarrier::GetHintText()
{
    std::string text = Text(type) + "\n";
    if (state == BARRIER_IN_WORK)
        return text + Text("FinishWork");
    if (!IsZeroResourceAmounts(price))
        text += Text("Price") + ": " + FormatPrice(price, UnitLevelOf(owner).GetStock()) + "\n";
    if (!IsZeroResourceAmounts(profit))
        text += Text("Profit") + ": " + FormatResourceAmounts(profit, false);
    return text;
}

// The log or stone is cut down and the bridge built up frame by frame.
int cBarrier::TickWork(float dt)
{
    const int answer = cGameObject::TickWork(dt);
    // With 8 frames and half the work done, 8 * 0.5 shows frame 4; fractions are dropped. If the
    // base answers 0, the frame stays.
    if (answer != 0)
        SetFrame(static_cast<int>(static_cast<float>(GetFrameCount()) * GetWorkProgress()));
    return answer;
}
