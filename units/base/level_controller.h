#pragma once
// What the units reach of the gameplay controller beyond the scene's grid, path and stock
// services (cLevelServices): the per-level links to the special buildings and characters,
// the counters and flags units keep for their achievements, the spell timers, the path
// queries between cells, the reachability pass and the scene input for game messages. The controller sets
// g_LevelController while it exists.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "scene/base/level_services.h"
#include "scene/base/scene_messages.h"
#include "scene/effects/sprite_effects.h"
#include "scene/path/path_grid.h"

class cObject;
class cGameObject;
class cMan;
class Fireworks;

inline constexpr int kSpellCount = 6;

// The counters units keep on the controller for their achievements; all 0 at a level start.
struct UnitCounters {
    int32_t skeletonDeaths = 0;
    int32_t witchesBeaten = 0;
    int32_t goblinThefts = 0;
    int32_t succubusDeaths = 0;
    int32_t burningBonfires = 0;
    int32_t standingTrees = 0;
    int32_t liveNuggets = 0;
    int32_t frozenWorkers = 0;
    int32_t enamouredWorkers = 0;
    int32_t prisonUses = 0;
    int32_t barriersRemoved = 0;
    int32_t standingLogs = 0;
};

// The level achievement flags; all true at a level start, cleared by what spoils them.
struct LevelFlags {
    bool noMillFlag = true;
    bool noSpeedFlag = true;
    bool noTowerFlag = true;
    bool lessFireFlag = true;
    bool tankFlag = true;
    bool bellFlag = true;
    bool manaWellFlag = true;
    bool shieldFlag = true;
};

class cLevelController
{
  public:
    virtual ~cLevelController() = default;

    // A game message (GameMessage) to the scene's input, delivered at once.
    virtual int SendGameMessage(int code, MsgParam param) = 0;
    // A widget message the play tick delivers at its end.
    virtual void QueueMessage(int code, MsgParam param) = 0;

    // flags 3: every workable object; 1: the unreachable ones; 2: the reachable ones.
    virtual void UpdateReachability(int flags) = 0;
    // Smoothed cells from start to goal, the end cells unblocked for the search.
    virtual bool FindPathBetween(std::vector<GridCell>& cells, const GridCell& start,
                                 const GridCell& goal) = 0;
    // Where a walker coming from the point stops beside the target.
    virtual kiln::vec2 GetArrivalPoint(cGameObject* target, const kiln::vec2& from) = 0;
    // The level name, three digits "000" to "039".
    virtual const std::string& GetLevelName() const = 0;
    virtual bool IsEditor() const = 0;
    // The level is being loaded to open the editor (workers sit down instead of walking).
    virtual bool OpensEditorAfterLoad() const;
    // Sets the game-over text and queues the level's end with it.
    virtual void EndInGameOver(const std::string& text);
    // The level's rockets; null where the scene has none.
    virtual Fireworks* GetFireworks() { return nullptr; }

    // The enemies' column on the level's route: each march follows the one before it.
    virtual void FormColumn(int type);
    // The first of the unit's kind that follows it is sent on to the unit's own target.
    virtual void AdvanceFollower(cObject* unit);
    // The unit falls in at the end of its kind's column, or walks to the nearest waypoint.
    virtual void JoinColumn(cObject* unit);
    // The waypoint after the given one, wrapping; null when the route does not hold it.
    virtual cObject* GetNextRoutePoint(cObject* point);

    // The spell table as the player's altars read it: the key of a name (-1 for none), the
    // name of a key ("" for none), the mana price (all 0 outside the six kinds) and the
    // seconds a spell runs.
    virtual int32_t GetSpellKey(const std::string& name) const;
    virtual std::string GetSpellName(int32_t key) const;
    virtual ResourceAmounts GetSpellPrice(int32_t kind) const;
    virtual float GetSpellDuration(int32_t kind) const;

    // Set by the units' set-up while a level loads; the building classes fill them.
    cGameObject* homeBuilding = nullptr;
    cGameObject* millBuilding = nullptr;
    cGameObject* sawmillBuilding = nullptr;
    cGameObject* goldmillBuilding = nullptr;
    cGameObject* heroUnit = nullptr;
    cGameObject* wifeUnit = nullptr;
    cGameObject* prisonBuilding = nullptr;

    // Seconds of effect left per spell kind; -1 while the spell is not running.
    float spellTimers[kSpellCount] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    UnitCounters counters;
    LevelFlags flags;
    // No wrong advisor tower was finished.
    bool advisorFlag = true;
    int32_t advisorChoice = 0;
    int32_t freedWorkers = 0;
    int32_t buildsFinished = 0;

    // The glows of the burning bonfires, one row per bonfire, drawn brighter by night.
    SpriteEffects lightGlows;
};

// The one controller; null while there is none.
extern cLevelController* g_LevelController;

// The speed factors some enemies read; every level start sets them to 0.2, 1.0 and 1.0.
extern float GoblinWorkRate;
extern float TankTimeFactor;
extern float BanditSpeedFactor;
