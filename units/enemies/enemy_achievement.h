#pragma once
// The enemies' per-level death counts: each kind raises its counter on the controller and
// unlocks its achievement when the counter becomes exactly the threshold on one level.
#include <cstdint>
#include <string>

#include "units/base/level_controller.h"

class cBaseWidget;

struct EnemyAchievement {
    int32_t UnitCounters::*counter;
    int32_t threshold;
    const char* level;
    const char* key;
};

inline constexpr EnemyAchievement kSkeletonAchievement{&UnitCounters::skeletonDeaths, 25, "001",
                                                       "achieve_skeleton"};
inline constexpr EnemyAchievement kWitchAchievement{&UnitCounters::witchesBeaten, 15, "006", "achieve_witch"};
inline constexpr EnemyAchievement kSuccubusAchievement{&UnitCounters::succubusDeaths, 3, "013",
                                                       "achieve_succubus"};

// Counts one death; true when it unlocked the achievement. Deaths the level's end orders
// (the scene's freeze bit set) count toward nothing: the level is already decided.
bool CountEnemyDeath(const EnemyAchievement& rule, UnitCounters& counters, const std::string& levelName,
                     bool levelEnded);

// The same for an enemy of the scene: its counters, level name and end state.
bool CountEnemyDeath(const EnemyAchievement& rule, cBaseWidget* scene);
