// The object factory of the units and buildings, ObjectType 101 to 130. Each row makes its
// class for the owning controller; a row without a maker builds nothing yet.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "scene/objects/object.h"

namespace
{

using UnitMaker = cObject* (*)(cVornWidget* owner);

constexpr int kFirstUnitType = 101;
constexpr int kLastUnitType = 130;

// Indexed by type - 101.
constexpr UnitMaker kUnitMakers[kLastUnitType - kFirstUnitType + 1] = {
    MakeBuild, // 101 cBuild
    MakeBarrier, // 102 cBarrier
    nullptr, // 103 none
    MakeWorker, // 104 cWorker
    nullptr, // 105 none
    MakeSource, // 106 cSource
    MakePlant, // 107 cPlant
    MakeItem, // 108 cItem
    MakeHero, // 109 cHero
    MakeAltar, // 110 cAltar
    MakeField, // 111 cField
    MakeLake, // 112 cLake
    MakeBaseEnemy, // 113 cBaseEnemy
    MakeSkeleton, // 114 cSkeleton
    MakeTower, // 115 cTower
    nullptr, // 116 cEnemy: none
    MakeGoblin, // 117 cGoblin
    MakeBandit, // 118 cBandit
    MakeWayPoint, // 119 cWayPoint
    MakePrison, // 120 cPrison
    MakeWitch, // 121 cWitch
    MakeWife, // 122 cWife
    MakeBell, // 123 cBell
    MakeBonfire, // 124 cBonfire
    MakeSuccub, // 125 cSuccub
    MakeTunnelBuild, // 126 cTunnelBuild
    MakeSkeletonWizard, // 127 cSkeletonWizard
    MakeAltarEnemy, // 128 cAltarEnemy
    MakeTank, // 129 cTank
    MakeWorkerCloud, // 130 cWorkerCloud
};

} // namespace

cObject* cVornWidget::CreateObject(int type, int id)
{
    if (cObject* object = cLevelWidget::CreateObject(type, id))
        return object;
    if (type < kFirstUnitType || type > kLastUnitType)
        return nullptr;
    const UnitMaker make = kUnitMakers[type - kFirstUnitType];
    cObject* object = make ? make(this) : nullptr;
    AddObject(object, id);
    return object;
}
