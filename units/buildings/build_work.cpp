// The work step of a building and what happens when a work is finished.
#include "engine/sound/sound.h"
#include "framework/game/garden.h"
#include "scene/base/base_widget.h"
#include "scene/objects/man.h"
#include "units/base/unit_level.h"
#include "units/buildings/build.h"

using kiln::vec2;

namespace
{

constexpr int kSpeedSpell = 0;

void Unlock(const std::string& key)
{
    if (g_Garden)
        g_Garden->UnlockAchievement(key);
}

} // namespace

// A worker at the home only hands in its bag.
int cBuild::TickWork(float dt)
{
    if (IsHome())
        return 0;
    smokeTime = 0.0f;
    if (!smoke.IsEnabled())
        smoke.SetEnabled(true);
    const int answer = cGameObject::TickWork(dt);
    if (answer != 0)
        SetFrame(static_cast<int>(GetWorkProgress() * static_cast<float>(GetFrameCount())));
    return answer;
}

int cBuild::OnMessage(int code, MsgParam data)
{
    if (code == OBJMSG_WORK_DONE)
        FinishWork();
    return cGameObject::OnMessage(code, data);
}

void cBuild::FinishWork()
{
    UnitLevel unitLevel = UnitLevelOf(owner);
    // Only a finished site counts as a building made; upgrades do not.
    if (level < 0)
        unitLevel.CountFinishedBuild();
    SetState(BUILD_READY);
    if (level < maxLevel)
        ++level;
    ApplyLevel();
    kiln::PlaySoundOnce("build_ready");
    unitLevel.LaunchFireworks(position + vec2(0.0f, 60.0f), 70.0f, 5, 0.65f);
    if (type == "house00")
        SpawnWorker();
    owner->QueueMessage(WIDMSG_UNITS_CHANGED, GetObjectType());
    FinishByKind();
}

// The new worker steps out where workers come to the house, with the speed trail of the
// others while the speed spell runs.
void cBuild::SpawnWorker()
{
    cObject* worker = owner->CreateObject(UNIT_WORKER, 0);
    if (!worker)
        return;
    const std::vector<vec2> approach = GetApproachPoints();
    worker->SetPosition(approach.empty() ? position : approach.front());
    worker->SetType("");
    if (UnitLevelOf(owner).GetSpellTimer(kSpeedSpell) >= 0.0f)
        if (auto* man = dynamic_cast<cMan*>(worker))
            man->ClearEffects(true);
    owner->QueueMessage(WIDMSG_UNITS_CHANGED, UNIT_WORKER);
}

void cBuild::FinishByKind()
{
    if (type == "ruins00")
        Unlock("achieve_ruins");
    else if (type == "tower00")
        UnitLevelOf(owner).Flags().noTowerFlag = false;
    else if (type == "castle_ice")
        Unlock("achieve_napoleon");
    else if (type == "tower_advisor")
        FinishAdvisorTower();
    else if (type == "source_life_water")
        Unlock("achieve_finish_well");
}

// The chosen tower ends the level; its achievement needs it to be the first one finished.
void cBuild::FinishAdvisorTower()
{
    cLevelController* controller = UnitLevelOf(owner).Controller();
    if (!controller)
        return;
    const bool chosen = GetData() == controller->advisorChoice;
    if (controller->advisorFlag) {
        if (chosen)
            Unlock("achieve_advisor");
        else
            controller->advisorFlag = false;
    }
    if (chosen)
        owner->QueueMessage(WIDMSG_ALL_TASKS_DONE, 0);
}
