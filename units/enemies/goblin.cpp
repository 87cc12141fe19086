/*
 * Runs a thief that walks to a free source, works it until it is used up for this visit, and
 * carries the profit back to its camp. Tick drops a target that a worker wants, chooses a new one
 * and steps the stealing; OnMessage handles arrival, engagement and the hit that beats it. The
 * sprite family shows the phase and also sets the walking speed, so the bag and the damage must be
 * up to date before a walk starts.
 */
#include "units/enemies/goblin.h"

#include <algorithm>
#include <unordered_set>

#include "engine/sound/sound.h"
#include "engine/text/format.h"
#include "framework/game/garden.h"
#include "framework/screens/resource_amounts.h"
#include "scene/base/level_stream.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"
#include "units/enemies/base_enemy.h"
#include "units/messages/unit_messages.h"
#include "units/resources/source.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kDamageLimit = 10.0f;
constexpr int kNoHero = 6;
constexpr int kWood = 0;
constexpr int kMoney = 2;
constexpr int kTheftsForAchievement = 5;
constexpr int kStrokeFrame = 7;

const char* const kFamilies[] = {"walk", "bag", "fear", "pick", "protect"};

bool StartsWith(const std::string& text, const char* prefix)
{
    // A search limited to position 0 can match only at the start, so the rest of the text is not
    // scanned.
    return text.rfind(prefix, 0) == 0;
}

cSource* AsSource(cObject* object)
{
    return object && object->IsObjectType(UNIT_SOURCE) ? dynamic_cast<cSource*>(object) : nullptr;
}

vec2 Toward(const vec2& from, const vec2& to)
{
    vec2 d = to - from;
    d.Normalize();
    return d;
}

void PlayScream()
{
    kiln::PlaySoundOnce(kiln::Format("bandit_scream%i", SceneRandomIndex(32768) % 3));
}

} // namespace

cGoblin::cGoblin(cBaseWidget* owner_) : cEnemy(owner_), bag(NewResourceAmounts()) {}

cGoblin::~cGoblin() = default;

int cGoblin::ResourceKindOf(const std::string& typeString)
{
    // The part after the first underscore decides: "goblin_wood" gives wood, while "goblin_money"
    // or a name without an underscore gives money.
    const size_t split = typeString.find('_');
    if (split == std::string::npos)
        return kMoney;
    return typeString.substr(split + 1) == "wood" ? kWood : kMoney;
}

float cGoblin::WalkSpeedOf(const std::string& key)
{
    // Keys end in a direction digit, so "bag2" is matched by its prefix and gives 35. Keys of the
    // remaining families give 100.
    if (StartsWith(key, "walk"))
        return 45.0f;
    if (StartsWith(key, "bag"))
        return 35.0f;
    if (StartsWith(key, "fear"))
        return 200.0f;
    return 100.0f;
}

void cGoblin::SetType(const std::string& value)
{
    cMan::SetType(value);
    resourceKind = ResourceKindOf(value);
    // Five families in four directions make 20 sprites; the key "walk0" stands for "goblin_walk0".
    for (const char* family : kFamilies)
        for (char d = '0'; d <= '3'; ++d)
            AddSprite(std::string(family) + d, std::string("goblin_") + family + d);
    iconOffset = {12.0f, -5.0f};
    SetWorkDuration(kDamageLimit);
    SetState(ENEMY_CHOOSING);
}

int cGoblin::CanStartWork()
{
    return HasHero() ? cGameObject::CanStartWork() : kNoHero;
}

int cGoblin::StartMove()
{
    // The speed comes from the sprite shown at this moment, so the family has to be changed before
    // the move starts. The mover is then started again toward the same end point.
    mover.speed = WalkSpeedOf(spriteKey);
    mover.Start(mover.to);
    return mover.IsMoving() ? 1 : 0;
}

// A goblin holds no place at its source and tells nobody, so it never keeps workers away.
void cGoblin::SetTarget(cObject* newTarget, int mode)
{
    // The mark on the old source must be cleared before the pointer is overwritten, or that source
    // would keep it after the goblin has left.
    if (cSource* previous = AsSource(target))
        previous->goblinHere = false;
    target = newTarget;
    targetMode = mode;
}

cObject* cGoblin::FindManTargeting(cObject* object)
{
    for (cObject* unit : owner->Layer(6)) {
        const auto* man = dynamic_cast<const cMan*>(unit);
        if (man && unit->IsObjectType(OBJTYPE_MAN) && man->target == object)
            return unit;
    }
    return nullptr;
}

void cGoblin::Tick()
{
    if (IsListedForRemoval())
        return;
    // Dropping comes before choosing, so a goblin that loses its source looks for another in the
    // same tick. When it sets off, the base rules and the walk wait for the next tick.
    if (DropsTarget())
        SetState(ENEMY_CHOOSING);
    if (state == ENEMY_CHOOSING && TickChoosing())
        return;
    if (state == ENEMY_ACTING)
        TickStealing();
    cEnemy::Tick();
}

// A source a worker holds or walks to, or one worn out, is given up.
bool cGoblin::DropsTarget()
{
    cSource* source = AsSource(target);
    // A camp is not a source, so a goblin on its way home never gives up its target here.
    if (!source || (source->GetUsedPlaces() == 0 && source->GetState() != SOURCE_EXHAUSTED))
        return false;
    SetTarget(nullptr, 0);
    return true;
}

