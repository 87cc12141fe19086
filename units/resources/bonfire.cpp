/*
 * Keeps a fire that burns enemies and costs wood while it is lit. OnStateChange switches the
 * effects, the glow and the level's count of burning fires together, so the fire should be lit and
 * put out through SetState. TickWork collects the price, ReleasePlace puts out a fire nobody
 * tends, and Tick times the burns. The glow is a row in the level controller's shared list, found
 * by glowIndex, so removing earlier rows there would make the index point at another glow.
 */
#include "units/resources/bonfire.h"

#include <cmath>

#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "scene/effects/sprite_effects.h"
#include "units/base/unit_level.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kBurnRadius = 300.0f;
constexpr float kBurnPeriod = 0.3f;
constexpr float kPayPeriod = 1.0f;
constexpr uint32_t kGlowColor = 0xFFC08020u;
constexpr size_t kWood = 0;
// More bonfires than this burning at once spoil "achieve_less_fire".
constexpr int kFewFires = 2;

} // namespace

cBonfire::cBonfire(cBaseWidget* owner_) : cGameObject(owner_) {}

cBonfire::~cBonfire()
{
    smoke.Release();
    fire.Release();
}

SpriteEffects* cBonfire::Glows() const
{
    // The owner is preferred when it is a level controller; otherwise the global one serves. With
    // neither the result is null, and the callers do without a glow.
    auto* controller = dynamic_cast<cLevelController*>(owner);
    if (!controller)
        controller = g_LevelController;
    return controller ? &controller->lightGlows : nullptr;
}

void cBonfire::SetType(const std::string& value)
{
    type = value;
    AddSprite("life", "bonfire");
    SetSprite("life");
    burnRadius = kBurnRadius;
    pricePerSecond = 1;
    PlaceGlow();
    // Switches off the row just placed; the two effects are switched off separately after their
    // creation below.
    SetBurning(false);
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    smoke.Create(batch, "smoke");
    smoke.SetPosition(position);
    smoke.SetEnabled(false);
    fire.Create(batch, "fire");
    fire.SetPosition(position);
    fire.SetEnabled(false);
    SetState(BONFIRE_OUT);
}

// A type set again refreshes the bonfire's own row instead of adding a second one.
void cBonfire::PlaceGlow()
{
    SpriteEffects* glows = Glows();
    if (!glows)
        return;
    // Add fills a temporary list, whose single row can then either replace the old one or be
    // appended.
    SpriteEffects row;
    row.Add(kGlowColor, "effect_fire", position, kBurnRadius);
    if (glowIndex >= 0 && static_cast<size_t>(glowIndex) < glows->entries.size()) {
        glows->entries[static_cast<size_t>(glowIndex)] = row.entries.front();
        return;
    }
    glows->entries.push_back(row.entries.front());
    // The new row is the last: if the list held 4 rows, it now holds 5 and the index is 4.
    glowIndex = static_cast<int>(glows->entries.size()) - 1;
}

void cBonfire::SetBurning(bool on)
{
    SpriteEffects* glows = Glows();
    if (glows && glowIndex >= 0 && static_cast<size_t>(glowIndex) < glows->entries.size())
        glows->entries[static_cast<size_t>(glowIndex)].enabled = on;
    fire.SetEnabled(on);
    smoke.SetEnabled(on);
}

void cBonfire::CountBurning(int delta)
{
    UnitLevel level = UnitLevelOf(owner);
    int32_t& burning = level.Counters().burningBonfires;
    burning += delta;
    // Only lighting a fire can clear the flag: with two burning, the third makes 3 > 2. Putting
    // one out afterwards does not restore it.
    if (delta > 0 && burning > kFewFires)
        level.Flags().lessFireFlag = false;
}

