#pragma once
// Does what the tutorial's hints ask, as a player would and only through SDL's queue: a
// click-to-continue hint is read for a moment and then closed by a key or by a click in its
// frame; a hint that waits for a job has its object clicked (a mill's seat, the worker at a
// fire to call him off); a few steps wait for a situation the player brings about (a spell
// cast at the altar, a house built, a worker at the key altar).
#include <string>

class cTrain;
class cVornWidget;

namespace chains_test
{

class ChainWatch;

class HintPlayer
{
  public:
    // Once per frame after the watch has looked; `hold` keeps the player's hands still (while
    // a frame is read back, say).
    void Act(const ChainWatch& watch, cVornWidget* level, bool hold);

    // Hints closed by a key and by a click in the frame, for the run's summary.
    int keysPressed = 0;
    int frameClicks = 0;

  private:
    void Continue();
    static void DoTheJob(cTrain& step, const std::string& name);
    void Prepare(cVornWidget& level, const std::string& name);

    int wait_ = 0;
    int closed_ = 0;
};

} // namespace chains_test
