#pragma once
// The units' view of their level: the controller's home, plants, prison, spell timers,
// counters and flags, and the scene's stock, grid and paths, in one place. Without a
// controller (the editor's other scenes, the tools) every answer is harmless: no home, no
// spell, counters of their own, no path.
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "scene/base/level_services.h"
#include "units/base/game_messages.h"
#include "units/base/level_controller.h"

class cBaseWidget;
class cMan;
class cObject;

class UnitLevel
{
  public:
    explicit UnitLevel(cBaseWidget* scene);

    ResourceAmounts GetStock() const;
    void AddResources(const ResourceAmounts& amounts);
    cObject* GetHomeBuilding() const;
    void SetHomeBuilding(cGameObject* building);
    // The plant of a type string ("mill00", "sawmill00", "goldmill00"); null when none.
    cObject* FindPlant(const std::string& type) const;
    // Makes the building the level's plant of its type string (null forgets it).
    void SetPlant(const std::string& type, cGameObject* building);
    cObject* GetPrison() const;
    // The enemies' view: the hero (null when the level has none) and the night.
    cGameObject* GetHero() const;
    bool IsNight() const;
    // Listed for removal at the end of the step: no longer part of the level's play.
    bool IsListedForRemoval(const cObject* object) const;
    // The controller itself, for the column the enemies march in; null without one.
    cLevelController* GetController() const { return controller_; }
    // 0 or more while the spell of the kind runs, -1 otherwise.
    float GetSpellTimer(int kind) const;
    bool OpensEditorAfterLoad() const;
    UnitCounters& Counters();
    LevelFlags& Flags();
    // Sets the game-over text and ends the level with it.
    void EndInGameOver(const std::string& text);
    // Buildings: the controller itself (null without one), a finished site, rockets.
    cLevelController* Controller() const { return controller_; }
    void CountFinishedBuild();
    void LaunchFireworks(const kiln::vec2& point, float spread, int count, float interval);

    bool FindPathToCell(std::vector<kiln::vec2>& points, cMan* walker, const GridCell& cell, bool smooth);
    bool FindPath(std::vector<kiln::vec2>& points, cObject* from, cObject* to, bool smooth);
    void FindFreeCellNear(GridCell& out, const GridCell& cell);
    bool ObjectCoversPoint(cObject* object, const kiln::vec2& point);
    void GetGridAxes(kiln::vec2& axisX, kiln::vec2& axisY);

  private:
    cGameObject** PlantSlot(const std::string& type) const;

    cBaseWidget* scene_;
    cLevelController* controller_;
};

inline UnitLevel UnitLevelOf(cBaseWidget* scene)
{
    return UnitLevel(scene);
}
