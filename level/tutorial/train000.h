#pragma once
// The first level's chain: a tree, the bridges, the task panel, the clock, a field, a
// barrier, the altar and a house, then the level's targets and the right click.
#include "level/tutorial/train.h"

namespace train000
{

class cTakeTree : public cTrain
{
  public:
    explicit cTakeTree(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cRepairBridge0 : public cTrain
{
  public:
    explicit cRepairBridge0(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cPanelTask : public cTrain
{
  public:
    explicit cPanelTask(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cLevelTime : public cTrain
{
  public:
    explicit cLevelTime(cVornWidget* level);
    void Next() override;
};

class cTakeField : public cTrain
{
  public:
    explicit cTakeField(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cRepairBridge1 : public cTrain
{
  public:
    explicit cRepairBridge1(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cRemoveBarrier : public cTrain
{
  public:
    explicit cRemoveBarrier(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cUseAltar : public cTrain
{
  public:
    explicit cUseAltar(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
    // The target altar has cast; a cast during the start delay still counts.
    bool cast = false;
};

class cBuildHouse : public cTrain
{
  public:
    explicit cBuildHouse(cVornWidget* level);
    bool IsDone() override;
    void Next() override;
};

class cTargets : public cTrain
{
  public:
    explicit cTargets(cVornWidget* level);
    void Next() override;
};

class cRightClick : public cTrain
{
  public:
    explicit cRightClick(cVornWidget* level);
    void Next() override;
};

} // namespace train000
