/*
 * Drives a worker as a state machine in which SetState leads to OnStateChange, which first undoes
 * the old state in LeaveState and then starts the new one in EnterState. Sprite keys tie the parts
 * together: a family name plus a direction digit selects the picture, and its first letters set
 * walking speed and animation rate. PlanFor turns the target into an animation and a sound rhythm
 * for the working state. Removal and explosion both go through ReleaseJob, which gives back what
 * the worker held. SetType must run before any state is entered, since it registers the sprites.
 */
#include "units/worker/worker.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/sound.h"
#include "framework/game/garden.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"
#include "units/buildings/plant.h"
#include "units/buildings/prison.h"
#include "units/obstacles/barrier.h"
#include "units/resources/source.h"
#include "units/worker/worker_cloud.h"

using kiln::vec2;

namespace
{

// Values smaller than this are treated as zero before a division.
constexpr float kShortest = 1.1920929e-7f;

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can only match at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// Walk speed and the ground speed the rate factor aims at, by the sprite key's first letters.
struct GaitRow {
    const char* prefix;
    float walkSpeed;
    float groundSpeed;
};

// A ground speed of 0 means there is no rate to aim at, and RateOf then answers 1.
const GaitRow kGaits[] = {
    {"walk", 20.0f, 20.0f},  {"tied", 25.0f, 35.0f},  {"run", 150.0f, 170.0f},
    {"bag", 120.0f, 140.0f}, {"scare", 150.0f, 0.0f},
};

const GaitRow* GaitOf(const std::string& key)
{
    for (const GaitRow& row : kGaits)
        if (StartsWith(key, row.prefix))
            return &row;
    return nullptr;
}

// The sound plan of an animation: sound, first delay, period.
struct SoundRow {
    const char* animation;
    const char* sound;
    float firstDelay;
    float period;
};

// The names must equal the animation PlanFor picks, so directional families stand here without
// their digit. A tree gives its first stroke sound after 0.5 and then has a period of 0.8.
const SoundRow kSoundPlans[] = {
    {"hack", "bar_tree", 0.5f, 0.8f}, {"pick", "bar_stone", 0.4f, 0.85f}, {"build", "build", 0.4f, 0.9f},
    {"collect0", "take", 0.1f, 0.5f}, {"water0", "well", 0.3f, 1.0f},
};

// Each of these has four views, numbered 0 to 3; the single keys below have one.
const char* const kDirectionalFamilies[] = {"stand", "run", "walk",  "build", "pick",
                                            "hack",  "bag", "scare", "tied",  "kontuz"};
const char* const kSingleKeys[] = {"collect0", "water0", "sit0", "alert0", "eat0", "drink0", "jump0"};

// Null and objects of other classes both give SOURCE_NONE, so callers need no test of their own.
int SourceKindOf(cObject* object)
{
    auto* source = dynamic_cast<cSource*>(object);
    return source ? source->kind : SOURCE_NONE;
}

void Unlock(const std::string& key)
{
    if (g_Garden)
        g_Garden->UnlockAchievement(key);
}

} // namespace

// Amounts without an origin count as empty too, so such a worker runs with the "run" sprite and
// not the "bag" one.
bool ResourceBag::IsEmpty() const
{
    const bool none = std::all_of(amounts.begin(), amounts.end(), [](int32_t v) { return v == 0; });
    return none || !origin;
}

void ResourceBag::Clear()
{
    ClearResourceAmounts(amounts);
    origin = nullptr;
}

// Clears all progress before starting, so a timer still under way begins again from zero. The
// period becomes the end value that DrawBar divides by.
void RestartTimer(kiln::Tween& timer, float period)
{
    timer.start = timer.end = timer.current = 0.0f;
    timer.elapsed = timer.duration = 0.0f;
    timer.Start(period);
}

cWorker::cWorker(cBaseWidget* owner_) : cMan(owner_)
{
    layer = 6;
    bag.amounts = NewResourceAmounts();
    payment = NewResourceAmounts();
}

cWorker::~cWorker()
{
    hearts.Release();
}

