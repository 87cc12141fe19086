/*
 * Answers questions about the running level by looking it up afresh on every call, so no result
 * outlives a change of scene. Everything starts from Level(): outside a level the lists come back
 * empty, the stock reads 0 and lookups give null. Orders are read from two places, the marks and
 * the workers' targets, because a mark may still have no man.
 */
#include "level_view.h"

#include <algorithm>

#include "framework/screens/task_list.h"
#include "scene/e2e/screen_run.h"
#include "units/base/unit_types.h"

namespace level_play
{

cVornWidget* Level()
{
    return dynamic_cast<cVornWidget*>(screens_e2e::FocusedScene());
}

std::vector<cGameObject*> ObjectsOfType(int type)
{
    std::vector<cGameObject*> out;
    ObjectList found;
    if (cVornWidget* level = Level())
        level->FindObjectsByType(found, type, -1);
    for (cObject* o : found)
        if (auto* g = dynamic_cast<cGameObject*>(o))
            out.push_back(g);
    return out;
}

cGameObject* FindObject(const std::string& nameOrKind)
{
    cVornWidget* level = Level();
    if (!level)
        return nullptr;
    cGameObject* byKind = nullptr;
    for (int l = 0; l < kLayerCount; ++l)
        for (cObject* o : level->Layer(l)) {
            auto* g = dynamic_cast<cGameObject*>(o);
            if (!g)
                continue;
            // A name match ends the search at once, while a type match is only remembered, since a
            // later layer may still hold the exact name.
            if (g->GetName() == nameOrKind)
                return g;
            if (!byKind && g->type == nameOrKind)
                byKind = g;
        }
    return byKind;
}

bool InScene(const cObject* object)
{
    cVornWidget* level = Level();
    if (!level || !object)
        return false;
    for (int l = 0; l < kLayerCount; ++l) {
        const ObjectList& layer = level->Layer(l);
        // Compares addresses without reading through the pointer, so an object that has already
        // been deleted can be asked about.
        if (std::find(layer.begin(), layer.end(), object) != layer.end())
            return true;
    }
    return false;
}

std::vector<cWorker*> LevelWorkers()
{
    std::vector<cWorker*> out;
    for (cGameObject* o : ObjectsOfType(UNIT_WORKER))
        if (auto* w = dynamic_cast<cWorker*>(o))
            out.push_back(w);
    return out;
}

int Stock(int resource)
{
    cVornWidget* level = Level();
    if (!level || resource < 0 || static_cast<size_t>(resource) >= level->stock.size())
        return 0;
    return level->stock[static_cast<size_t>(resource)];
}

bool Affords(const ResourceAmounts& price)
{
    // Stock gives 0 for an index it lacks, so a price longer than the stock is covered only if its
    // extra amounts are zero.
    for (size_t i = 0; i < price.size(); ++i)
        if (price[i] > Stock(static_cast<int>(i)))
            return false;
    return true;
}

int FreeWorkers()
{
    int free = 0;
    for (cWorker* w : LevelWorkers())
        free += w->IsFreeForJob();
    // Each mark without a man will take one of the free workers: 3 free and 2 such marks leave 1.
    // With 0 free the result is -2, so test for more than zero.
    if (cVornWidget* level = Level())
        for (const OrderMark& mark : level->marks)
            free -= mark.man == nullptr;
    return free;
}

bool Ordered(const cObject* object)
{
    if (cVornWidget* level = Level())
        for (const OrderMark& mark : level->marks)
            if (mark.object == object)
                return true;
    for (cWorker* w : LevelWorkers())
        if (w->target == object)
            return true;
    return false;
}

bool AllTasksDone()
{
    cVornWidget* level = Level();
    // An empty task list counts as not done, otherwise a level without tasks would look won at
    // once.
    if (!level || level->taskList.tasks.empty())
        return false;
    for (const TaskEntry& task : level->taskList.tasks)
        if (!task.done)
            return false;
    return true;
}

bool Yields(cGameObject* object, int resource)
{
    const ResourceAmounts profit = object->GetProfit();
    return resource >= 0 && static_cast<size_t>(resource) < profit.size() &&
           profit[static_cast<size_t>(resource)] > 0;
}

float NearestWorkerDistance(const cObject* object)
{
    // Stays at this large value when there are no workers.
    float best = 1e9f;
    for (cWorker* w : LevelWorkers())
        best = std::min(best, (w->GetPosition() - object->GetPosition()).Length());
    return best;
}

} // namespace level_play

namespace level_play
{

bool OnErrand(const cMan* man)
{
    // Without a home in the level the lookup gives null, and any target counts as an errand.
    return man && man->target != nullptr && man->target != FindObject("base00");
}

} // namespace level_play
