#pragma once
// The prisoners' chain: a worker to save from the goblins, then the key altar's seats.
#include "level/tutorial/train.h"

namespace train011
{

class cSaveWorker : public cTrain
{
  public:
    explicit cSaveWorker(cVornWidget* level);
    bool IsReady() override;
    void Next() override;
};

class cAddWorker : public cTrain
{
  public:
    explicit cAddWorker(cVornWidget* level);
    bool IsReady() override;
    bool IsDone() override;
    void Next() override;
};

class cFreeWorker : public cTrain
{
  public:
    explicit cFreeWorker(cVornWidget* level);
    bool IsReady() override;
    bool IsDone() override;
    void Next() override;

    // The used places of the target when the step became ready.
    int32_t usedPlaces = 0;
};

} // namespace train011