// The sprites are registered before the state is set, because entering the resting state plays
// "sit0" at once. Workers rest in the level editor and start idle in play.
void cWorker::SetType(const std::string& value)
{
    cMan::SetType(value);
    progressOffset = {0.0f, -20.0f};
    RegisterSprites();
    shieldSprite.Load("effect_shield", kiln::ANIM_STOPPED, false);
    iceSprite.Load("worker_ice", kiln::ANIM_STOPPED, false);
    hearts.Create(owner->GetSpriteBatch(), "hearts");
    hearts.SetEnabled(false);
    SetState(UnitLevelOf(owner).OpensEditorAfterLoad() ? WORKER_RESTING : WORKER_IDLE);
}

// The scare family's sprites are "worker_scared"; its keys lack the "d".
void cWorker::RegisterSprites()
{
    for (const char* family : kDirectionalFamilies) {
        const std::string base = family;
        const std::string sprite = base == "scare" ? "worker_scared" : "worker_" + base;
        // Appends the digit to both names: "run" with '2' maps "run2" to "worker_run2", and
        // "scare" maps "scare2" to "worker_scared2".
        for (char d = '0'; d <= '3'; ++d)
            AddSprite(base + d, sprite + d);
    }
    for (const char* key : kSingleKeys)
        AddSprite(key, std::string("worker_") + key);
    AddSprite("explosion", "effect_explosion");
}

// Keys outside the gait table, such as "stand1", get a speed of 10.
float cWorker::WalkSpeedOf(const std::string& key)
{
    const GaitRow* gait = GaitOf(key);
    return gait ? gait->walkSpeed : 10.0f;
}

// Matches the steps to the ground covered: "run" at 150 gives 170 / 150, about 1.13, and about
// 1.47 while repositioning. A speed near zero is replaced by 1 so that the division stays finite.
float cWorker::RateOf(const std::string& key, float walkSpeed, bool repositioningNow)
{
    const float v = walkSpeed < kShortest ? 1.0f : walkSpeed;
    const GaitRow* gait = GaitOf(key);
    if (!gait || gait->groundSpeed == 0.0f)
        return 1.0f;
    if (repositioningNow && StartsWith(key, "run"))
        return 220.0f / v;
    return gait->groundSpeed / v;
}

float cWorker::GetAnimationSpeed()
{
    // Uses the mover's present speed, not the table's. With spell 0 running, a rate of 1.13
    // becomes about 2.04, but only while walking or working.
    float rate = RateOf(spriteKey, mover.speed, repositioning);
    if ((state == WORKER_WALKING || state == WORKER_WORKING) && SpellRuns(0))
        rate *= 1.8f;
    return rate;
}

// A timer of zero or more means the spell is running; a negative one means it is not.
bool cWorker::SpellRuns(int kind)
{
    return UnitLevelOf(owner).GetSpellTimer(kind) >= 0.0f;
}

// The speed comes from the current sprite key and the goal from mover.to, so both must be set
// before this call. Returns 0 if the mover has nowhere to go.
int cWorker::StartMove()
{
    mover.speed = WalkSpeedOf(spriteKey);
    mover.Start(mover.to);
    return mover.IsMoving() ? 1 : 0;
}

// The count of units in the trouble states follows every entry and exit, even a repeated one.
int cWorker::SetState(int newState)
{
    // Has to be read before the base class replaces the state.
    const int oldState = state;
    const int result = cMan::SetState(newState);
    const auto counted = [](int s) { return s == WORKER_STRANDED || s == WORKER_IMPRISONED; };
    if (counted(oldState) || counted(newState))
        owner->QueueMessage(WIDMSG_UNITS_CHANGED, UNIT_WORKER);
    return result;
}

int cWorker::OnStateChange(int oldState, int newState)
{
    // Leaving comes first so that a state entered again from itself ends up set: the other way
    // round, a stranded worker would lose its mark and a working one its sound plan.
    LeaveState(oldState);
    EnterState(newState);
    return 0;
}