// Checks the same walkers FindManTargeting would, collected once for all the candidates.
bool cGoblin::Keeps(cObject* candidate, const std::unordered_set<const cObject*>& targeted)
{
    cSource* source = AsSource(candidate);
    if (!source)
        return false;
    const int wanted = resourceKind == kWood ? SOURCE_TREE : SOURCE_NUGGET;
    // A goblin whose data is 0 takes a source with any data; otherwise the two must be equal.
    return source->kind == wanted && source->GetState() != SOURCE_EXHAUSTED && !targeted.count(source) &&
           (data == 0 || source->GetData() == data);
}

bool cGoblin::TickChoosing()
{
    std::unordered_set<const cObject*> targeted;
    for (cObject* unit : owner->Layer(6)) {
        const auto* man = dynamic_cast<const cMan*>(unit);
        if (man && man->target && unit->IsObjectType(OBJTYPE_MAN))
            targeted.insert(man->target);
    }
    ObjectList sources;
    owner->FindObjectsByType(sources, UNIT_SOURCE, -1);
    std::erase_if(sources, [&](cObject* s) { return !Keeps(s, targeted); });
    // With no source left, ChooseTarget sends the goblin home or removes it, and no scream is
    // played.
    if (!ChooseTarget(sources))
        return false;
    kiln::PlaySoundOnce("bandit_scream0");
    return true;
}

void cGoblin::TickStealing()
{
    auto* source = dynamic_cast<cGameObject*>(target);
    if (!source)
        return;
    // Comparing with the frame of the previous tick gives one sound per stroke, even when frame 7
    // lasts several ticks. The stored frame must therefore be updated after the test.
    if (lastFrame == kStrokeFrame - 1 && GetFrame() == kStrokeFrame)
        SoundTheStroke();
    lastFrame = GetFrame();
    // An answer of 0 from the source ends the work and hands over the loot.
    if (source->TickWork(GoblinWorkRate * kStep) == 0)
        TakeLoot();
}

void cGoblin::SoundTheStroke()
{
    cSource* source = AsSource(target);
    // Anything but a tree sounds like stone and does not shake. On level "004" a tree still
    // shakes, but silently.
    if (!source || source->kind != SOURCE_TREE) {
        kiln::PlaySoundOnce("bar_stone");
        return;
    }
    source->Shake(position);
    if (owner->levelName != "004")
        kiln::PlaySoundOnce("bar_tree");
}

// Without a camp the walk home fails and the goblin works the same source again.
void cGoblin::TakeLoot()
{
    auto* source = static_cast<cGameObject*>(target);
    // The bag must be filled before GoHome, because OnStateChange looks at it to choose the "bag"
    // sprites for the walk.
    bag = source->GetProfit();
    cSource* asSource = AsSource(source);
    if (asSource && asSource->kind == SOURCE_TREE) {
        // Only trees count as thefts here. The counter is raised first, so the fifth theft is the
        // one that matches, and later ones do not.
        const int thefts = ++UnitLevelOf(owner).Counters().goblinThefts;
        if (thefts == kTheftsForAchievement && owner->levelName == "012" && g_Garden)
            g_Garden->UnlockAchievement("achieve_goblin");
    }
    GoHome();
}

int cGoblin::OnMessage(int code, MsgParam data)
{
    // An arrival without a target goes on to cEnemy, which returns the goblin to choosing.
    if (code == OBJMSG_ARRIVED && target)
        return OnArrived(data);
    // This is read before the base class handles the message, so a goblin already leaving the
    // level neither changes its animation nor flees again.
    const bool inPlay = !IsOutOfPlay();
    if (code == UNITMSG_ENGAGE && inPlay) {
        if (cObject* sender = MessageSender(data))
            PlayDirectional("protect", Toward(position, sender->GetPosition()), kiln::ANIM_LOOP_FORWARD);
        else
            PlayDirectional("protect", vec2(), kiln::ANIM_LOOP_FORWARD);
    }
    const int answer = cEnemy::OnMessage(code, data);
    if (code == UNITMSG_DAMAGE && inPlay && IsBeaten())
        Flee();
    return answer;
}

int cGoblin::OnArrived(MsgParam data)
{
    // The target is not null here, so a goblin without a camp cannot match. One that has reached
    // its camp leaves before the lines below could treat the camp as a source.
    if (target == home) {
        owner->RemoveObject(this);
        return 0;
    }
    if (cSource* source = AsSource(target))
        source->goblinHere = true;
    target->SetState(SOURCE_BUSY);
    SetState(ENEMY_ACTING);
    return cEnemy::OnMessage(OBJMSG_ARRIVED, data);
}

// A beaten goblin that cannot run home leaves the level rather than stand beaten.
void cGoblin::Flee()
{
    // The damage is already at its limit, so the walk home starts with the "fear" sprites and
    // their speed of 200. The scream follows whether it runs or is removed.
    if (!GoHome())
        owner->RemoveObject(this);
    PlayScream();
}

int cGoblin::OnStateChange(int, int newState)
{
    if (newState == ENEMY_WALKING) {
        // Being beaten outranks carrying loot, so a beaten goblin with a full bag still runs in
        // fear.
        const char* family = IsBeaten() ? "fear" : !IsZeroResourceAmounts(bag) ? "bag" : "walk";
        PlayDirectional(family, GetDirection(), kiln::ANIM_LOOP_FORWARD);
    } else if (newState == ENEMY_ACTING && target) {
        PlayDirectional("pick", Toward(position, target->GetPosition()), kiln::ANIM_LOOP_FORWARD);
    }
    return 0;
}
