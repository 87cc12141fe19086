#pragma once
// What units ask of the gameplay controller beyond the scene's grid services: the stock, the
// home building, the spell timers, the per-level counters and flags, paths to cells and
// objects, and the end of a level. The gameplay scene implements it; units reach it through
// their owning scene with UnitLevelOf, and get these harmless answers in every other scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "scene/base/level_services.h"

class cObject;
class cBaseWidget;
class cMan;

// The messages units send the level at once through its input.
enum GameMessage : int {
    GAMEMSG_PATHS_CLOSED = 7000,
    GAMEMSG_PATHS_OPENED = 7001,
    // Data: a DeliveryRecord.
    GAMEMSG_WORKER_DELIVERED = 7002,
    GAMEMSG_SPELL_CAST = 7003,
    GAMEMSG_SPELL_ENDED = 7004,
    GAMEMSG_ACTIVATE = 7005,
    GAMEMSG_ENEMY_KILL_WORKERS = 7006,
    GAMEMSG_ENEMY_KILL_TOWERS = 7007,
    GAMEMSG_TIME_WARNING = 7008,
};

struct DeliveryRecord {
    cObject* target;
    cObject* worker;
};

// The counters and flags units keep for the level, reset at every level start.
struct UnitCounters {
    int standingTrees = 0;
    int liveNuggets = 0;
    int frozenWorkers = 0;
    int enamouredWorkers = 0;
    int imprisonedWorkers = 0;
    bool manaWellFlag = true;
    bool tankFlag = true;
};

class cUnitLevel
{
  public:
    virtual ~cUnitLevel() = default;

    virtual ResourceAmounts GetStock();
    virtual void AddResources(const ResourceAmounts& amounts);
    virtual cObject* GetHomeBuilding() { return nullptr; }
    virtual void SetHomeBuilding(cObject*) {}
    // The plant of a type string ("mill00", "sawmill00", "goldmill00") and the prison;
    // null while the level has none.
    virtual cObject* FindPlant(const std::string&) { return nullptr; }
    virtual cObject* GetPrison() { return nullptr; }
    // 0 or more while the spell of the kind runs, -1 otherwise.
    virtual float GetSpellTimer(int) { return -1.0f; }
    // The level is being loaded to open the editor.
    virtual bool OpensEditorAfterLoad() { return false; }
    virtual UnitCounters& Counters() { return counters_; }
    // Sets the game-over text and ends the level with it.
    virtual void EndInGameOver(const std::string& text);

    // A path of world points from the walker to the cell, or to the object's free cell.
    virtual bool FindPathToCell(std::vector<kiln::vec2>& points, cMan* walker, const GridCell& cell,
                                bool smooth);
    virtual bool FindPath(std::vector<kiln::vec2>& points, cMan* walker, cObject* target, bool smooth);
    // The walkable cell nearest to the cell; no cell when none is within reach.
    virtual void FindFreeCellNear(GridCell& out, const GridCell& cell);
    // The point's cell lies within the object's footprint cells.
    virtual bool ObjectCoversPoint(cObject* object, const kiln::vec2& point);
    // World directions of one column and one row of the grid.
    virtual void GetGridAxes(kiln::vec2& x, kiln::vec2& y);

  protected:
    // The scene this level is, whose grid services the default answers use.
    cBaseWidget* Scene();

  private:
    UnitCounters counters_;
};

// The controller of the unit's scene, or a level that answers nothing.
cUnitLevel& UnitLevelOf(cBaseWidget* scene);
