/*
 * Runs a cannon tower in steps of 1/30 s. A ready tower either collapses or waits out its reload,
 * scans for the nearest valid target and launches a shell at it; StepShells later calls HitTarget
 * for the shells that arrive, so the damage is read on landing, not on firing. The player's tower
 * takes its price, damage and reload from a table by level, while the enemy tower gets fixed
 * numbers and skips that path. A running shake timer takes over the tick until the tower is a site
 * again.
 */
#include "units/buildings/tower.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_batch.h"
#include "engine/sound/sound.h"
#include "framework/game/middle.h"
#include "framework/screens/resource_amounts.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"
#include "units/enemies/enemy.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kScanPeriod = 0.2f;
constexpr float kFarthest = 10000.0f;
constexpr float kWorkTime = 4.0f;
constexpr float kCollapseStart = 3.5f;
constexpr float kSmokeFrom = 3.0f;
constexpr float kBlastsUntil = 1.0f;
constexpr float kBlastPeriod = 0.3f;
constexpr int kShieldSpell = 5;
constexpr size_t kWood = 0;
constexpr size_t kMoney = 2;
// Translucent red, alpha 50.
constexpr uint32_t kRangeColor = 0x32FF0000u;
const char* const kBlastSounds[] = {"explosion00", "explosion01", "explosion02"};

struct TowerLevel {
    int32_t wood;
    int32_t money;
    float damage;
    float reloadTime;
};

// The price of the work that raises the tower from a level, and its firing at that level.
const TowerLevel kSiteLevel = {20, 30, 0.0f, 0.0f};
const TowerLevel kStandingLevels[] = {{10, 10, 2.0f, 1.8f}, {10, 10, 3.0f, 1.3f}, {10, 10, 4.0f, 0.3f}};

