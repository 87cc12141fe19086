#pragma once
// The units' stand-in controller that also makes the walking enemies, their camps and the
// route points, and registers the goblin's sheets (the chop with eight frames).
#include <string>

#include "units/enemies/bandit.h"
#include "units/enemies/base_enemy.h"
#include "units/enemies/goblin.h"
#include "units/enemies/way_point.h"
#include "units/support/unit_scene.h"

namespace unit_test
{

inline void AddEnemySheets(TestGame& game)
{
    for (const char* family : {"walk", "bag", "fear", "protect"})
        for (char d = '0'; d <= '3'; ++d)
            game.AddSheet(std::string("goblin_") + family + d, 4, 10.0f);
    for (char d = '0'; d <= '3'; ++d)
        game.AddSheet(std::string("goblin_pick") + d, 8, 10.0f);
}

class EnemyScene : public UnitScene
{
  public:
    using UnitScene::UnitScene;

    cObject* CreateObject(int type, int objectId) override
    {
        cObject* o = nullptr;
        switch (type) {
        case UNIT_BASE_ENEMY:
            o = new cBaseEnemy(this);
            break;
        case UNIT_GOBLIN:
            o = new cGoblin(this);
            break;
        case UNIT_BANDIT:
            o = new cBandit(this);
            break;
        case UNIT_WAYPOINT:
            o = new cWayPoint(this);
            break;
        default:
            return UnitScene::CreateObject(type, objectId);
        }
        AddObject(o, objectId);
        return o;
    }
    cBaseEnemy* Camp(const std::string& kind, const std::string& campTag, kiln::vec2 at)
    {
        auto* camp = static_cast<cBaseEnemy*>(CreateObject(UNIT_BASE_ENEMY, 0));
        camp->SetPosition(at);
        camp->SetTag(campTag);
        camp->SetType(kind);
        return camp;
    }
    cGoblin* Goblin(const std::string& kind, kiln::vec2 at) { return Make<cGoblin>(UNIT_GOBLIN, kind, at); }
    cBandit* Bandit(kiln::vec2 at) { return Make<cBandit>(UNIT_BANDIT, "bandit", at); }
    // Objects of the type on the level, those listed for removal left out.
    int CountLive(int type)
    {
        ObjectList found;
        FindObjectsByType(found, type, -1);
        int n = 0;
        for (cObject* o : found)
            n += std::find(removalList.begin(), removalList.end(), o) == removalList.end();
        return n;
    }
};

} // namespace unit_test
