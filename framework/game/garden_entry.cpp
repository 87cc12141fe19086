/*
 * Holds the game object's lifetime, with a Shutdown that does nothing when called again.
 */
#include "framework/game/garden_entry.h"

void cGardenEntry::Start()
{
    garden_ = std::make_unique<cGarden>(links_);
    garden_->Init();
}

void cGardenEntry::Shutdown()
{
    if (!garden_)
        return;
    // Comes before the reset because saving needs the live object and its current player.
    garden_->SaveSettings();
    garden_.reset();
}