float Distance(const vec2& a, const vec2& b)
{
    const vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

cTower::cTower(cBaseWidget* owner_) : cBuild(owner_)
{
    towerPrice = NewResourceAmounts();
    layer = 6;
}

cTower::~cTower()
{
    smokeLow.Release();
    smokeHigh.Release();
}

void cTower::SetType(const std::string& value)
{
    type = value;
    shellSprite.Load("cannon", kiln::ANIM_STOPPED, false);
    for (AnimatedSprite& blast : blasts)
        blast.Load("effect_explosion", kiln::ANIM_STOPPED, false);
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    smokeLow.Create(batch, "build_smoke=32");
    smokeLow.SetEnabled(false);
    smokeHigh.Create(batch, "build_smoke=48");
    smokeHigh.SetEnabled(false);
    // The enemy tower returns before ApplyLevel and the base's SetType, so its state, level and
    // sprite have to be set in SetUpEnemyTower.
    if (value == "tower_enemy00") {
        SetUpEnemyTower();
        return;
    }
    if (value == "tower00") {
        AddSprite("none", "zone1x1");
        AddSprite("0", "tower00");
        AddSprite("1", "tower00_up1");
        AddSprite("2", "tower00_up2");
        range = 250.0f;
        counterOffset = {-15.0f, 5.0f};
    }
    ApplyLevel();
    cBuild::SetType(value);
}

void cTower::SetUpEnemyTower()
{
    AddSprite("0", "tower_enemy00");
    range = 200.0f;
    reloadTime = 1.0f;
    damage = 2.0f;
    isEnemy = true;
    level = 0;
    maxLevel = 0;
    SetState(BUILD_READY);
    SetSprite("0");
}

void cTower::ApplyLevel()
{
    ClearResourceAmounts(towerPrice);
    if (type != "tower00")
        return;
    SetWorkDuration(kWorkTime);
    const int count = static_cast<int>(sizeof(kStandingLevels) / sizeof(kStandingLevels[0]));
    // Past the table's end the price stays at the zeros set above, and damage and reload keep
    // their last values.
    if (level >= count)
        return;
    // A level below 0 is a bare site: 20 wood and 30 money, with damage and reload left alone.
    // Level 1 reads the second row: 10 and 10 to go on, damage 3, reload 1.3 s.
    const TowerLevel& at = level < 0 ? kSiteLevel : kStandingLevels[level];
    towerPrice[kWood] = at.wood;
    towerPrice[kMoney] = at.money;
    if (level >= 0) {
        damage = at.damage;
        reloadTime = at.reloadTime;
    }
}

// A work under way is already paid for.
ResourceAmounts cTower::GetPrice()
{
    if (state == BUILD_IN_WORK)
        return NewResourceAmounts();
    return towerPrice;
}

int cTower::HitTest(const vec2& point)
{
    if (isEnemy)
        return 0;
    if (type == "tower00" && state == BUILD_READY && level >= maxLevel)
        return 0;
    // From the start of work on, the frame rectangle takes the click; a bare site answers for the
    // ground it covers.
    if (state != BUILD_SITE)
        return GetFrameRect(-1).Contains(point.x, point.y) ? 1 : 0;
    return UnitLevelOf(owner).ObjectCoversPoint(this, point) ? 1 : 0;
}

// Dying and removed enemies are never aimed at, nor fresh or beaten ones.
bool cTower::IsValidTarget(cObject* object)
{
    if (object->GetState() == STATE_REMOVED)
        return false;
    if (object->IsObjectType(UNIT_ENEMY)) {
        auto* enemy = dynamic_cast<cEnemy*>(object);
        return enemy && !enemy->fresh && !enemy->IsBeaten() && !enemy->IsOutOfPlay();
    }
    if (object->IsObjectType(UNIT_WORKER)) {
        auto* worker = dynamic_cast<cWorker*>(object);
        return worker && worker->IsAvailable();
    }
    return true;
}

void cTower::Fire(cObject* target)
{
    LaunchShell(shells, GetMuzzlePoint(), target);
    const int message = target->IsObjectType(UNIT_ENEMY) ? UNITMSG_ENGAGE : UNITMSG_SCARED;
    target->OnMessage(message, ToParam(static_cast<cObject*>(this)));
    // The reload starts with the shot, whatever becomes of the shell. The first blast sprite
    // doubles as the muzzle flash.
    RestartTimer(reloadTimer, reloadTime);
    PlayOnce(blasts[0]);
    kiln::PlaySoundOnce("shot");
}

int cTower::HitTarget(cObject* target)
{
    // The record lives on this stack frame, so the target may use the pointer only during the
    // call.
    DamageRecord record{this, damage};
    const int answer = target->OnMessage(UNITMSG_DAMAGE, ToParam(&record));
    if (isEnemy)
        UnitLevelOf(owner).Flags().shieldFlag = false;
    return answer;
}

void cTower::Tick()
{
    cBuild::Tick();
    for (AnimatedSprite& blast : blasts)
        blast.counter.Advance(kStep);
    smokeLow.Update(kStep);
    smokeHigh.Update(kStep);
    // The sprites and smoke are advanced above this return, so blasts still playing when the
    // collapse turns the tower into a site run to their end.
    if (state != BUILD_READY || owner->IsEditor())
        return;
    if (shakeTimer > 0.0f) {
        StepCollapse();
        return;
    }
    // The shield stops new shots only; shells already in the air keep flying and land.
    if (!HoldsFire())
        StepFiring();
    StepShells(shells, kStep, [this](cObject* target) { HitTarget(target); });
}

bool cTower::HoldsFire()
{
    return isEnemy && UnitLevelOf(owner).GetSpellTimer(kShieldSpell) >= 0.0f;
}

void cTower::StepFiring()
{
    // The scan clock waits for the reload, including the step on which it ends.
    if (reloadTimer.Step(kStep) != kiln::TWEEN_IDLE)
        return;
    // A shot is therefore followed by the reload and then about 0.2 s of scan clock: at level 0
    // about 1.8 + 0.2 = 2 s between shots, at level 2 about 0.5 s. The clock is cleared even when
    // no target was found, so an idle tower searches about five times a second.
    scanClock += kStep;
    if (scanClock < kScanPeriod)
        return;
    if (cObject* target = Scan())
        Fire(target);
    scanClock = 0.0f;
}

cObject* cTower::Scan()
{
    ObjectList candidates;
    owner->FindObjectsByType(candidates, isEnemy ? UNIT_WORKER : UNIT_ENEMY, -1);
    cObject* best = nullptr;
    float bestDistance = kFarthest;
    for (cObject* candidate : candidates) {
        const float d = Distance(candidate->GetPosition(), position);
        // The range limit itself counts as in range, and of two equally near targets the first one
        // found wins.
        if (d <= range && d < bestDistance && IsValidTarget(candidate)) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

void cTower::StepCollapse()
{
    shakeTimer -= kStep;
    if (shakeTimer <= 0.0f) {
        smokeLow.SetEnabled(false);
        smokeHigh.SetEnabled(false);
        SetState(BUILD_SITE);
        return;
    }
    // The enabled flag makes this run once per collapse: the smoke is placed when the timer drops
    // under 3 s and stays until it ends.
    if (shakeTimer < kSmokeFrom && !smokeLow.IsEnabled()) {
        const kiln::Rect frame = GetFrameRect(-1);
        smokeLow.SetPosition(position);
        smokeLow.SetEnabled(true);
        smokeHigh.SetPosition(vec2(frame.x + frame.w * 0.5f, frame.y + frame.h * 0.5f));
        smokeHigh.SetEnabled(true);
    }
    // Blasts fall between 3.5 s and 1 s before the end. Each sets the clock to 0.3, which takes
    // about nine ticks to run down, so they come about a third of a second apart.
    if (shakeTimer > kBlastsUntil && shakeTimer < kCollapseStart) {
        if (blastClock <= 0.0f)
            Blast();
        else
            blastClock -= kStep;
    }
}

void cTower::Blast()
{
    const kiln::Rect frame = GetFrameRect(-1);
    // Half the shorter side less a margin of 5 keeps the blasts over the picture: a 60 by 100
    // frame gives offsets from -25 to 25 on both axes.
    const float g = 0.5f * std::min(frame.w, frame.h) - 5.0f;
    for (int k = 0; k < kBlastCount; ++k) {
        // One idle sprite is started per call; if all are still playing, only the sound and the
        // clock go on.
        if (IsPlaying(blasts[k]))
            continue;
        if (g_Middle) {
            // Drawn in its own statement because C++ leaves the order of evaluating arguments
            // open, and x must take the first random number.
            const float x = g_Middle->Random(-g, g);
            blastOffsets[k] = vec2(x, g_Middle->Random(-g, g));
        }
        PlayOnce(blasts[k]);
        break;
    }
    // Index 3 has no sound, so some blasts are silent, as they are without g_Middle.
    const int sound = g_Middle ? g_Middle->RandomIndex(4) : 3;
    if (sound < 3)
        kiln::PlaySoundOnce(kBlastSounds[sound]);
    blastClock = kBlastPeriod;
}

void cTower::Draw()
{
    cBuild::Draw();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    for (int k = 0; k < kBlastCount; ++k)
        if (IsPlaying(blasts[k]))
            blasts[k].Draw(shakeTimer > 0.0f ? position + blastOffsets[k] : GetMuzzlePoint(), batch,
                           GetColor());
    smokeLow.Draw(owner->viewMatrix);
    smokeHigh.Draw(owner->viewMatrix);
    DrawShells(shells, shellSprite, GetColor(), batch);
}

void cTower::DrawInfo()
{
    cGameObject::DrawInfo();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (!owner->IsEditor() || !batch)
        return;
    batch->AddArc(nullptr, kiln::Rect(0.0f, 0.0f, 1.0f, 1.0f), position, range, 0.0f, 6.2831855f,
                  kRangeColor);
}
