#pragma once
// The game object as the engine's entry code holds it: made after the main window and its
// device exist, started once, and at exit saved and deleted.
#include <memory>

#include "engine/app/winmain.h"
#include "framework/game/garden.h"

class cGardenEntry : public kiln::cGameObject
{
  public:
    explicit cGardenEntry(const GardenLinks& links = GardenLinks()) : links_(links) {}
    ~cGardenEntry() override { Shutdown(); }

    // Builds the game object and runs its start-up up to the splash.
    void Start() override;
    // Saves the settings and the profiles, then deletes the game object.
    void Shutdown() override;

    cGarden* Garden() const { return garden_.get(); }

  private:
    GardenLinks links_;
    std::unique_ptr<cGarden> garden_;
};
