/*
 * Raises a kind's death counter and unlocks its achievement on the matching level. The scene
 * overload only collects the counters, level name and freeze bit for the other one, which decides.
 */
#include "units/enemies/enemy_achievement.h"

#include "framework/game/garden.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"

bool CountEnemyDeath(const EnemyAchievement& rule, UnitCounters& counters, const std::string& levelName,
                     bool levelEnded)
{
    if (levelEnded)
        return false;
    int32_t& count = counters.*rule.counter;
    // Saturate rather than wrap: a counter that wrapped could meet the threshold again.
    if (count < INT32_MAX)
        ++count;
    // With the skeleton rule the 25th death on level "001" passes and the 26th does not.
    if (count != rule.threshold || levelName != rule.level)
        return false;
    if (g_Garden)
        g_Garden->UnlockAchievement(rule.key);
    return true;
}

bool CountEnemyDeath(const EnemyAchievement& rule, cBaseWidget* scene)
{
    if (!scene)
        return false;
    const bool ended = (scene->inputFlags & 1) != 0;
    return CountEnemyDeath(rule, UnitLevelOf(scene).Counters(), scene->levelName, ended);
}