void cWorker::LeaveState(int oldState)
{
    switch (oldState) {
    case WORKER_WORKING:
        // A fresh timer and an empty name leave no stroke sound pending once the work ends.
        soundTimer = kiln::Tween{0.0f, 1.0f};
        workSound.clear();
        firstSoundDelay = soundPeriod = 0.0f;
        break;
    case WORKER_SEATED:
        kiln::PlaySoundOnce("worker_out");
        break;
    case WORKER_STRANDED:
        ShowMark(false);
        break;
    case WORKER_CAPTURED:
        SetAngle(0.0f);
        // Spell 0 may still be running after the capture, and then its effects must stay.
        if (!SpellRuns(0))
            ClearEffects(false);
        break;
    case WORKER_CHARMED:
        if (hearts.IsEnabled())
            hearts.SetEnabled(false);
        break;
    default:
        break;
    }
}

void cWorker::EnterState(int newState)
{
    switch (newState) {
    case WORKER_WALKING:
        PlayDirectional(WalkingSprite(), GetDirection(), kiln::ANIM_LOOP_FORWARD);
        break;
    case WORKER_RESTING:
        restLoops = 5;
        PlaySprite("sit0", kiln::ANIM_FORWARD_ONCE);
        break;
    case WORKER_REJOICING:
        kiln::PlaySoundOnce("worker_joy");
        PlaySprite("jump0", kiln::ANIM_FORWARD_ONCE);
        break;
    case WORKER_IDLE:
        // Becoming idle also drops the target, so a worker without a job holds no place at one.
        SetTarget(nullptr, 0);
        break;
    case WORKER_WORKING:
        EnterWorking();
        break;
    case WORKER_SEATED:
        kiln::PlaySoundOnce("worker_in");
        break;
    case WORKER_STRANDED:
        PlaySprite("sit0", kiln::ANIM_FORWARD_ONCE);
        ShowMark(true);
        break;
    case WORKER_THREATENED:
        if (scareSource) {
            // Points from the threat to the worker: a threat 30 to the left gives (1, 0) after
            // normalizing, so the worker faces right, away from it. Without a threat the sprite
            // stays as it is.
            vec2 away = position - scareSource->GetPosition();
            away.Normalize();
            PlayDirectional("scare", away, kiln::ANIM_LOOP_FORWARD);
        }
        break;
    case WORKER_IMPRISONED:
        EnterImprisoned();
        break;
    case WORKER_CHARMED:
        EnterCharmed();
        break;
    case WORKER_EXPLODING:
        EnterExploding();
        break;
    case WORKER_STUNNED:
        EnterStunned();
        break;
    case STATE_REMOVED:
        ReleaseJob();
        break;
    default:
        break;
    }
}

// The tests are ranked: a scare source outweighs a target, and a target outweighs escape and door.
// A worker with a target runs until its bag holds something.
std::string cWorker::WalkingSprite() const
{
    if (scareSource)
        return inLove ? "tied" : "scare";
    if (target)
        return bag.IsEmpty() ? "run" : "bag";
    return escapeFlag || doorPhase == -1 ? "run" : "walk";
}

bool cWorker::AtHome() const
{
    return target && target == UnitLevelOf(owner).GetHomeBuilding();
}

