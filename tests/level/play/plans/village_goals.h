#pragma once
// Goals that the plans of the snow, goblin, succubus and tower levels share: houses until
// the village has its people, the enemy towers' reach, a spell cast when it is wanted and a
// structure paid for by a few workers at a time.
#include <functional>
#include <string>

#include "goals.h"
#include "level_view.h"
#include "scripted_player.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"
#include "units/buildings/build.h"
#include "units/buildings/tower.h"

namespace level_play::village
{

inline bool SpellRuns(int kind)
{
    cVornWidget* level = Level();
    return level && UnitLevelOf(level).GetSpellTimer(kind) >= 0.0f;
}

inline constexpr int kShieldSpell = 5;

// Whether an enemy tower reaches the object, with a margin for the way there.
inline bool NearEnemyTower(const cGameObject* object, float margin = 40.0f)
{
    for (cGameObject* o : ObjectsOfType(UNIT_TOWER))
        if (auto* tower = dynamic_cast<cTower*>(o);
            tower && tower->isEnemy &&
            (tower->GetPosition() - object->GetPosition()).Length() <= tower->range + margin)
            return true;
    return false;
}

// Out of the enemy towers' reach, or anywhere while the shield holds their fire.
inline ObjectTest SafeFromTowers(float margin = 40.0f)
{
    return [margin](cGameObject* o) { return SpellRuns(kShieldSpell) || !NearEnemyTower(o, margin); };
}

// Houses under work or asked for: each will bring one more worker.
inline int HousesComing()
{
    int n = 0;
    for (cGameObject* o : ObjectsOfType(UNIT_BUILD))
        if (o->type == "house00" && (o->GetState() == BUILD_IN_WORK || Ordered(o)))
            ++n;
    return n;
}

// Sites first, then upgrades, nearest the home first, until the workers and the houses under
// way make the population; only houses that pass the test.
inline GoalPtr HousesUntil(int population, ObjectTest allowed = {})
{
    return Custom(
        "houses until " + std::to_string(population), [population, allowed](ScriptedPlayer& player) {
            if (static_cast<int>(LevelWorkers().size()) >= population)
                return true;
            if (static_cast<int>(LevelWorkers().size()) + HousesComing() >= population || FreeWorkers() <= 0)
                return false;
            cGameObject* home = FindObject("base00");
            cGameObject* best = nullptr;
            float bestScore = 1e9f;
            for (cGameObject* o : ObjectsOfType(UNIT_BUILD)) {
                auto* house = dynamic_cast<cBuild*>(o);
                if (!house || o->type != "house00" || Ordered(o) || player.Pending(o) ||
                    o->CanStartWork() != 0 || !Affords(o->GetPrice()) || (allowed && !allowed(o)))
                    continue;
                const float d = home ? (o->GetPosition() - home->GetPosition()).Length() : 0.0f;
                const float score = d + (house->level >= 0 ? 2000.0f : 0.0f);
                if (score < bestScore) {
                    best = o;
                    bestScore = score;
                }
            }
            if (best)
                player.Click(best);
            return false;
        });
}

// The wife sent to the altar whenever the condition holds and the price is in the stock.
inline GoalPtr CastWhen(const std::string& altar, std::function<bool()> wanted)
{
    return Custom("cast at " + altar + " when wanted", [altar, wanted](ScriptedPlayer& player) {
        cGameObject* object = FindObject(altar);
        if (!object || player.Pending(object) || !wanted())
            return false;
        for (cGameObject* o : ObjectsOfType(UNIT_WIFE))
            if (auto* wife = dynamic_cast<cMan*>(o); !wife || OnErrand(wife))
                return false;
        if (object->CanStartWork() == 0 && Affords(object->GetPrice()))
            player.Click(object);
        return false;
    });
}

// Up to `workers` workers paying the structure while the stock of its resource holds at
// least `reserve`.
inline GoalPtr PayWhile(const std::string& name, int workers, int resource, int reserve)
{
    return Custom("pay " + name, [=](ScriptedPlayer& player) {
        cGameObject* object = FindObject(name);
        if (!object)
            return false;
        auto* build = dynamic_cast<cBuild*>(object);
        if (build && build->level >= 0 && object->GetState() == BUILD_READY)
            return true;
        const int on = WorkersOn([object](cObject* o) { return o == object; });
        if (on < workers && FreeWorkers() > 0 && Stock(resource) >= reserve && !player.Pending(object) &&
            object->CanStartWork() == 0)
            player.Click(object);
        return false;
    });
}

} // namespace level_play::village
