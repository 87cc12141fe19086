/*
 * Turns a finished level's name, flags and time into the achievements it earned.
 * FinishAchievements walks one table in order, and a row counts only if its level name matches
 * exactly.
 */
#include "level/controller/finish_achievements.h"

#include "units/base/level_controller.h"

namespace
{

struct FlagAchievement {
    const char* level;
    const char* achievement;
    bool LevelFlags::*flag; // null: the time test
};

const FlagAchievement kAchievements[] = {
    {"003", "achieve_no_mill", &LevelFlags::noMillFlag},
    {"004", "achieve_no_speed", &LevelFlags::noSpeedFlag},
    {"012", "achieve_no_tower", &LevelFlags::noTowerFlag},
    {"014", "achieve_fast_find", nullptr},
    {"015", "achieve_less_fire", &LevelFlags::lessFireFlag},
    {"020", "achieve_tank", &LevelFlags::tankFlag},
    {"009", "achieve_bell", &LevelFlags::bellFlag},
    {"008", "achieve_mana_well", &LevelFlags::manaWellFlag},
    {"017", "achieve_shield", &LevelFlags::shieldFlag},
};

constexpr float kFastFindSeconds = 60.0f;

} // namespace

std::vector<std::string> FinishAchievements(const std::string& levelName, const LevelFlags& flags,
                                            float elapsedTime)
{
    std::vector<std::string> earned;
    for (const FlagAchievement& a : kAchievements) {
        if (levelName != a.level)
            continue;
        // A row's member pointer picks which flag to read. The time limit is strict: on level
        // "014" a time of 59.9 earns "achieve_fast_find" and 60.0 does not.
        const bool met = a.flag ? flags.*(a.flag) : elapsedTime < kFastFindSeconds;
        if (met)
            earned.push_back(a.achievement);
    }
    return earned;
}
