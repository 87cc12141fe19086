/*
 * Raises a structure by instalments instead of a price paid up front. SetType finds the kind's row
 * and fills the full price, the part left and the size of one step; workers then call TickWork,
 * whose shared timer releases one step at a time from the stock. The share paid drives both the
 * progress and the picture's frame. When nothing is left, Finish sends the work-done message
 * through OnMessage, where the source also raises its fountain before the base acts.
 */
#include "units/buildings/tunnel_build.h"

#include <algorithm>
#include <numeric>

#include "engine/log/log.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;

// One kind: its sprite, the resource its price is paid in (wood, food, money, mana) and
// the size of the price.
struct SpecialKindRow {
    const char* type;
    const char* siteSprite;
    int resource;
    int price;
    int footprint[2];
    int places;
    vec2 counterOffset;
};

const SpecialKindRow kKinds[] = {
    {"lighthouse00", "zone2x2", 0, 250, {2, 2}, 3, {-40.0f, 10.0f}},
    {"ruins00", "ruins00", 1, 500, {4, 3}, 5, {0.0f, 0.0f}},
    {"castle_ice", "castle_ice", 2, 400, {4, 3}, 5, {-40.0f, 30.0f}},
    {"tower_advisor", "tower_advisor", 2, 120, {2, 2}, 3, {-40.0f, 30.0f}},
    {"source_life_water", "source_life_water", 2, 1000, {4, 4}, 5, {-40.0f, 30.0f}},
};

// Gives null for a type that is not in the table; SetUpKind then adds no sprites and leaves the
// price untouched.
const SpecialKindRow* RowOf(const std::string& type)
{
    for (const SpecialKindRow& row : kKinds)
        if (type == row.type)
            return &row;
    return nullptr;
}

int Total(const ResourceAmounts& amounts)
{
    return std::accumulate(amounts.begin(), amounts.end(), 0);
}

float TotalAsFloat(const ResourceAmounts& amounts)
{
    float total = 0.0f;
    for (int32_t amount : amounts)
        total += static_cast<float>(amount);
    return total;
}

} // namespace

cTunnelBuild::cTunnelBuild(cBaseWidget* owner_) : cBuild(owner_)
{
    payStep = NewResourceAmounts();
    priceLeft = NewResourceAmounts();
    paidShown = NewResourceAmounts();
}

void cTunnelBuild::SetType(const std::string& value)
{
    ClearResourceAmounts(paidShown);
    type = value;
    progressOffset = {0.0f, -50.0f};
    LoadShadowAndIcon();
    // The type must be stored before this call, which looks the row up by it.
    if (!SetUpKind())
        kiln::LogMessage("cTunnelBuild", kiln::LOG_WARNING, "Unknown special structure type: %s",
                         value.c_str());
    CreateWorkSmoke();
    SetSprite("none");
    SetFadeTime(1.0f);
}

bool cTunnelBuild::SetUpKind()
{
    const SpecialKindRow* row = RowOf(type);
    if (!row)
        return false;
    AddSprite("none", row->siteSprite);
    AddSprite("0", type);
    const auto entry = static_cast<size_t>(row->resource);
    if (entry < price.size()) {
        // The price keeps the full sum as the base for the progress, while priceLeft counts down
        // to zero.
        price[entry] = priceLeft[entry] = row->price;
        payStep[entry] = 1;
    }
    counterOffset = row->counterOffset;
    SetFootprint(row->footprint[0], row->footprint[1]);
    SetPlaces(row->places);
    if (type == "lighthouse00") {
        SetWorkDuration(100.0f);
        for (Effect* beacon : {&beaconSmoke, &beaconFire}) {
            beacon->Create(owner->GetSpriteBatch(), beacon == &beaconSmoke ? "smoke" : "fire");
            // The beacon's place is fixed here, so the structure must already have its position
            // when its type is set.
            beacon->SetPosition(position + vec2(0.0f, 110.0f));
            beacon->SetEnabled(false);
        }
    } else if (type == "source_life_water") {
        progressOffset = {0.0f, -100.0f};
    } else if (type == "tower_advisor") {
        // It stands ready from the start, so its hint leaves out the price line.
        SetState(BUILD_READY);
    }
    return true;
}

// The order asks only that the stock can pay one step.
ResourceAmounts cTunnelBuild::GetPrice()
{
    return payStep;
}

int cTunnelBuild::CanStartWork()
{
    const int code = cBuild::CanStartWork();
    if (code != 0)
        return code;
    return Level().HasResources(payStep) ? 0 : 2;
}

