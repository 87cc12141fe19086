#pragma once
// The sprites of the tank, the towers, the enemy altar and the bonfire on the unit scene, and
// a stand-in walking enemy that keeps the unit messages it receives.
#include <string>
#include <vector>

#include "units/base/unit_types.h"
#include "units/support/obstacle_kit.h"

namespace unit_test
{

inline void AddFireUnitSheets(TestGame& game, int gunFrames = 9)
{
    game.AddSheet("tank", 1, 0.0f, {120.0f, 90.0f});
    if (gunFrames > 0)
        game.AddSheet("tank_gun", gunFrames, 0.0f, {120.0f, 90.0f});
    game.AddSheet("cannon", 1, 0.0f, {20.0f, 20.0f});
    game.AddSheet("altar00", 1, 0.0f, {80.0f, 100.0f});
    for (const char* orb : {"enemy_spell_kill_workers_off", "enemy_spell_kill_workers_on",
                            "enemy_spell_kill_towers_off", "enemy_spell_kill_towers_on"})
        game.AddSheet(orb, 4, 10.0f, {24.0f, 24.0f});
    game.AddSheet("bonfire", 1, 0.0f, {60.0f, 50.0f});
    for (const char* tower :
         {"zone1x1", "tower00", "tower00_up1", "tower00_up2", "tower00_sh", "tower_enemy00"})
        game.AddSheet(tower, 1, 0.0f, {80.0f, 140.0f});
    game.AddSheet("effect_laser", 4, 10.0f, {20.0f, 40.0f});
}

// Answers as a walking enemy and keeps every unit message it gets, with its data.
class EnemyProbe : public cGameObject
{
  public:
    explicit EnemyProbe(cBaseWidget* owner) : cGameObject(owner) { layer = 6; }
    int GetObjectType() const override { return UNIT_ENEMY; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_ENEMY || cGameObject::IsObjectType(kind);
    }
    int OnMessage(int code, MsgParam data) override
    {
        if (code >= 8000 && code <= 8011)
            received.push_back({code, data});
        return cGameObject::OnMessage(code, data);
    }
    int Count(int code) const
    {
        int n = 0;
        for (const SceneMessage& m : received)
            n += m.code == code;
        return n;
    }

    std::vector<SceneMessage> received;
};

// A work target whose work never ends, for workers held at work.
class EndlessWork : public cGameObject
{
  public:
    explicit EndlessWork(cBaseWidget* owner) : cGameObject(owner) { layer = 5; }
    int TickWork(float) override { return 1; }
};

// The worker at work on a target of its own.
inline void HoldAtWork(UnitScene& scene, cWorker* worker)
{
    auto* work = new EndlessWork(&scene);
    scene.AddObject(work, 0);
    work->SetPosition(worker->GetPosition());
    worker->target = work;
    worker->state = WORKER_WORKING;
}

} // namespace unit_test
