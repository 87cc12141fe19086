/*
 * Runs the worker tick by tick and carries its jobs through. An idle worker first tries to take
 * its bag to a plant or home, and otherwise wanders or rests. A working one advances its target's
 * cycle, reports the finished cycle to the owner and then goes idle, or walks out if it was at
 * home, so a later idle tick finds the filled bag. The door phase and the love and frozen flags
 * are shared by the walking code and the availability checks, so a change to one must be followed
 * through both.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/sound/sound.h"
#include "framework/game/garden.h"
#include "framework/screens/resource_amounts.h"
#include "scene/base/base_widget.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"
#include "units/buildings/plant.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"
#include "units/worker/worker_cloud.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kFourPi = 12.566371f;

// The fraction of the way along the mover's segment; a segment of no length is passed.
float SegmentFraction(const LinearMover& mover)
{
    const float whole = (mover.to - mover.from).Length();
    // Besides avoiding a division by zero, the 1 returned counts as past the midpoint in the door
    // checks of TickDoorAndLove.
    if (whole < 1.1920929e-7f)
        return 1.0f;
    return (mover.current - mover.from).Length() / whole;
}

// The angle is in radians and turns +x toward +y: (1, 0) turned by pi/2 becomes (0, 1).
vec2 Rotated(const vec2& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Unlock(const std::string& key)
{
    if (g_Garden)
        g_Garden->UnlockAchievement(key);
}

bool Between(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// In the editor a worker only animates where it was put, as every walker does.
void cWorker::Tick()
{
    if (owner->IsEditor()) {
        cMan::Tick();
        return;
    }
    hearts.Update(kStep);
    // While frozen, the worker skips its movement, its state logic and cMan::Tick; only the hearts
    // and the ice timer advance. The tick that thaws it also returns here, so normal ticking
    // resumes with the next one.
    if (frozen) {
        if (iceTimer.Step(kStep) != kiln::TWEEN_RUNNING)
            SetFrozen(false);
        return;
    }
    const float step = GetAnimationSpeed() / 30.0f;
    if (repositioning)
        TickReposition(step);
    // Capture turns the effects on for the flight. UpdateTrail would find no trail wanted in that
    // state and switch them off again.
    if (state != WORKER_CAPTURED)
        UpdateTrail();
    // A door crossing cut short by a state change must not leave its phase behind, since
    // IsAvailable refuses a worker whose phase is not 0.
    if (state != WORKER_WALKING)
        doorPhase = 0;
    TickState();
    // The phase grows by one per second and starts again at about 12.57, two full turns in
    // radians, which takes some 377 ticks.
    phase += kStep;
    if (phase >= kFourPi)
        phase = 0.0f;
    cMan::Tick();
}

// Moves the worker to the spot chosen by RunToApproachPoint. On arrival OnStateChange is called
// directly with WORKER_WORKING as the new state and -1 as the old, instead of going through
// SetState.
void cWorker::TickReposition(float step)
{
    const int moved = mover.Step(step);
    SetPosition(mover.current);
    if (moved == LinearMover::MOVING)
        return;
    repositioning = false;
    OnStateChange(-1, WORKER_WORKING);
}

void cWorker::UpdateTrail()
{
    bool wanted = false;
    if (SpellRuns(0)) {
        const bool walking = state == WORKER_WALKING;
        wanted = (walking && (spriteKey.rfind("run", 0) == 0 || !bag.IsEmpty())) || state == WORKER_WORKING;
    }
    // ClearEffects is called just when the wanted value differs from the present one, so a running
    // trail is not started over each tick.
    if (wanted != (ghostFlag != 0))
        ClearEffects(wanted);
}

void cWorker::TickState()
{
    switch (state) {
    case STATE_INITIAL:
        SetState(WORKER_IDLE);
        break;
    case WORKER_WALKING:
        TickWalking();
        break;
    case WORKER_FOLLOWING:
        TickFollowing();
        break;
    case WORKER_IDLE:
        TickIdle();
        break;
    case WORKER_FRIGHTENED:
        TickFrightened();
        break;
    case WORKER_WORKING:
        TickWorking();
        break;
    case WORKER_CAPTURED:
        TickCaptured();
        break;
    case WORKER_CHARMED:
        if (scareSource && scareSource->GetState() == STATE_REMOVED)
            SetState(WORKER_IDLE);
        break;
    case WORKER_STUNNED:
        if (stunTimer.Step(kStep) == kiln::TWEEN_FINISHED)
            SetState(WORKER_IDLE);
        break;
    // Resting, rejoicing and exploding are ended by OnAnimationEnd and need no step here.
    default:
        break;
    }
}

void cWorker::TickWalking()
{
    if (TickDoorAndLove())
        return;
    // An aimless stroll alone uses up the countdown. A target, love or a door crossing holds it
    // where it stands, and it goes on from there later.
    if (doorPhase != 0 || inLove || target)
        return;
    restCountdown -= kStep;
    if (restCountdown > 0.0f)
        return;
    SetState(WORKER_RESTING);
    restCountdown = SceneRandom(15.0f, 30.0f);
}

// True when an enamoured worker has caught up and the rest of the walk logic is skipped.
bool cWorker::TickDoorAndLove()
{
    const float r = SegmentFraction(mover);
    const bool home = AtHome();
    const bool moving = mover.IsMoving();
    // The index names the start of a segment, so with 4 path points the last segment has index 2,
    // from point 2 to point 3.
    const bool lastSegment = !path.empty() && pointIndex == static_cast<int>(path.size()) - 2;
    // Phase 1 is going in, -1 is coming out and 0 is clear of the door. A worker bound for home
    // turns to 1 halfway along the last segment. Once it heads elsewhere it turns to -1, and past
    // the midpoint of a segment back to 0.
    if (doorPhase == 1 && !home && moving && r < 0.5f) {
        doorPhase = -1;
    } else if (doorPhase == 0 && home && lastSegment && moving && r >= 0.5f) {
        doorPhase = 1;
        kiln::PlaySoundOnce("worker_in");
    } else if (doorPhase == -1 && !home && r >= 0.5f) {
        kiln::PlaySoundOnce("worker_out");
        doorPhase = 0;
    }
    if (!inLove)
        return false;
    // Each time this timer finishes, the worker passes through WORKER_FOLLOWING, where
    // TickFollowing plans a new path, because the one it follows may have moved on.
    const int love = loveTimer.Step(kStep);
    if (love == kiln::TWEEN_IDLE)
        RestartTimer(loveTimer, 1.0f);
    else if (love == kiln::TWEEN_FINISHED)
        SetState(WORKER_FOLLOWING);
    auto* followed = dynamic_cast<cGameObject*>(target);
    if (followed && (followed->GetPosition() - position).Length() < followed->GetReachRadius()) {
        mover.SetPosition(position);
        return true;
    }
    return false;
}

// Love ends when the succubus is removed or when the worker ahead is no longer in love, so a
// release passes down the chain from each worker to the one behind it.
void cWorker::TickFollowing()
{
    if (!inLove)
        return;
    const bool succubusGone =
        target && target->IsObjectType(UNIT_SUCCUB) && target->GetState() == STATE_REMOVED;
    auto* worker = dynamic_cast<cWorker*>(target);
    if (succubusGone || (worker && !worker->inLove))
        SetInLove(false);
    else if (target)
        Level().MoveManTo(this, target, 0);
}

bool cWorker::WanderPath(std::vector<vec2>& points)
{
    points.clear();
    return Level().FindRandomCellNear(points, this) && !points.empty();
}

void cWorker::TickIdle()
{
    // DeliverBag also returns true when it has just stranded the worker, so the wandering below
    // cannot overwrite that state.
    if (DeliverBag())
        return;
    std::vector<vec2> points;
    if (WanderPath(points))
        MoveAlongPath(points, nullptr, 0);
    else
        SetState(WORKER_RESTING);
}

// Away from the scare within 30 degrees either side, 100 to 200 units off.
void cWorker::TickFrightened()
{
    if (!scareSource)
        return;
    vec2 away = position - scareSource->GetPosition();
    away.Normalize();
    away = Rotated(away, SceneRandom(-0.5235988f, 0.5235988f));
    const float distance = SceneRandom(100.0f, 200.0f);
    cLevelServices& level = Level();
    UnitLevel unitLevel = UnitLevelOf(owner);
    GridCell aim, goal, own;
    level.WorldToCell(aim, position + away * distance);
    unitLevel.FindFreeCellNear(goal, aim);
    level.GetObjectCell(own, this);
    std::vector<vec2> points;
    // A goal that is the worker's own cell or still the default cell is not used, and a random
    // walk nearby is tried instead. If that fails too, the state stays as it is and the next
    // frightened tick tries again with new random values.
    bool found = goal != own && goal != GridCell{} && unitLevel.FindPathToCell(points, this, goal, true);
    if (!found)
        found = WanderPath(points);
    if (found)
        MoveAlongPath(points, nullptr, 0);
}

void cWorker::TickWorking()
{
    auto* work = dynamic_cast<cGameObject*>(target);
    if (!work) {
        SetState(WORKER_IDLE);
        return;
    }
    const float step = GetAnimationSpeed() / 30.0f;
    if (work->TickWork(step) == 0) {
        // The record lives on the stack, so its receiver may use it only during this call. It is
        // sent before the state changes, because the idle tick looks into the bag that the
        // delivery fills.
        DeliveryRecord delivery{target, this};
        owner->OnInput(GAMEMSG_WORKER_DELIVERED, ToParam(&delivery));
        if (AtHome())
            WalkOutOfHome();
        else
            SetState(WORKER_IDLE);
        return;
    }
    // The timers run on a step scaled by the animation speed, so a faster worker is heard and
    // changes place more often. No sound is played during a run to another spot.
    if (!workSound.empty() && soundTimer.Step(step) != kiln::TWEEN_RUNNING && !repositioning)
        PlayWorkSound();
    const int reposition = repositionTimer.Step(step);
    if (reposition == kiln::TWEEN_IDLE)
        RestartTimer(repositionTimer, 2.8f);
    else if (reposition == kiln::TWEEN_FINISHED)
        RunToApproachPoint();
}

void cWorker::WalkOutOfHome()
{
    // The home is read from the target before the move, which is given a null target. The path
    // starts at the worker's position and passes the home's approach points in their order.
    cObject* home = target;
    doorPhase = -1;
    std::vector<vec2> points{position};
    for (const vec2& p : home->GetApproachPoints())
        points.push_back(p);
    MoveAlongPath(points, nullptr, 0);
}

// Several builders on one building sound as one: only the first in layer order is heard.
void cWorker::PlayWorkSound()
{
    if (workSound == "build" && target->GetUsedPlaces() > 1) {
        cObject* first = nullptr;
        for (cObject* o : owner->Layer(6))
            if (auto* w = dynamic_cast<cWorker*>(o); w && w->target == target) {
                first = w;
                break;
            }
        if (first == this)
            kiln::PlaySoundOnce(workSound);
    } else {
        kiln::PlaySoundOnce(workSound);
        if (auto* source = dynamic_cast<cSource*>(target); source && source->kind == SOURCE_TREE)
            source->Shake(position);
    }
    // Workers kept silent restart their timers too, so when the first one leaves, the next in
    // layer order is heard at its own beat.
    RestartTimer(soundTimer, soundPeriod);
}

void cWorker::TickCaptured()
{
    if (flightTimer.Step(kStep) == kiln::TWEEN_FINISHED) {
        SetState(WORKER_IMPRISONED);
        return;
    }
    SetPosition(flightPath.Evaluate(flightTimer.current));
    const vec2 tangent = flightPath.Derivative(flightTimer.current);
    // The spin follows the flight: moving right lowers the angle by 0.3 a tick, and moving left or
    // straight up or down raises it.
    spinAngle += tangent.x > 0.0f ? -0.3f : 0.3f;
    SetAngle(spinAngle);
}

// Two points mark the ends of a line and the result lies at random on it: (0, 0) and (40, 0) with
// t = 0.25 give (10, 0). Points after the second are ignored, and an empty list gives a default
// vector.
vec2 cWorker::PickApproachPoint()
{
    if (approachPoints.empty())
        return {};
    if (approachPoints.size() == 1)
        return approachPoints.front();
    const float t = SceneRandom(0.0f, 1.0f);
    return approachPoints[0] + (approachPoints[1] - approachPoints[0]) * t;
}

void cWorker::RunToApproachPoint()
{
    // With fewer than two points there is no other spot to run to, so the worker stays where it
    // is.
    if (approachPoints.size() < 2)
        return;
    const vec2 point = PickApproachPoint();
    mover.SetPosition(position);
    mover.to = point;
    vec2 heading = point - position;
    heading.Normalize();
    PlayDirectional("run", heading, kiln::ANIM_LOOP_FORWARD);
    repositioning = true;
    StartMove();
}

void cWorker::CancelJob()
{
    SetTarget(nullptr, 0);
    SetState(WORKER_IDLE);
}

// Against a building's side the worker faces straight across the grid, not at its centre.
vec2 cWorker::GetDirectionToTarget()
{
    if (!target)
        return {};
    vec2 direction = target->GetPosition() - position;
    auto* work = dynamic_cast<cGameObject*>(target);
    GridCell first, last, own;
    cLevelServices& level = Level();
    if (work && (work->footprintWidth > 1 || work->footprintHeight > 1) &&
        level.GetObjectCellBounds(target, first, last)) {
        vec2 axisX, axisY;
        UnitLevelOf(owner).GetGridAxes(axisX, axisY);
        level.GetObjectCell(own, this);
        // For a building on columns 4 to 6 and rows 2 to 3, a worker at column 5, row 4 faces
        // along -axisY, and one at column 5, row 1 along +axisY. A worker off a corner, such as
        // column 7, row 4, matches neither range and keeps the direct line.
        if (Between(own.column, first.column, last.column))
            direction = own.row > first.row ? axisY * -1.0f : axisY;
        else if (Between(own.row, first.row, last.row))
            direction = own.column > first.column ? axisX * -1.0f : axisX;
    }
    direction.Normalize();
    return direction;
}

void cWorker::SetBag(const ResourceAmounts& amounts, cObject* origin)
{
    bag.amounts = amounts;
    bag.origin = origin;
}

// Food, wood and money go to their plant while a seat of it works, everything else home.
bool cWorker::DeliverBag()
{
    const auto first = std::find_if(bag.amounts.begin(), bag.amounts.end(), [](int32_t v) { return v != 0; });
    if (first == bag.amounts.end())
        return false;
    UnitLevel unitLevel = UnitLevelOf(owner);
    cObject* home = unitLevel.GetHomeBuilding();
    if (!bag.origin || !home)
        return false;
    cObject* destination = nullptr;
    if (!bag.origin->IsObjectType(UNIT_ITEM)) {
        static const char* const kPlants[] = {"sawmill00", "mill00", "goldmill00"};
        // The whole bag goes to one place, chosen by the first amount found in this order: {3, 2,
        // 0} has something at index 1 and goes to mill00. A bag whose origin is an item skips the
        // plants and goes home.
        const int order[] = {1, 0, 2};
        for (int index : order)
            if (static_cast<size_t>(index) < bag.amounts.size() &&
                bag.amounts[static_cast<size_t>(index)] != 0) {
                destination = unitLevel.FindPlant(kPlants[index]);
                break;
            }
    }
    const auto* plant = dynamic_cast<const cPlant*>(destination);
    if (plant && plant->GetWorkingCount() == 0)
        destination = nullptr;
    if (!destination)
        destination = home;
    // A failed move strands the worker with the bag still in hand. The result is true all the
    // same, since the worker's next state has been settled.
    if (!Level().MoveManTo(this, destination, 0))
        SetState(WORKER_STRANDED);
    return true;
}

void cWorker::RefundPayment()
{
    // Several events can ask for the same refund. Clearing the payment after adding it makes a
    // repeated call do nothing.
    if (std::none_of(payment.begin(), payment.end(), [](int32_t v) { return v != 0; }))
        return;
    UnitLevelOf(owner).AddResources(payment);
    ClearResourceAmounts(payment);
}

// Stricter than IsAvailable: the worker must also have no target, an empty bag and no scare
// source.
bool cWorker::IsFreeForJob()
{
    return state != WORKER_STRANDED && !target && bag.IsEmpty() && !scareSource && doorPhase == 0 &&
           IsAvailable();
}

bool cWorker::IsAvailable()
{
    switch (state) {
    case WORKER_STRANDED:
    case WORKER_SEATED:
    case WORKER_IMPRISONED:
    case WORKER_CHARMED:
    case WORKER_STUNNED:
    case WORKER_EXPLODING:
    case STATE_REMOVED:
        return false;
    default:
        break;
    }
    // Covers the first half of the last segment home, before TickDoorAndLove sets the door phase
    // at the midpoint.
    const bool enteringHome = AtHome() && !path.empty() && pointIndex == static_cast<int>(path.size()) - 2;
    return !frozen && !inLove && !enteringHome && doorPhase == 0;
}

// The frozen count follows the flag; a second freeze only restarts the ice.
void cWorker::SetFrozen(bool on)
{
    UnitLevel unitLevel = UnitLevelOf(owner);
    UnitCounters& counters = unitLevel.Counters();
    const bool was = frozen;
    frozen = on;
    if (on) {
        ShowMark(true);
        SetTarget(nullptr, 0);
        RestartTimer(iceTimer, 30.0f);
        // The old flag is tested before the increment, so freezing a frozen worker again does not
        // count it twice. The achievement needs the fourth worker frozen at the same time.
        if (!was && ++counters.frozenWorkers == 4 && owner->levelName == "005")
            Unlock("achieve_ice_block");
        return;
    }
    ShowMark(false);
    // GAMEMSG_ACTIVATE also asks a worker that is not frozen to thaw, so the count drops only if
    // the flag was set.
    if (was)
        counters.frozenWorkers = std::max(0, counters.frozenWorkers - 1);
}

// The chain is walked once through each worker, so it ends even when targets form a ring.
void cWorker::SetInLove(bool on)
{
    if (on == inLove)
        return;
    inLove = on;
    UnitLevel unitLevel = UnitLevelOf(owner);
    UnitCounters& counters = unitLevel.Counters();
    if (!on) {
        scareSource = nullptr;
        SetTarget(nullptr, 0);
        SetState(WORKER_IDLE);
        counters.enamouredWorkers = std::max(0, counters.enamouredWorkers - 1);
        return;
    }
    // The search starts at the scare source, which the charm message sets, and looks for the
    // worker at the end of the queue. If A follows the source and B follows A, a new worker steps
    // from the source to A, then to B, and is sent after B. Without a source it is not moved.
    cObject* end = scareSource;
    std::set<cObject*> taken{this};
    for (bool grown = end != nullptr; grown;) {
        grown = false;
        for (cObject* o : owner->Layer(6)) {
            auto* w = dynamic_cast<cWorker*>(o);
            if (w && !taken.count(w) && w->target == end) {
                taken.insert(w);
                end = w;
                grown = true;
                break;
            }
        }
    }
    if (end)
        Level().MoveManTo(this, end, 0);
    if (++counters.enamouredWorkers == 5)
        Unlock("achieve_in_love");
}

void cWorker::ShowMark(bool on)
{
    if (owner->levelName == "014")
        return;
    if (on) {
        // One cloud at a time is kept for each worker, and it stays at the place where it was
        // made.
        if (!cloud)
            cloud = SpawnWorkerCloud(owner, position + vec2(0.0f, 80.0f));
        return;
    }
    if (cloud)
        owner->RemoveObject(cloud);
    cloud = nullptr;
}

// A worker at the door or in love skips the base check; TickFollowing plans the enamoured worker's
// path anew instead.
void cWorker::CheckPathBlocked()
{
    if (doorPhase == 0 && !inLove)
        cMan::CheckPathBlocked();
}

void cWorker::CheckStuck()
{
    if (doorPhase == 0 && !inLove)
        cMan::CheckStuck();
}
