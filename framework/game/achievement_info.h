#pragma once
// One registered achievement: its key (also the title's locale key and the sprite name),
// the locale key of its description and its points.
#include <cstdint>
#include <string>

struct AchievementInfo {
    std::string name;
    std::string descriptionKey;
    int32_t points = 0;
};
