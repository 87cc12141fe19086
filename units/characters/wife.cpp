/*
 * Carries out paid errands and keeps account of the price in payment. SetPayment loads it,
 * arriving at a valid target starts the cast, and the end of that animation either spends the
 * price and activates the target or hands it back. Refunding empties payment, so the paths that
 * end an errand may each call it freely.
 */
#include "units/characters/wife.h"

#include <algorithm>

#include "engine/sound/sound.h"
#include "scene/effects/scene_random.h"
#include "units/base/game_messages.h"
#include "units/base/unit_level.h"
#include "units/worker/worker.h"

namespace
{

const char* const kWaitingKeys[] = {"stand0", "hair0", "skovoroda0"};
const char* const kDirectionalFamilies[] = {"run", "walk", "magic"};

} // namespace

cWife::cWife(cBaseWidget* owner_)
    : cCharacter(owner_, &cLevelController::wifeUnit, "wife", WIFE_INSIDE, 12.0f)
{
    // The base value of 0 would end her first aimless walk on its first step.
    wanderTimer = 5.0f;
    payment = NewResourceAmounts();
}

cWife::~cWife() = default;

void cWife::SetType(const std::string& value)
{
    SetUpCharacter(value);
    for (const char* family : kDirectionalFamilies)
        for (char d = '0'; d <= '3'; ++d)
            AddSprite(std::string(family) + d, std::string("wife_") + family + d);
    for (const char* key : kWaitingKeys)
        AddSprite(key, std::string("wife_") + key);
    SetState(WIFE_WAITING);
}

void cWife::RefundPayment()
{
    if (IsZeroResourceAmounts(payment))
        return;
    UnitLevelOf(owner).AddResources(payment);
    ClearResourceAmounts(payment);
}

void cWife::SetPayment(const ResourceAmounts& price)
{
    // Has to come before the assignment, which would overwrite an amount not yet returned.
    RefundPayment();
    payment = price;
}

bool cWife::IsCastTarget(cObject* object)
{
    if (!object || object->GetState() == STATE_REMOVED)
        return false;
    if (object->IsObjectType(UNIT_ALTAR) || object->IsObjectType(UNIT_PRISON))
        return true;
    // A worker counts only while frozen, so one freed during her walk or cast no longer qualifies.
    auto* worker = dynamic_cast<cWorker*>(object);
    return worker && worker->IsFrozen();
}

bool cWife::WantsTrail() const
{
    return state == WIFE_WALKING && spriteKey.rfind("run", 0) == 0;
}

bool cWife::WaitsForAnimation() const
{
    return state == WIFE_WAITING || state == WIFE_CASTING;
}

void cWife::OnArrived()
{
    if (IsCastTarget(target)) {
        SetState(WIFE_CASTING);
        return;
    }
    RefundPayment();
    SetState(HeadsHome() ? WIFE_INSIDE : WIFE_WANDERING);
}

void cWife::OnAnimationEnd()
{
    if (state == WIFE_CASTING) {
        Cast();
        SetState(WIFE_WANDERING);
        return;
    }
    cCharacter::OnAnimationEnd();
}

// The price is spent only when the target takes the cast.
void cWife::Cast()
{
    // Checked again because the target may have changed while the animation played.
    if (!IsCastTarget(target)) {
        RefundPayment();
        return;
    }
    // Emptied before the message goes out, so a refund made while the target reacts finds nothing
    // to return.
    ClearResourceAmounts(payment);
    target->OnMessage(GAMEMSG_ACTIVATE, ToParam(static_cast<cObject*>(this)));
}

void cWife::EnterState(int newState)
{
    switch (newState) {
    case WIFE_WAITING:
        // The 3 must match the length of kWaitingKeys.
        PlaySprite(kWaitingKeys[SceneRandomIndex(3)], kiln::ANIM_FORWARD_ONCE);
        break;
    case WIFE_CASTING:
        PlayDirectional("magic", FacingTarget(), kiln::ANIM_FORWARD_ONCE);
        kiln::PlaySoundOnce("wife_magic");
        break;
    default:
        cCharacter::EnterState(newState);
        break;
    }
}
