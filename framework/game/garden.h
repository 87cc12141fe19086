#pragma once
// This game's concrete game object: the profile class, the 40 levels and 4 resources, the
// screen switch with the comics screens, the start-up steps that build the screens and
// scenes, the frame drawing of sprites and the unlocking of achievements.
#include <string>
#include <vector>

#include "framework/game/garden_links.h"
#include "framework/game/middle.h"

// A comics screen: its pictures (also the caption keys) and the screen that follows.
struct ComicsScreenInfo {
    std::string name;
    std::string frames;
    std::string next;
};

class cGarden : public cMiddle
{
  public:
    explicit cGarden(const GardenLinks& links = GardenLinks());
    ~cGarden() override;

    int Init() override;
    void FinishLoading() override;
    cPlayerBase* NewPlayer(const std::string& id) override;
    bool OnMessageBoxResult(const std::string& windowName) override;
    int GetResourceCount() override { return 4; }
    int GetLevelCount() override { return 40; }
    void ChangeScreen(const std::string& to, const std::string& from) override;
    int GetVersion() override { return 100; }
    int GetLevelVersion() override { return 100; }

    virtual cPlayerBase* GetPlayer() { return currentPlayer.get(); }
    virtual void DrawSpriteFrame(const SpriteInfoEx& sprite, const kiln::vec2& position, int frame);
    virtual void UnlockAchievement(const std::string& name);

    // The comics screens ChangeScreen knows, "comics0" to "comics3".
    static const std::vector<ComicsScreenInfo>& ComicsScreens();

    cComicsWidget* comicsWidget = nullptr;
    GardenLinks links;

  private:
    void CreateScreenWindows();
    void CreateScenes();
    void StartSoftwareCursor();
    void RunCheats();
};

// The game pointer: set by cGarden's constructor, cleared by whoever deletes the object.
extern cGarden* g_Garden;
