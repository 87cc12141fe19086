#pragma once
// A tutorial step: one hint beside an object, a control or nothing, shown once its start
// delay has run and the game is ready for it, closed when the player has done what it asks
// (or clicked it away), then handed over to the next step of its level's chain.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/tween.h"

namespace kiln
{
class cCtrl;
}
class cObject;
class cTrainWF;

enum TrainState : int32_t {
    TRAIN_IDLE = -1,
    TRAIN_WAITING = 0,
    TRAIN_SHOWN = 1,
    TRAIN_CLOSING = 2,
};

class cTrain
{
  public:
    cTrain();
    virtual ~cTrain() = default;
    cTrain(const cTrain&) = delete;
    cTrain& operator=(const cTrain&) = delete;

    virtual bool IsReady();
    virtual bool IsDone();
    // A step hands its successor over (HandOver) or, the last of its chain, sets finished.
    virtual void Next();
    // The arrow's point on the GUI's virtual screen and the distance the arrow keeps from it;
    // false without a target.
    virtual bool GetTarget(kiln::vec2& point, float& radius);

    // One fixed step of the step's life; the hint goes through the given window function
    // (none: the window still shows, without placement).
    void Update(cTrainWF* hint);
    // The step that replaces this one once Update has returned, if Next handed one over.
    std::unique_ptr<cTrain> TakeSuccessor() { return std::move(successor); }

    std::string text;
    cObject* targetObject = nullptr;
    kiln::cCtrl* targetControl = nullptr;
    bool noTarget = false;
    bool waitClick = false;
    int32_t placement = 33;
    bool follow = false;
    int32_t state = TRAIN_WAITING;
    kiln::Tween delay;
    bool finished = false;

  protected:
    // Waits that many seconds from now before the step may show.
    void RestartDelay(float seconds);
    void HandOver(std::unique_ptr<cTrain> next) { successor = std::move(next); }

  private:
    void Place(cTrainWF* hint, bool show);

    std::unique_ptr<cTrain> successor;
};