// Without a target the plan stays empty. An item gives a sound but no animation, which
// EnterWorking handles separately.
WorkPlan cWorker::PlanFor(cObject* target)
{
    WorkPlan plan;
    if (!target)
        return plan;
    const int sourceKind = SourceKindOf(target);
    const bool isBarrier = target->IsObjectType(UNIT_BARRIER);
    if (target->IsObjectType(UNIT_ITEM)) {
        plan.sound = "take";
        return plan;
    }
    // Bridges are tested before the general barrier case so that they are built and not picked.
    // The barrier "log00" is likewise kept out of "pick" and is hacked like a tree.
    if (target->IsObjectType(UNIT_BUILD) || cBarrier::IsBridge(target))
        plan.animation = "build";
    else if ((isBarrier && target->GetType() != "log00") || sourceKind == SOURCE_NUGGET)
        plan.animation = "pick";
    else if (sourceKind == SOURCE_TREE || target->GetType() == "log00")
        plan.animation = "hack";
    else if (sourceKind == SOURCE_WELL)
        plan.animation = "water0";
    else if (target->IsObjectType(UNIT_FIELD) || target->IsObjectType(UNIT_BONFIRE))
        plan.animation = "collect0";
    // These two animations have a single view, so there is no direction to turn to.
    plan.facesTarget = plan.animation != "water0" && plan.animation != "collect0";
    const bool bonfire = target->IsObjectType(UNIT_BONFIRE);
    // A bonfire shares "collect0" with the field but stays silent, so its row is passed over.
    for (const SoundRow& row : kSoundPlans)
        if (plan.animation == row.animation && !(bonfire && plan.animation == "collect0")) {
            plan.sound = row.sound;
            plan.firstDelay = row.firstDelay;
            plan.period = row.period;
        }
    return plan;
}

// An item target plays the empty key: the worker leaves it on its first work tick.
void cWorker::EnterWorking()
{
    repositionTimer = kiln::Tween{0.0f, 1.0f};
    // The old payment and sound are cleared before the early return, so a worker entering its home
    // keeps neither from the last job.
    ClearResourceAmounts(payment);
    workSound.clear();
    if (!target || AtHome())
        return;
    const WorkPlan plan = PlanFor(target);
    if (plan.animation == "water0")
        UnitLevelOf(owner).Flags().manaWellFlag = false;
    workSound = plan.sound;
    firstSoundDelay = plan.firstDelay;
    soundPeriod = plan.period;
    if (target->IsObjectType(UNIT_ITEM)) {
        PlaySprite("", kiln::ANIM_LOOP_FORWARD);
        return;
    }
    // Without an animation the sound timer is not started either.
    if (plan.animation.empty())
        return;
    PlayDirectional(plan.animation, plan.facesTarget ? GetDirectionToTarget() : vec2(),
                    kiln::ANIM_LOOP_FORWARD);
    RestartTimer(soundTimer, firstSoundDelay);
}

// A daze at a field or well (work without a facing) shows the front view, looping.
void cWorker::EnterStunned()
{
    // The target and its kind must be read before SetTarget drops them below.
    const bool front = !target || target->IsObjectType(UNIT_FIELD) || SourceKindOf(target) == SOURCE_WELL;
    if (front)
        PlaySprite("kontuz3", kiln::ANIM_LOOP_FORWARD);
    else
        PlayDirectional("kontuz", GetDirection(), kiln::ANIM_LOOP_FORWARD);
    SetTarget(nullptr, 0);
    RestartTimer(stunTimer, 20.0f);
    kiln::PlaySoundOnce("tank_hit");
}

void cWorker::EnterCharmed()
{
    if (scareSource)
        PlayDirectional("stand", scareSource->GetPosition() - position, kiln::ANIM_LOOP_FORWARD);
    // Hearts already showing keep their place; otherwise they appear 50 above the worker.
    if (!hearts.IsEnabled()) {
        hearts.SetPosition(position + vec2(0.0f, 50.0f));
        hearts.SetEnabled(true);
    }
}

void cWorker::EnterImprisoned()
{
    scareSource = nullptr;
    // The cast gives null if the level has no prison, and then no prisoner is added.
    if (auto* prison = dynamic_cast<cPrison*>(UnitLevelOf(owner).GetPrison()))
        prison->AddPrisoner();
    // Testing for exactly 5 asks for the achievement once, as the count passes that number, and
    // not at every later imprisonment.
    if (++UnitLevelOf(owner).Counters().prisonUses == 5)
        Unlock("achieve_prison");
}

// A blown-up worker lets go of everything it held before it goes.
void cWorker::EnterExploding()
{
    PlaySprite("explosion", kiln::ANIM_FORWARD_ONCE);
    kiln::PlaySoundOnce("explosion");
    ReleaseJob();
}

