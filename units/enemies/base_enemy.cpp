/*
 * Releases walking enemies from one point on a timer. SetType looks the kind up in a table, reads
 * the wait and the limit from the tag and proves with a probe that the kind can be built, so the
 * tag must be in place before SetType runs. Tick then gates each step and hands over to
 * StepRelease, which draws a random wait and calls Release when the level holds fewer enemies than
 * the limit. SetSpawn and ResetWait may change the pace between ticks.
 */
#include "units/enemies/base_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "scene/base/base_widget.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"
#include "units/enemies/camp_tag.h"
#include "units/enemies/enemy.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr int kCampLayer = 5;
constexpr const char* kSender = "cBaseEnemy";

constexpr CampKind kCampKinds[] = {
    {"skeleton", UNIT_SKELETON, "skeleton_walk0"}, {"goblin_money", UNIT_GOBLIN, "goblin_walk0"},
    {"goblin_wood", UNIT_GOBLIN, "goblin_pick0"},  {"witch", UNIT_WITCH, "witch_walk0"},
    {"succub", UNIT_SUCCUB, "succub_walk0"},
};

// The kinds whose released enemies learn whether the home building can reach them.
bool MarksReachability(int type)
{
    return type == UNIT_SKELETON || type == UNIT_GOBLIN || type == UNIT_SKELETON_WIZARD;
}

} // namespace

cBaseEnemy::cBaseEnemy(cBaseWidget* owner_) : cGameObject(owner_)
{
    layer = kCampLayer;
}

cBaseEnemy::~cBaseEnemy() = default;

const CampKind* cBaseEnemy::FindKind(const std::string& name)
{
    for (const CampKind& kind : kCampKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

void cBaseEnemy::SetType(const std::string& value)
{
    type = value;
    const CampKind* kind = FindKind(value);
    // An unknown kind leaves type 0 here and, through the short circuit below, never reaches
    // CreateObject.
    releaseType = kind ? kind->releaseType : 0;
    if (kind)
        AddSprite("life", kind->editorSprite);
    const CampTag parsed = CampTag::Parse(tag);
    spawnPeriod = parsed.period;
    spawnLimit = parsed.limit;
    SetSprite("life");
    releasable = kind && MakeProbe();
    if (!releasable)
        kiln::LogMessage(kSender, kiln::LOG_WARNING, "Camp '%s' of kind '%s' releases nothing: no such enemy",
                         name.c_str(), value.c_str());
}

// The probe makes the kind's sprites wanted before the first release; it is listed for
// removal at once, so it is never counted, routed or saved.
bool cBaseEnemy::MakeProbe()
{
    cObject* probe = owner->CreateObject(releaseType, 0);
    if (!probe)
        return false;
    probe->SetType(type);
    owner->RemoveObject(probe);
    return true;
}

void cBaseEnemy::ResetWait()
{
    // A fresh timer has no wait running, so the next StepRelease draws a new random one.
    releaseTimer = kiln::Tween(0.0f, 1.0f);
}

void cBaseEnemy::SetSpawn(float period, int32_t limit)
{
    spawnPeriod = period;
    // A limit of 0 stops the releases, because no count is below it. The period is stored
    // unclamped: PeriodUsable judges it on each tick, and clearing the flag lets a new bad value
    // be logged once.
    spawnLimit = std::max<int32_t>(limit, 0);
    periodLogged = false;
}

bool cBaseEnemy::PeriodUsable() const
{
    // ReadDecimal turns a huge number in the tag into infinity, which is refused here together
    // with NaN and negative values. A period of 0 passes.
    return std::isfinite(spawnPeriod) && spawnPeriod >= 0.0f;
}

int cBaseEnemy::HitTest(const vec2& point)
{
    if (!owner->IsEditor() || !currentSprite)
        return 0;
    const kiln::Rect r = GetFrameRect(-1);
    return point.x > r.x && point.x < r.x + r.w && point.y > r.y && point.y < r.y + r.h ? 1 : 0;
}

void cBaseEnemy::Draw()
{
    if (owner->IsEditor())
        cGameObject::Draw();
}

void cBaseEnemy::Tick()
{
    // Returning before StepRelease holds the wait where it is, so it continues after a freeze or a
    // night instead of starting over.
    if (owner->IsEditor() || (owner->inputFlags & 1) != 0)
        return;
    if (releaseType == UNIT_SUCCUB && UnitLevelOf(owner).IsNight())
        return;
    if (!releasable)
        return;
    if (!PeriodUsable()) {
        if (!periodLogged)
            kiln::LogMessage(kSender, kiln::LOG_WARNING, "Camp '%s' has an unusable period %f: no releases",
                             name.c_str(), static_cast<double>(spawnPeriod));
        periodLogged = true;
        return;
    }
    StepRelease();
}

void cBaseEnemy::StepRelease()
{
    // A period of 8 gives a wait between 6.4 and 12. When the wait ends at the limit nothing is
    // released or owed: a whole new wait must run before the count is tried again.
    const int step = releaseTimer.Step(kStep);
    if (step == kiln::TWEEN_IDLE)
        RestartTimer(releaseTimer, spawnPeriod * SceneRandom(0.8f, 1.5f));
    else if (step == kiln::TWEEN_FINISHED && CountReleased() < spawnLimit)
        Release();
}

// Enemies of the type anywhere on the level count, whichever camp released them.
int cBaseEnemy::CountReleased()
{
    ObjectList found;
    owner->FindObjectsByType(found, releaseType, -1);
    const UnitLevel level = UnitLevelOf(owner);
    // Enemies already on their way out do not hold a place. Both goblin kinds release UNIT_GOBLIN,
    // so they share one count, which each camp compares with its own limit.
    return static_cast<int>(std::count_if(found.begin(), found.end(),
                                          [&level](cObject* o) { return !level.IsListedForRemoval(o); }));
}

void cBaseEnemy::Release()
{
    cObject* enemy = owner->CreateObject(releaseType, 0);
    if (!enemy)
        return;
    enemy->SetType(type);
    if (auto* walker = dynamic_cast<cEnemy*>(enemy))
        walker->home = this;
    // The position must be set before the path search below, which ends at the enemy. The data
    // goes along too: a goblin with nonzero data accepts only sources with the same data.
    enemy->SetPosition(position);
    enemy->SetData(data);
    auto* game = dynamic_cast<cGameObject*>(enemy);
    if (!game || !MarksReachability(releaseType))
        return;
    // Without a home building nothing of the player's can reach it.
    UnitLevel level = UnitLevelOf(owner);
    std::vector<vec2> scratch;
    cObject* from = level.GetHomeBuilding();
    game->workFlag = from && level.FindPath(scratch, from, enemy, false) ? 1 : 0;
}
