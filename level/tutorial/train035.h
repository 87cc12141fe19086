/*
 * Declares the steps of one tutorial chain, each built on the level's widget and left through its
 * own Next. A step with its own condition for starting overrides IsReady, and one with its own
 * condition for ending overrides IsDone; the others keep the base class's answers.
 */
#pragma once
// The night's chain: its timer, the bonfires lit by night and let go out by day.
#include "level/tutorial/train.h"

namespace train035
{

class cNightTimer : public cTrain
{
  public:
    explicit cNightTimer(cVornWidget* level);
    void Next() override;
};

class cBonfireInfo : public cTrain
{
  public:
    explicit cBonfireInfo(cVornWidget* level);
    void Next() override;
};

class cBonfire0 : public cTrain
{
  public:
    explicit cBonfire0(cVornWidget* level);
    bool IsReady() override;
    bool IsDone() override;
    void Next() override;
};

class cBonfire1 : public cTrain
{
  public:
    explicit cBonfire1(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cBonfireStew0 : public cTrain
{
  public:
    explicit cBonfireStew0(cVornWidget* level);
    bool IsReady() override;
    bool IsDone() override;
    void Next() override;
};

class cBonfireStew1 : public cTrain
{
  public:
    explicit cBonfireStew1(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

} // namespace train035
