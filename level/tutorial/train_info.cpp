/*
 * Builds short chains of hints that all wait for a click, one namespace to a chain. A constructor
 * fills the step from a Row and, where the object has a fixed name, looks up its target at once;
 * the goblin steps search for theirs in IsReady instead. Next either hands over to a new step on
 * the same controller or sets finished to end the chain. Step names repeat between namespaces, so
 * an unqualified name in Next means the step of its own chain.
 */
#include "level/tutorial/train_info.h"

#include <memory>

#include "level/controller/vorn_widget.h"
#include "level/tutorial/train_kit.h"
#include "units/base/unit_types.h"
#include "units/buildings/build.h"
#include "units/enemies/enemy.h"

using namespace train_kit;

namespace
{

// A click-to-continue hint at the object of the name, whatever its class: the step reads
// nothing of it but its frame.
void AtObject(cTrain& step, cVornWidget* level, Row row, const char* name)
{
    // The row is a copy, so callers leave the click out and their own row stays unchanged.
    row.click = true;
    Apply(step, level, row);
    // The lookup needs the controller that Apply has just set. A missing name leaves the target
    // null.
    step.targetObject = NamedObject(step, name);
}

// A goblin at work on its loot becomes the target.
bool ChooseActingGoblin(cTrain& step)
{
    // Each call searches afresh and overwrites the target, with null too when no goblin is in that
    // state.
    step.targetObject = FirstInState(step, 117, ENEMY_ACTING);
    return step.targetObject != nullptr;
}

} // namespace

namespace train001
{

cBuildTower::cBuildTower(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train001BuildTower"}, "tower0");
}

void cBuildTower::Next()
{
    finished = true;
}

} // namespace train001

namespace train003
{

cGoblinInfo::cGoblinInfo(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train003GoblinInfo", .click = true});
}

bool cGoblinInfo::IsReady()
{
    return ChooseActingGoblin(*this);
}

void cGoblinInfo::Next()
{
    finished = true;
}

} // namespace train003

namespace train009
{

namespace
{

// The index into the controller's spellTimers that cBellInfo reads.
constexpr int kFreezeSpell = 3;
// The full time against which cBellInfo measures what is left; it has to match the spell's real
// duration for the quarter to be right.
constexpr float kFreezeSeconds = 40.0f;

} // namespace

cAltarEnemyInfo::cAltarEnemyInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train009AltarEnemyInfo"}, "altar_enemy0");
}

void cAltarEnemyInfo::Next()
{
    HandOver(std::make_unique<cAltarInfo>(controller));
}

cAltarInfo::cAltarInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train009AltarInfo", .delay = 1.5f}, "altar0");
}

void cAltarInfo::Next()
{
    HandOver(std::make_unique<cBellInfo>(controller));
}

cBellInfo::cBellInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train009BellInfo", .placement = 36}, "bell0");
}

// Once the frost that holds the lakes has less than a quarter of its time left.
bool cBellInfo::IsReady()
{
    if (!targetObject || !controller)
        return false;
    const float timer = controller->spellTimers[kFreezeSpell];
    // A quarter of 40 is 10, so a timer of 9 gives 0.225 and is ready, while exactly 10 gives 0.25
    // and is not yet. A negative timer is never ready, though zero is.
    return timer >= 0.0f && timer / kFreezeSeconds < 0.25f;
}

void cBellInfo::Next()
{
    HandOver(std::make_unique<cUpgradeHouse>(controller));
}

cUpgradeHouse::cUpgradeHouse(cVornWidget* level)
{
    constexpr Row kRow{.key = "Train009UpgradeHouse", .click = true};
    Apply(*this, level, kRow);
    // Named instead of AtObject, because IsReady reads a cBuild member: an object of another class
    // becomes null here, with a warning, and the cast in IsReady stays valid. The shared kRow
    // keeps the key in that warning the same as the key of the text.
    targetObject = Named<cBuild>(*this, kRow.key, "house0");
}

// Built and not yet upgraded.
bool cUpgradeHouse::IsReady()
{
    const auto* house = static_cast<const cBuild*>(targetObject);
    // A missing house, or one already past level 0, keeps the step from being ready.
    return house && house->level == 0;
}

void cUpgradeHouse::Next()
{
    finished = true;
}

} // namespace train009

namespace train010
{

cAchieve0::cAchieve0(cVornWidget* level)
{
    constexpr Row kRow{.key = "Train010Achieve0", .click = true};
    Apply(*this, level, kRow);
    // The class is checked here because IsReady casts the target to cGameObject to read workFlag.
    targetObject = Named<cGameObject>(*this, kRow.key, "stone0");
}

// The workers can reach the stone from home.
bool cAchieve0::IsReady()
{
    const auto* stone = static_cast<const cGameObject*>(targetObject);
    return stone && stone->workFlag != 0;
}

void cAchieve0::Next()
{
    HandOver(std::make_unique<cAchieve1>(controller));
}

cAchieve1::cAchieve1(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train010Achieve1", .click = true, .delay = 2.0f});
    // This hint points at no scene object, and the flag tells the step that its null target is
    // intended.
    noTarget = true;
}

void cAchieve1::Next()
{
    finished = true;
}

} // namespace train010

namespace train019
{

cTowerEnemyInfo::cTowerEnemyInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train019TowerEnemyInfo"}, "tower_enemy0");
}

void cTowerEnemyInfo::Next()
{
    // This is the cAltarInfo of train019, with its own text and the default delay, not the one of
    // train009.
    HandOver(std::make_unique<cAltarInfo>(controller));
}

cAltarInfo::cAltarInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train019AltarInfo"}, "altar0");
}

void cAltarInfo::Next()
{
    finished = true;
}

} // namespace train019

namespace train020
{

cTankInfo::cTankInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train020TankInfo"}, "tank0");
}

void cTankInfo::Next()
{
    HandOver(std::make_unique<cBellInfo>(controller));
}

cBellInfo::cBellInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train020BellInfo"}, "bell0");
}

void cBellInfo::Next()
{
    finished = true;
}

} // namespace train020

namespace train021
{

cLighthouseInfo::cLighthouseInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train021LighthouseInfo"}, "lighthouse0");
}

void cLighthouseInfo::Next()
{
    finished = true;
}

} // namespace train021

namespace train025
{

cBanditInfo::cBanditInfo(cVornWidget* level)
{
    // The bandit's hint asks to follow its target; AtObject passes that setting through and adds
    // only the click.
    AtObject(*this, level, {.key = "Train025BanditInfo", .follow = true}, "bandit0");
}

void cBanditInfo::Next()
{
    HandOver(std::make_unique<cPrisonInfo>(controller));
}

cPrisonInfo::cPrisonInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train025PrisonInfo"}, "prison0");
}

void cPrisonInfo::Next()
{
    finished = true;
}

} // namespace train025

namespace train029
{

cGoblinInfo::cGoblinInfo(cVornWidget* level)
{
    // Differs from the goblin hint of train003 in its text and its placement; both choose their
    // target the same way.
    Apply(*this, level, {.key = "Train029GoblinInfo", .placement = 36, .click = true});
}

bool cGoblinInfo::IsReady()
{
    return ChooseActingGoblin(*this);
}

void cGoblinInfo::Next()
{
    finished = true;
}

} // namespace train029

namespace train032
{

cAltarEnemyInfo::cAltarEnemyInfo(cVornWidget* level)
{
    AtObject(*this, level, {.key = "Train032AltarEnemyInfo"}, "altar_enemy0");
}

void cAltarEnemyInfo::Next()
{
    finished = true;
}

} // namespace train032
