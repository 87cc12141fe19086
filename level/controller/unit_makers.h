#pragma once
// The factory rows of the units built so far, for the controller's object factory.
#include <vector>

#include "engine/core/geometry.h"

class cMan;
class cObject;
class cVornWidget;

cObject* MakeBuild(cVornWidget* owner);
cObject* MakeWorker(cVornWidget* owner);
cObject* MakeSource(cVornWidget* owner);
cObject* MakeWorkerCloud(cVornWidget* owner);
cObject* MakeBarrier(cVornWidget* owner);
cObject* MakeItem(cVornWidget* owner);
cObject* MakeField(cVornWidget* owner);
cObject* MakeLake(cVornWidget* owner);
cObject* MakePrison(cVornWidget* owner);
cObject* MakeBell(cVornWidget* owner);
// Production buildings.
cObject* MakePlant(cVornWidget* owner);

// The bonfire, the towers, the tank and the enemy altar.
cObject* MakeBonfire(cVornWidget* owner);
cObject* MakeTower(cVornWidget* owner);
cObject* MakeAltarEnemy(cVornWidget* owner);
cObject* MakeTank(cVornWidget* owner);

// The walking enemies, their camps and the route.
cObject* MakeBaseEnemy(cVornWidget* owner);
cObject* MakeGoblin(cVornWidget* owner);
cObject* MakeBandit(cVornWidget* owner);
cObject* MakeWayPoint(cVornWidget* owner);

// The hero, his wife and the player altars.
cObject* MakeAltar(cVornWidget* owner);
cObject* MakeHero(cVornWidget* owner);
cObject* MakeWife(cVornWidget* owner);

// The skeletons, the witch and the succubus.
cObject* MakeSkeleton(cVornWidget* owner);
cObject* MakeWitch(cVornWidget* owner);
cObject* MakeSuccub(cVornWidget* owner);
cObject* MakeSkeletonWizard(cVornWidget* owner);

// The special structures.
cObject* MakeTunnelBuild(cVornWidget* owner);

// The point a walker heads for among a target's approach points: a worker picks its own.
kiln::vec2 PickWorkerGoal(cMan* man, const std::vector<kiln::vec2>& approach);
