#pragma once
// The achievements a finished level can earn from its flags and its time, in the order
// they are tested.
#include <string>
#include <vector>

struct LevelFlags;

std::vector<std::string> FinishAchievements(const std::string& levelName, const LevelFlags& flags,
                                            float elapsedTime);
