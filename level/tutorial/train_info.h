#pragma once
// The chains of hints the player clicks away: towers, goblins, the altars, the bell, a
// house to upgrade, reachable stones, the enemy tower, the tank, the lighthouse, the bandit
// and the prison.
#include "level/tutorial/train.h"

namespace train001
{

class cBuildTower : public cTrain
{
  public:
    explicit cBuildTower(cVornWidget* level);
    void Next() override;
};

} // namespace train001

namespace train003
{

class cGoblinInfo : public cTrain
{
  public:
    explicit cGoblinInfo(cVornWidget* level);
    bool IsReady() override;
    void Next() override;
};

} // namespace train003

namespace train009
{

class cAltarEnemyInfo : public cTrain
{
  public:
    explicit cAltarEnemyInfo(cVornWidget* level);
    void Next() override;
};

class cAltarInfo : public cTrain
{
  public:
    explicit cAltarInfo(cVornWidget* level);
    void Next() override;
};

class cBellInfo : public cTrain
{
  public:
    explicit cBellInfo(cVornWidget* level);
    bool IsReady() override;
    void Next() override;
};

class cUpgradeHouse : public cTrain
{
  public:
    explicit cUpgradeHouse(cVornWidget* level);
    bool IsReady() override;
    void Next() override;
};

} // namespace train009

namespace train010
{

class cAchieve0 : public cTrain
{
  public:
    explicit cAchieve0(cVornWidget* level);
    bool IsReady() override;
    void Next() override;
};

class cAchieve1 : public cTrain
{
  public:
    explicit cAchieve1(cVornWidget* level);
    void Next() override;
};

} // namespace train010

namespace train019
{

class cTowerEnemyInfo : public cTrain
{
  public:
    explicit cTowerEnemyInfo(cVornWidget* level);
    void Next() override;
};

class cAltarInfo : public cTrain
{
  public:
    explicit cAltarInfo(cVornWidget* level);
    void Next() override;
};

} // namespace train019

namespace train020
{

class cTankInfo : public cTrain
{
  public:
    explicit cTankInfo(cVornWidget* level);
    void Next() override;
};

class cBellInfo : public cTrain
{
  public:
    explicit cBellInfo(cVornWidget* level);
    void Next() override;
};

} // namespace train020

namespace train021
{

class cLighthouseInfo : public cTrain
{
  public:
    explicit cLighthouseInfo(cVornWidget* level);
    void Next() override;
};

} // namespace train021

namespace train025
{

class cBanditInfo : public cTrain
{
  public:
    explicit cBanditInfo(cVornWidget* level);
    void Next() override;
};

class cPrisonInfo : public cTrain
{
  public:
    explicit cPrisonInfo(cVornWidget* level);
    void Next() override;
};

} // namespace train025

namespace train029
{

class cGoblinInfo : public cTrain
{
  public:
    explicit cGoblinInfo(cVornWidget* level);
    bool IsReady() override;
    void Next() override;
};

} // namespace train029

namespace train032
{

class cAltarEnemyInfo : public cTrain
{
  public:
    explicit cAltarEnemyInfo(cVornWidget* level);
    void Next() override;
};

} // namespace train032