float cTunnelBuild::GetWorkProgress() const
{
    const float total = TotalAsFloat(price);
    // A structure with no price would divide zero by zero. With a price of 400 and 100 left the
    // result is 0.75.
    if (!(total > 1.1920929e-7f))
        return 0.0f;
    return (total - TotalAsFloat(priceLeft)) / total;
}

// Workers on the structure never stop clicks: more can be sent while some work.
int cTunnelBuild::HitTest(const vec2& point)
{
    return UnitLevelOf(owner).ObjectCoversPoint(this, point) ? 1 : 0;
}

// Every worker on the structure adds its own seconds, so n workers pay about n units a
// second; a dry stock ends the worker's work and leaves the rest to pay.
int cTunnelBuild::TickWork(float dt)
{
    // The base's bar shows the share paid while the structure is worked.
    if (workTimer == 0.0f)
        workDuration = workTimer = 1.0f;
    // The timer is shared by the workers: at 1/30 s a call, one worker needs about 30 ticks for a
    // unit and five need about 6. It starts at 1, so the very first call already tries to pay.
    payTimer += dt;
    if (payTimer < 1.0f)
        return 1;
    // Cleared before the stock is checked, so after a dry stock a full second of work must pass
    // before the next try.
    payTimer = 0.0f;
    if (!Level().HasResources(payStep))
        return 0;
    PayStep();
    if (std::any_of(priceLeft.begin(), priceLeft.end(), [](int32_t left) { return left != 0; })) {
        // Something is still left here, so the progress is below 1 and the frame stays inside the
        // sprite: 125 of 500 paid with 8 frames shows frame 2.
        SetFrame(static_cast<int>(GetWorkProgress() * static_cast<float>(GetFrameCount())));
        return 1;
    }
    Finish();
    return 0;
}

void cTunnelBuild::PayStep()
{
    for (size_t i = 0; i < priceLeft.size() && i < payStep.size(); ++i)
        priceLeft[i] = std::max(0, priceLeft[i] - payStep[i]);
    Level().SpendResources(payStep);
    for (size_t i = 0; i < paidShown.size() && i < payStep.size(); ++i)
        paidShown[i] += payStep[i];
    // Units are gathered until there are four, so one worker raises one floating text about every
    // four seconds instead of one per unit.
    if (Total(paidShown) > 3)
        ShowPaid();
}

void cTunnelBuild::ShowPaid()
{
    owner->AddFloatingText("-" + FormatResourceAmounts(paidShown, false), position + vec2(0.0f, 80.0f));
    ClearResourceAmounts(paidShown);
}

void cTunnelBuild::Finish()
{
    beaconFire.SetEnabled(true);
    beaconSmoke.SetEnabled(true);
    workDuration = workTimer = 0.0f;
    // Sent through the structure's own OnMessage, not straight to the base, so that the source's
    // fountain is raised too.
    OnMessage(OBJMSG_WORK_DONE, 0);
}

int cTunnelBuild::OnMessage(int code, MsgParam data)
{
    if (code == OBJMSG_WORK_DONE && type == "source_life_water")
        RaiseFountain();
    return cBuild::OnMessage(code, data);
}

// The fountain decor waits in the ground layer from the level's start until the source
// is finished.
void cTunnelBuild::RaiseFountain()
{
    ObjectList fountains;
    // Only the first match is raised, and a level without this decor is left as it is.
    owner->FindObjectsByTypeName(fountains, "anim=source_fountain", -1);
    if (!fountains.empty())
        owner->SetObjectLayer(fountains.front(), 7);
}

void cTunnelBuild::Tick()
{
    cBuild::Tick();
    beaconFire.Update(kStep);
    beaconSmoke.Update(kStep);
}

void cTunnelBuild::Draw()
{
    cBuild::Draw();
    if (beaconSmoke.IsEnabled())
        beaconSmoke.Draw(owner->viewMatrix);
    if (beaconFire.IsEnabled())
        beaconFire.Draw(owner->viewMatrix);
}

std::string cTunnelBuild::GetHintText()
{
    std::string text = Text(type);
    if (state != BUILD_READY) {
        // The test asks for a single step, yet the text shows all that is left. Only when not even
        // one step can be paid is the price formatted against the stock.
        const bool canPay = Level().HasResources(payStep);
        text += "\n" + Text("PriceLeft") + ": " +
                (canPay ? FormatResourceAmounts(priceLeft, false)
                        : FormatPrice(priceLeft, UnitLevelOf(owner).GetStock()));
    }
    // The call for more workers appears only while someone is at work and a place is still free.
    if (GetUsedPlaces() != 0 && GetFreePlaces() != 0)
        text += "\n" + Text("AddWorker");
    return text;
}
