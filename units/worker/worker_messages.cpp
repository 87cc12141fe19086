/*
 * Turns messages into state changes and then passes each of them on to cMan. Arrivals decide
 * whether the worker starts its job, keeps following, goes idle or is stranded, and animation ends
 * drive the resting loops. Unit messages that take the worker off its order also call
 * RefundPayment. The scare source and flight path set here are read by the tick code for as long
 * as the matching state lasts.
 */
#include <vector>

#include "engine/sound/sound.h"
#include "scene/base/base_widget.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"
#include "units/messages/unit_messages.h"
#include "units/obstacles/spent_target.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"

using kiln::vec2;

int cWorker::OnMessage(int code, MsgParam data)
{
    switch (code) {
    case OBJMSG_ANIMATION_END:
        OnAnimationEnd();
        break;
    case OBJMSG_ARRIVED:
        OnArrived(data);
        break;
    case GAMEMSG_ACTIVATE:
        SetFrozen(false);
        break;
    default:
        // The test relies on the order of the message codes: a unit message numbered outside this
        // range never reaches OnUnitMessage.
        if (code >= UNITMSG_PART_CLICKED && code <= UNITMSG_SHELL_HIT)
            OnUnitMessage(code, data);
        break;
    }
    return cMan::OnMessage(code, data);
}

void cWorker::OnAnimationEnd()
{
    switch (state) {
    case WORKER_REJOICING:
        SetState(WORKER_IDLE);
        return;
    case WORKER_RESTING:
        // With restLoops at 3, the first two animation ends start another animation and the third
        // sends the worker to idle.
        if (--restLoops <= 0) {
            SetState(WORKER_IDLE);
            return;
        }
        break;
    case WORKER_EXPLODING:
        owner->RemoveObject(this);
        return;
    default:
        break;
    }
    NextIdleAnimation();
}

void cWorker::NextIdleAnimation()
{
    const float u = SceneRandom(0.0f, 1.0f);
    std::string key;
    // A resting worker sits 80 percent of the time and eats or drinks 10 percent each; a stranded
    // one sits 80 percent and looks alert 20 percent.
    if (state == WORKER_RESTING)
        key = u < 0.8f ? "sit0" : (u < 0.9f ? "eat0" : "drink0");
    else if (state == WORKER_STRANDED)
        key = u < 0.8f ? "sit0" : "alert0";
    PlaySprite(key, kiln::ANIM_FORWARD_ONCE);
}

// A target that went away or has nothing left costs nothing and leaves the worker idle.
void cWorker::OnArrived(MsgParam data)
{
    if (!target) {
        scareSource = nullptr;
        std::vector<vec2> points;
        cObject* home = UnitLevelOf(owner).GetHomeBuilding();
        // The path is searched only when the escape flag is set, and its points are thrown away;
        // what counts is whether a way home exists.
        const bool noWayHome = escapeFlag && !UnitLevelOf(owner).FindPath(points, this, home, true);
        SetState(noWayHome ? WORKER_STRANDED : WORKER_IDLE);
        return;
    }
    // A plant that answers 1 has dealt with the arrival itself, so the ordinary start of work is
    // skipped.
    if (target->IsObjectType(UNIT_PLANT) && target->OnMessage(OBJMSG_ARRIVED, data) == 1)
        return;
    if (inLove) {
        if (target->GetState() == STATE_REMOVED)
            SetInLove(false);
        else
            Level().MoveManTo(this, target, 0);
        return;
    }
    auto* source = dynamic_cast<cSource*>(target);
    const bool spent = IsSpentTarget(target);
    if (target->GetState() == STATE_REMOVED || (source && source->GetState() == SOURCE_EXHAUSTED) || spent) {
        RefundPayment();
        SetState(WORKER_IDLE);
        return;
    }
    // The home takes bags in and is never worked on, so it keeps standing ready.
    if (!AtHome())
        target->SetState(0);
    SetState(WORKER_WORKING);
}

int cWorker::OnUnitMessage(int code, MsgParam data)
{
    // An exploding or removed worker ignores all unit messages, so no scare or alarm can pull it
    // back into another state.
    if (state == WORKER_EXPLODING || state == STATE_REMOVED)
        return 0;
    cObject* sender = FromParam<cObject>(data);
    switch (code) {
    case UNITMSG_SCARED:
        scareSource = sender;
        SetState(WORKER_FRIGHTENED);
        // The remainder runs from 0 to 1000 and 400 of its values pass, so the cry is heard about
        // two times in five.
        if (SceneRandomIndex(32768) % 1001 > 600)
            kiln::PlaySoundOnce("worker_fear");
        RefundPayment();
        break;
    case UNITMSG_THREATENED:
        scareSource = sender;
        SetState(WORKER_THREATENED);
        kiln::PlaySoundOnce("worker_fear");
        RefundPayment();
        break;
    case UNITMSG_CAPTURED:
        Capture(sender);
        break;
    case UNITMSG_FROZEN:
        SetFrozen(true);
        RefundPayment();
        break;
    case UNITMSG_CHARMED:
        scareSource = sender;
        SetState(WORKER_CHARMED);
        RefundPayment();
        break;
    case UNITMSG_ENAMOURED:
        SetInLove(true);
        break;
    case UNITMSG_ALARM: {
        RefundPayment();
        // The order is paid back even when the worker is held, frozen or stranded and cannot
        // answer the alarm; the others are sent to the sender.
        const bool held = state == WORKER_SEATED || state == WORKER_IMPRISONED || state == WORKER_STUNNED;
        if (!held && !frozen && !IsStranded())
            Level().MoveManTo(this, sender, 0);
        break;
    }
    case UNITMSG_SHELL_HIT:
        OnShellHit();
        break;
    default:
        break;
    }
    return 0;
}

// Without a prison on the level a capture only pays the order back.
void cWorker::Capture(cObject*)
{
    cObject* prison = UnitLevelOf(owner).GetPrison();
    if (prison) {
        const vec2 to = prison->GetPosition();
        // The keys run from 0 to 0.5, the same span as the flight timer. The middle one is raised
        // by 150 to form an arc: from (100, 100) to (300, 100) it passes (200, 250).
        flightPath.Clear();
        flightPath.AddKey(position, 0.0f);
        flightPath.AddKey((position + to) * 0.5f + vec2(0.0f, 150.0f), 0.25f);
        flightPath.AddKey(to, 0.5f);
        ClearEffects(true);
        spinAngle = 0.0f;
        SetTarget(prison, 0);
        RestartTimer(flightTimer, 0.5f);
        SetState(WORKER_CAPTURED);
    }
    RefundPayment();
}

// A second hit while dazed starts the daze and its sound over.
void cWorker::OnShellHit()
{
    if (state == WORKER_STUNNED) {
        RestartTimer(stunTimer, 20.0f);
        kiln::PlaySoundOnce("tank_hit");
    } else {
        SetState(WORKER_STUNNED);
    }
    UnitLevelOf(owner).Flags().tankFlag = false;
}
