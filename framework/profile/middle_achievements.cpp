// The game object's achievements registry, the popup and the unlocking of an achievement.
#include "framework/game/garden.h"

void cMiddle::AddAchievement(const std::string& name, const std::string& descriptionKey, int points)
{
    achievements.push_back(AchievementInfo{name, descriptionKey, points});
}

unsigned cMiddle::GetAchievementCount()
{
    return static_cast<unsigned>(achievements.size());
}

unsigned cMiddle::FindAchievement(const std::string& name)
{
    for (size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i].name == name)
            return static_cast<unsigned>(i);
    return static_cast<unsigned>(achievements.size());
}

void cMiddle::PopupAchieve(const std::string& name, const std::string& textKey)
{
    (void)name;
    (void)textKey;
}

void cGarden::UnlockAchievement(const std::string& name)
{
    (void)name;
}