// A seated worker that leaves this way still counts as seated while it lets go of its target,
// so it frees its seat itself.
void cWorker::ReleaseJob()
{
    RefundPayment();
    // The plant and the seat number are taken from the target and its mode before SetTarget clears
    // both. Modes for seats start at 2, so mode 2 frees seat 0.
    auto* seatPlant = state == WORKER_SEATED ? dynamic_cast<cPlant*>(target) : nullptr;
    const int seat = targetMode - 2;
    SetTarget(nullptr, 0);
    if (seatPlant)
        seatPlant->FreeSeat(seat);
    if (frozen)
        SetFrozen(false);
    // Clearing the flag lets the worker leave the level's count only once, and the count never
    // falls below zero.
    if (inLove) {
        inLove = false;
        UnitLevel unitLevel = UnitLevelOf(owner);
        UnitCounters& counters = unitLevel.Counters();
        counters.enamouredWorkers = std::max(0, counters.enamouredWorkers - 1);
    }
    scareSource = nullptr;
    ShowMark(false);
}

// Only thawing costs anything: 20 of the fourth amount, mana. A list too short to hold it stays
// all zero.
ResourceAmounts cWorker::GetPrice()
{
    ResourceAmounts price = NewResourceAmounts();
    if (frozen && price.size() > 3)
        price[3] = 20;
    return price;
}

std::string cWorker::GetHintText()
{
    // Being frozen comes first, so a worker frozen at work shows the price of thawing and not the
    // offer to free it.
    if (frozen)
        return Text("Unfreeze") + ": " + FormatPrice(GetPrice(), UnitLevelOf(owner).GetStock()) + "\n";
    if (state == WORKER_WORKING)
        return Text("FreeWorker");
    return std::string();
}

// A worker can be clicked at a tunnel or bonfire job, or anywhere in its frame while frozen.
// Otherwise it answers 0.
int cWorker::HitTest(const vec2& point)
{
    if (state == WORKER_WORKING && target &&
        (target->IsObjectType(UNIT_TUNNEL_BUILD) || target->IsObjectType(UNIT_BONFIRE)))
        return cGameObject::HitTest(point);
    if (frozen && currentSprite)
        return GetFrameRect(-1).Contains(point.x, point.y) ? 1 : 0;
    return 0;
}

void cWorker::Draw()
{
    // Effects are drawn before the test below, so they still show for a worker who is inside and
    // not drawn.
    DrawEffects();
    const bool inside = state == WORKER_SEATED || state == WORKER_IMPRISONED ||
                        (state == WORKER_WORKING && AtHome()) || doorPhase != 0;
    if (inside)
        return;
    // A captured worker shows only its extras, not its own figure.
    if (state == WORKER_CAPTURED)
        cObject::DrawExtra();
    else
        cMan::Draw();
    if (SpellRuns(5))
        DrawShield();
    if (frozen)
        DrawBar(iceTimer);
    if (state == WORKER_STUNNED)
        DrawBar(stunTimer);
    hearts.Draw(owner->viewMatrix);
    if (frozen)
        iceSprite.Draw(position, owner->GetSpriteBatch(), GetColor());
}

void cWorker::DrawShield()
{
    // Two copies turn in opposite directions and stretch by up to 0.04 in opposite senses: at
    // phase 0 their scales are (0.7, 0.74) and (0.7, 0.66).
    const float s = std::sin(2.0f * phase) / 25.0f, c = std::cos(2.0f * phase) / 25.0f;
    const vec2 at = position + vec2(0.0f, 25.0f);
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    shieldSprite.DrawRotated({0.7f + s, 0.7f + c}, at, GetColor(), batch, phase);
    shieldSprite.DrawRotated({0.7f - s, 0.7f - c}, at, GetColor(), batch, -phase);
}

// A timer never started has no end to divide by and shows no bar.
void cWorker::DrawBar(const kiln::Tween& timer)
{
    if (std::fabs(timer.end) < kShortest)
        return;
    // The share of the period that has passed: a stun timer at 5 of 20 fills a quarter of the bar.
    Level().DrawProgressBar(position + progressOffset, timer.current / timer.end);
}
