#pragma once
// What the scripted player reads of the running level, in process: objects by type, name and
// type string, the stock, the tasks, the workers and the orders under way.
#include <string>
#include <vector>

#include "level/controller/vorn_widget.h"
#include "scene/objects/game_object.h"
#include "units/worker/worker.h"

namespace level_play
{

// Resource indices of the stock.
enum Resource : int { WOOD = 0, FOOD = 1, MONEY = 2, MANA = 3 };

// The running level scene, null outside it.
cVornWidget* Level();
// Live game objects of an ObjectType in every layer, in walk order.
std::vector<cGameObject*> ObjectsOfType(int type);
// The game object of a name, or else the first of a type string; null when none.
cGameObject* FindObject(const std::string& nameOrKind);
// Whether the pointer still names an object of the scene (objects die between looks).
bool InScene(const cObject* object);
std::vector<cWorker*> LevelWorkers();
int Stock(int resource);
// Whether the stock covers every amount of a price.
bool Affords(const ResourceAmounts& price);
// Workers free for a job, less the marks still waiting for one.
int FreeWorkers();
// Whether a mark or a worker is on the object already.
bool Ordered(const cObject* object);
// Workers (walking there or at work) and waiting marks on objects that pass the test.
template <class Test> int WorkersOn(Test test);
// Whether every task of the level is done.
bool AllTasksDone();
// Whether a source, field or other workable object yields the resource.
bool Yields(cGameObject* object, int resource);
// Whether the hero or the wife is on an errand: a target other than the home, where they go
// by themselves whenever they have stood idle long enough.
bool OnErrand(const cMan* man);
// The distance from the object to the nearest worker.
float NearestWorkerDistance(const cObject* object);

template <class Test> int WorkersOn(Test test)
{
    int n = 0;
    for (cWorker* w : LevelWorkers())
        n += w->target != nullptr && InScene(w->target) && test(w->target);
    if (cVornWidget* level = Level())
        for (const OrderMark& mark : level->marks)
            n += mark.man == nullptr && test(mark.object);
    return n;
}

} // namespace level_play
