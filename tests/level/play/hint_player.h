#pragma once
// Does what the tutorial's hints ask, as a player would and only through SDL's queue: a
// click-to-continue hint is read for a moment and then closed by a key or by a click in its
// frame; a hint that waits for a job has its object clicked (a mill's seat, the worker at a
// fire to call him off); a few steps wait for a situation the player brings about (a spell
// cast at the altar, a house built, a worker at the key altar).
#include <string>

#include "engine/core/geometry.h"

class cTrain;
class cVornWidget;
class cObject;
class cPlant;

namespace level_play
{
class ScriptedPlayer;
}

namespace chains_test
{

class ChainWatch;

// Objects are clicked through the scripted player, which aims before it presses; a seat of a
// mill is aimed at here, as a point of the mill's picture.
class HintPlayer
{
  public:
    explicit HintPlayer(level_play::ScriptedPlayer& hands) : hands_(hands) {}

    // Once per frame after the watch has looked.
    void Act(const ChainWatch& watch, cVornWidget* level);
    // The pointer rests on a control; the plan's hands keep still meanwhile.
    bool Holds() const { return hold_ > 0; }

    // Hints closed by a key and by a click in the frame, for the run's summary.
    int keysPressed = 0;
    int frameClicks = 0;

  private:
    void Continue();
    void DoTheJob(cTrain& step, const std::string& name);
    void Prepare(cVornWidget& level, const std::string& name);
    void ClickObject(cObject* object);
    void UseSeat(cPlant& mill, int seatState);
    void OpenTheWayTo(cVornWidget& level, cObject* to);
    void AimAt(const kiln::vec2& world);
    bool StepAim();

    level_play::ScriptedPlayer& hands_;
    kiln::vec2 aim_;
    int aimFrames_ = 0;
    int wait_ = 0;
    int hold_ = 0;
    kiln::vec2 rest_;
    int closed_ = 0;
};

} // namespace chains_test