int cBonfire::OnStateChange(int oldState, int newState)
{
    if (newState == BONFIRE_BURNING) {
        SetBurning(true);
        CountBurning(1);
    } else if (oldState == BONFIRE_BURNING) {
        // Removal while burning also passes here, so the count drops by one in that case too.
        SetBurning(false);
        CountBurning(-1);
    }
    // A bonfire taken out of the scene leaves no glow behind.
    if (newState == STATE_REMOVED)
        SetBurning(false);
    return 0;
}

int cBonfire::TickWork(float dt)
{
    payClock += dt;
    // The first payment falls due after a full period, not on lighting. With steps of 0.4 the
    // clock reads 0.4, 0.8, 1.2; the third call pays and the extra 0.2 is dropped.
    if (payClock < kPayPeriod)
        return 1;
    payClock = 0.0f;
    const ResourceAmounts price = GetPrice();
    // When the stock falls short nothing is spent and the answer is 0, unlike the 1 of a paid or
    // waiting step.
    if (!Level().HasResources(price))
        return 0;
    Level().SpendResources(price);
    owner->AddFloatingText("-" + FormatResourceAmounts(price, false), position + vec2(0.0f, 110.0f));
    return 1;
}

ResourceAmounts cBonfire::GetPrice()
{
    ResourceAmounts price = NewResourceAmounts();
    if (price.size() > kWood)
        price[kWood] = pricePerSecond;
    return price;
}

std::string cBonfire::GetHintText()
{
    std::string text = Text(type);
    const ResourceAmounts price = GetPrice();
    // The first amount other than zero adds the whole price line; a price of zeros leaves just the
    // name.
    for (int32_t amount : price)
        if (amount != 0)
            return text + "\n" + Text("Price") + ": " + FormatResourceAmounts(price, true) + " " +
                   Text("PerSec");
    return text;
}

std::vector<vec2> cBonfire::GetApproachPoints()
{
    return {position + vec2(-20.0f, 15.0f)};
}

// The fire goes out as soon as its worker leaves.
bool cBonfire::ReleasePlace()
{
    // The base frees the place first, so that the count tested below no longer includes the
    // leaving worker.
    const bool released = cGameObject::ReleasePlace();
    if (state == BONFIRE_BURNING && GetUsedPlaces() == 0)
        SetState(BONFIRE_OUT);
    return released;
}

int cBonfire::HitTest(const vec2& point)
{
    if (state == BONFIRE_BURNING)
        return 0;
    return cGameObject::HitTest(point);
}

void cBonfire::Tick()
{
    if (state == BONFIRE_BURNING) {
        // An idle timer is only started, so lighting the fire does not burn anyone at once. The
        // timer is stepped only while the fire burns, so going out midway leaves it where it
        // stood.
        const int step = burnTimer.Step(kStep);
        if (step == kiln::TWEEN_IDLE)
            RestartTimer(burnTimer, kBurnPeriod);
        else if (step == kiln::TWEEN_FINISHED)
            BurnEnemies();
    }
    fire.Update(kStep);
    smoke.Update(kStep);
    cGameObject::Tick();
}

void cBonfire::BurnEnemies()
{
    ObjectList enemies;
    owner->FindObjectsByType(enemies, UNIT_ENEMY, -1);
    for (cObject* enemy : enemies) {
        const vec2 d = enemy->GetPosition() - position;
        // The edge is included: an enemy offset by (180, 240) is exactly 300 away and burns.
        if (std::sqrt(d.x * d.x + d.y * d.y) <= burnRadius)
            enemy->OnMessage(UNITMSG_BONFIRE_BURN, ToParam(enemy));
    }
}

void cBonfire::Draw()
{
    // Calls cObject's drawing directly, past cGameObject's, and then the extras. Fire comes last
    // so that it lies over the smoke.
    cObject::Draw();
    DrawExtra();
    if (smoke.IsEnabled())
        smoke.Draw(owner->viewMatrix);
    if (fire.IsEnabled())
        fire.Draw(owner->viewMatrix);
}
