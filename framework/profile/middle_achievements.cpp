// The game object's achievements registry, the popup and the unlocking of an achievement.
#include "engine/app/winmain.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "engine/sound/sound.h"
#include "framework/game/garden.h"
#include "framework/profile/game_achievements.h"
#include "framework/screens/window_lookup.h"

// Walks the table in order, so an entry's place becomes its index: "achieve_goblin" is registered
// fourth, as index 3, with "achieve_goblin_d" and 50 points.
void RegisterGameAchievements(cMiddle& game)
{
    for (const AchievementEntry& a : kGameAchievements)
        game.AddAchievement(a.name, std::string(a.name) + "_d", a.points);
}

// Appends without checking for duplicates. A profile sizes its achievement vectors from the count
// when it is constructed, so registration has to come before the first profile; UnlockAchievement
// ignores an index beyond those vectors.
void cMiddle::AddAchievement(const std::string& name, const std::string& descriptionKey, int points)
{
    achievements.push_back(AchievementInfo{name, descriptionKey, points});
}

unsigned cMiddle::GetAchievementCount()
{
    return static_cast<unsigned>(achievements.size());
}

// Linear search where the first match wins. An unknown name gives the count itself, one past the
// last index, so the result must be compared with GetAchievementCount before it is used.
unsigned cMiddle::FindAchievement(const std::string& name)
{
    for (size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i].name == name)
            return static_cast<unsigned>(i);
    return static_cast<unsigned>(achievements.size());
}

void cMiddle::PopupAchieve(const std::string& name, const std::string& textKey)
{
    const char* const sender = "cBaseWidget::PopupAchieve";
    kiln::cGUI* gui = kiln::GetApplicationGui();
    // The lookup logs a missing window or control by its name.
    kiln::cCtrl* image = FindControl("level_achieve", "image");
    kiln::cCtrl* title = FindControl("level_achieve", "name");
    // Everything is looked up before anything is changed, so a failed lookup leaves the popup as
    // it was.
    if (!gui || !image || !title) {
        kiln::LogMessage(sender, kiln::LOG_WARNING, "can't find some of window's elements");
        return;
    }
    const SpriteInfoEx sprite = GetSpriteInfoEx(name);
    if (!sprite.texture) {
        kiln::LogMessage(sender, kiln::LOG_WARNING, "icon not found");
        return;
    }
    // A texture registered for deferred loading is read now, so the popup shows its picture.
    if (!sprite.texture->filePath.IsEmpty() && !sprite.texture->wanted)
        sprite.texture->SetWanted(true);
    sprite.texture->Apply();
    image->SetTexture(sprite.texture->name, 0);
    if (sprite.frameCount > 0)
        image->SetUVRect(sprite.rects[0].x, sprite.rects[0].y, sprite.rects[0].w, sprite.rects[0].h, 0);
    // The window is shown last, once its picture and title are set.
    title->SetText(kiln::LocaleTexts.Lookup(textKey), 0);
    gui->ShowWindow("level_achieve");
}

void cGarden::UnlockAchievement(const std::string& name)
{
    const unsigned index = FindAchievement(name);
    cPlayerBase* player = GetPlayer();
    // Covers an unknown name, no logged-on player and a profile whose vector is shorter than the
    // registry.
    if (index >= GetAchievementCount() || !player || index >= player->achieveProgress.size())
        return;
    // Announced once per profile.
    if (player->achieveProgress[index] >= 1.0f)
        return;
    // Marked before the popup, so the unlock counts even if PopupAchieve returns early. It changes
    // memory only; the player's next Save writes it to the file.
    player->achieveProgress[index] = 1.0f;
    if (index < player->achieveNew.size())
        player->achieveNew[index] = 1;
    kiln::LogMessage("cGarden", kiln::LOG_NORMAL, "Achievement '%s' unlocked", name);
    // The name serves both as the sprite's name and as the title's locale key.
    PopupAchieve(name, name);
    kiln::PlaySoundOnce("start_game");
    kiln::RunCommand(("achieve=" + name).c_str());
}
