#pragma once
// The mill's chain: a worker seated at the mill and freed again, then a witch to burn and
// the worker she froze.
#include "level/tutorial/train.h"

namespace train037
{

class cAddWorker : public cTrain
{
  public:
    explicit cAddWorker(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cAddedWorker : public cTrain
{
  public:
    explicit cAddedWorker(cVornWidget* level);
    void Next() override;
};

class cFreeWorker : public cTrain
{
  public:
    explicit cFreeWorker(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cFreedWorker : public cTrain
{
  public:
    explicit cFreedWorker(cVornWidget* level);
    void Next() override;
};

class cKillWitch : public cTrain
{
  public:
    explicit cKillWitch(cVornWidget* level);
    bool IsReady() override;
    bool IsDone() override;
    void Next() override;
};

class cKilledWitch : public cTrain
{
  public:
    explicit cKilledWitch(cVornWidget* level);
    void Next() override;
};

} // namespace train037
